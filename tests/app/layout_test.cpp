/*
 * Checks the form's layout table row by row: the parent tree, the bounds, the accelerator letters,
 * the click handlers and the default and cancel buttons. The structural tests read only the rows
 * from FormLayout(), while the caption tests also build a TForm1 on a ScriptedView and a scratch
 * folder, because CaptionOf needs a live form. Rows refer to each other by name, so the uniqueness
 * checked in the first test underlies the lookups in the others.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "form_fixture.h"

namespace {

bool IsContainer(ControlKind kind) {
  return kind == ControlKind::Panel || kind == ControlKind::PageControl ||
         kind == ControlKind::TabSheet || kind == ControlKind::GroupBox;
}

TEST(FormLayoutTest, EveryParentIsAnEarlierContainer) {
  const auto rows = FormLayout();
  std::set<std::string> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    const LayoutRow& row = rows[i];
    // insert() reports false in .second when the name is already in the set, so a repeated name
    // fails at its second row.
    EXPECT_TRUE(names.insert(row.Name).second) << row.Name << " twice";
    if (!row.Parent) continue;
    const int parent = ParentIndex(row);
    // Stops the test here, because a negative index would read outside the table below.
    ASSERT_GE(parent, 0) << row.Name << ": no parent " << row.Parent;
    EXPECT_LT(static_cast<size_t>(parent), i) << row.Name;
    const ControlKind parentKind = ControlKindOf(rows[parent]);
    EXPECT_TRUE(IsContainer(parentKind)) << row.Name;
    // A page control holds pages and only pages.
    EXPECT_EQ(parentKind == ControlKind::PageControl, ControlKindOf(row) == ControlKind::TabSheet)
        << row.Name;
  }
}

TEST(FormLayoutTest, EveryControlLiesWithinItsParent) {
  for (const LayoutRow& row : FormLayout()) {
    const int parent = ParentIndex(row);
    // Left and Top are compared with the parent's size alone, so they count from the parent's own
    // corner. A row without a parent is measured against the form's client area. Touching the far
    // edge is allowed: Left 10 with Width 90 fits a parent 100 wide.
    const int width = parent < 0 ? kFormClientWidth : FormLayout()[parent].Width;
    const int height = parent < 0 ? kFormClientHeight : FormLayout()[parent].Height;
    EXPECT_GE(row.Left, 0) << row.Name;
    EXPECT_GE(row.Top, 0) << row.Name;
    EXPECT_LE(row.Left + row.Width, width) << row.Name;
    EXPECT_LE(row.Top + row.Height, height) << row.Name;
  }
}

TEST(FormLayoutTest, EachAcceleratorLetterBelongsToOneControl) {
  ScratchFolder folder;
  ScriptedView view;
  const TForm1 form(view, {}, (folder / "Tavik.exe").u16string());
  std::multiset<char16_t> letters;
  for (const LayoutRow& row : FormLayout()) {
    // MnemonicOf gives 0 for a caption without an accelerator, and such captions are skipped. The
    // multiset keeps duplicates, so a letter used twice makes the comparison fail.
    if (const char16_t letter = MnemonicOf(CaptionOf(form, row))) letters.insert(letter);
  }
  EXPECT_EQ(letters,
            (std::multiset<char16_t>{u'Y', u'N', u'S', u'1', u'2', u'L', u'A', u'B', u'D'}));
}

// The window draws a group box's frame and no caption: the radio buttons on
// the upper edges are the groups' titles.
TEST(FormLayoutTest, NoGroupBoxHasACaption) {
  ScratchFolder folder;
  ScriptedView view;
  // The form is declared last and so destroyed first, while the view and the folder it was given
  // still exist.
  const TForm1 form(view, {}, (folder / "Tavik.exe").u16string());
  for (const LayoutRow& row : FormLayout()) {
    if (ControlKindOf(row) == ControlKind::GroupBox) {
      EXPECT_EQ(CaptionOf(form, row), u"") << row.Name;
    }
  }
}

TEST(FormLayoutTest, EveryHandlerIsReachedFromItsControl) {
  const std::map<std::string, void (TForm1::*)()> handlers = {
      {"Button1", &TForm1::Button1Click},
      {"Button2", &TForm1::Button2Click},
      {"SpeedButton1", &TForm1::SpeedButton1Click},
      {"Button3", &TForm1::Button3Click},
      {"Button4", &TForm1::Button4Click},
      {"ListBox1", &TForm1::ListBox1Click},
      {"Button5", &TForm1::Button5Click},
      {"Button6", &TForm1::Button6Click},
      {"Button7", &TForm1::Button7Click},
      {"Button8", &TForm1::Button8Click},
      {"Button9", &TForm1::Button9Click}};
  int routed = 0;
  for (const LayoutRow& row : FormLayout()) {
    if (!row.Click) continue;
    ++routed;
    const auto handler = handlers.find(row.Name);
    // Must stop on a missing name, since the iterator is dereferenced next.
    ASSERT_NE(handler, handlers.end()) << row.Name;
    EXPECT_TRUE(row.Click == handler->second) << row.Name;
  }
  // Each routed row was found in the map, so with unique row names equal counts mean that no
  // handler in the map is left without a row.
  EXPECT_EQ(routed, static_cast<int>(handlers.size()));
}

TEST(FormLayoutTest, OkIsTheDefaultButtonAndCancelTheCancelButton) {
  std::vector<std::string> defaults, cancels;
  for (const LayoutRow& row : FormLayout()) {
    // Style is a set of bit flags. Collecting names in a list, not stopping at the first match,
    // also catches a second default or cancel button.
    if (row.Style & kDefaultButton) defaults.push_back(row.Name);
    if (row.Style & kCancelButton) cancels.push_back(row.Name);
  }
  EXPECT_EQ(defaults, std::vector<std::string>{"Button1"});
  EXPECT_EQ(cancels, std::vector<std::string>{"Button2"});
}

TEST(FormLayoutTest, CaptionsComeFromTheFormsState) {
  ScratchFolder folder;
  ScriptedView view;
  TForm1 form(view, {}, (folder / "Tavik.exe").u16string());
  // Both values are set after construction, so they can only come from the form's current state:
  // Text for an edit, Caption for a label.
  form.EditA1.Text = u"42";
  form.LabelM.Caption = u"軸角：15°";
  const auto caption = [&form](const char* name) {
    return CaptionOf(form, FormLayout()[RowIndex(name)]);
  };
  EXPECT_EQ(caption("EditA1"), u"42");
  EXPECT_EQ(caption("LabelM"), u"軸角：15°");
  EXPECT_EQ(caption("TabSheet4"), u"設定リスト(&L)");
  EXPECT_EQ(caption("ListBox1"), u"");
  // A doubled ampersand is a literal one and marks no accelerator. A lower-case letter comes back
  // in upper case, so the uniqueness test above treats y and Y as the same key.
  EXPECT_EQ(MnemonicOf(u"a&&b"), 0);
  EXPECT_EQ(MnemonicOf(u"x(&y)"), u'Y');
}

}  // namespace
