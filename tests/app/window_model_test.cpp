// What the dialog's window carries out, checked without a window: the
// controls' ids, what each control shows, what is read back from it, what
// an event on it means, which controls the user can reach, and where the
// focus goes.
#include "app/window_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "form_fixture.h"

namespace {

ControlInput Input(std::u16string text, bool checked = false, int selection = -1) {
  return {std::move(text), checked, selection};
}

class WindowModelTest : public testing::Test {
 protected:
  static size_t Row(const char* name) {
    const int row = RowIndex(name);
    EXPECT_GE(row, 0) << name;
    return static_cast<size_t>(row);
  }
  ControlFace Face(const char* name) const { return FaceOf(form, Row(name)); }

  ScratchFolder folder;
  ScriptedView view;
  TForm1 form{view, {}, (folder / "Tavik.exe").u16string()};
};

// Enter and Escape reach OK and Cancel by the ids the dialog manager sends;
// every control has an id of its own, from which its row is found again.
TEST(ControlIdTest, OkAndCancelTakeTheDialogManagersIdsAndEveryIdIsOneRows) {
  EXPECT_EQ(ControlId(static_cast<size_t>(RowIndex("Button1"))), kIdOk);
  EXPECT_EQ(ControlId(static_cast<size_t>(RowIndex("Button2"))), kIdCancel);
  std::set<int> ids;
  for (size_t i = 0; i < FormLayout().size(); ++i) {
    const int id = ControlId(i);
    EXPECT_TRUE(ids.insert(id).second) << FormLayout()[i].Name;
    EXPECT_EQ(RowOfControlId(id), static_cast<int>(i)) << FormLayout()[i].Name;
  }
  const int afterLast = kFirstControlId + static_cast<int>(FormLayout().size());
  for (const int id : {0, 3, kFirstControlId - 1, afterLast, 1001, -1}) {
    EXPECT_EQ(RowOfControlId(id), -1) << id;
  }
}

// Every text control takes no input-method editor; only the edits limit
// what is typed; only the flat free-colour button refuses the focus.
TEST(ControlTraitsTest, TextControlsTakeNoImeAndTheFlatButtonNoFocus) {
  for (size_t i = 0; i < FormLayout().size(); ++i) {
    const ControlKind kind = KindOf(FormLayout()[i]);
    const ControlTraits traits = TraitsOf(i);
    const char* name = FormLayout()[i].Name;
    EXPECT_EQ(traits.ImeOff, kind == ControlKind::Edit || kind == ControlKind::ComboBox) << name;
    EXPECT_EQ(traits.MaxLength, kind == ControlKind::Edit ? 24 : 0) << name;
    EXPECT_EQ(traits.RefusesFocus, std::string(name) == "SpeedButton1") << name;
    EXPECT_EQ(traits.DroppedItems, kind == ControlKind::ComboBox ? 8 : 0) << name;
    EXPECT_EQ(traits.DroppedHeight, kind == ControlKind::ComboBox ? 8 * 16 + 2 : 0) << name;
    // The window selects an edit's text when the keyboard reaches it (an
    // editable combo box selects its own); only the flat button has the
    // Japanese font.
    EXPECT_EQ(traits.SelectsAllOnFocus, kind == ControlKind::Edit) << name;
    EXPECT_EQ(std::u16string(kFonts[traits.Font].Face),
              std::string(name) == "SpeedButton1" ? u"ＭＳ ゴシック" : u"Tahoma")
        << name;
    // A control that refuses the focus is no tab stop either.
    if (traits.RefusesFocus) {
      ScratchFolder folder;
      ScriptedView view;
      const TForm1 form(view, {}, (folder / "Tavik.exe").u16string());
      EXPECT_FALSE(IsTabStop(form, i)) << name;
    }
  }
}

// Each control is made of the class and styles that make it behave as its
// kind: the style bits below are those whose loss the dialog manager or the
// user would notice.
TEST_F(WindowModelTest, EachControlIsMadeOfItsKindsClassAndStyles) {
  struct Case {
    const char* Name;
    WindowClass Class;
    uint32_t Kind;  // the low, per-class style bits that set its kind
    bool ControlParent;
  };
  const Case cases[] = {
      {"Panel1", WindowClass::Form, 0, true},
      {"PageControl1", WindowClass::Tabs, 0, false},
      {"TabSheet1", WindowClass::Form, 0, true},
      {"GroupBox1", WindowClass::Form, 0, true},
      {"Label2", WindowClass::Static, kSsNoPrefix, false},
      {"LabelM", WindowClass::Static, kSsNoPrefix | kSsCenter, false},
      {"EditA1", WindowClass::Edit, kEsAutoHScroll, false},
      {"Button1", WindowClass::Button, kBsDefPushButton, false},
      {"Button2", WindowClass::Button, kBsPushButton, false},
      {"CheckBox1", WindowClass::Button, kBsAutoCheckBox, false},
      {"RBA1", WindowClass::Button, kBsAutoRadioButton, false},
      {"ComboBox1", WindowClass::ComboBox, kCbsDropDownList, false},
      {"ComboBox2", WindowClass::ComboBox, kCbsDropDown | kCbsAutoHScroll, false},
      {"ListBox1", WindowClass::ListBox, kLbsNotify | kLbsNoIntegralHeight, false},
      {"SpeedButton1", WindowClass::Button, kBsOwnerDraw, false},
  };
  for (const Case& c : cases) {
    const ControlClass cls = ClassOf(form, Row(c.Name));
    EXPECT_EQ(cls.Class, c.Class) << c.Name;
    EXPECT_EQ(cls.Style & 0xFFFF, c.Kind) << c.Name;
    EXPECT_EQ((cls.ExStyle & kWsExControlParent) != 0, c.ControlParent) << c.Name;
  }
  // Edits and lists are sunken; the lists scroll.
  for (const char* name : {"EditA1", "ListBox1"}) {
    EXPECT_TRUE(ClassOf(form, Row(name)).ExStyle & kWsExClientEdge) << name;
  }
  for (const char* name : {"ComboBox2", "ListBox1"}) {
    EXPECT_TRUE(ClassOf(form, Row(name)).Style & kWsVScroll) << name;
  }
}

// Every control is a child; all but the pages are made visible, the page
// shown appearing when the form is put into its controls. Tab stops and the
// arrow keys' groups are those of the layout, for the checked radio button
// of a group as for the rest. A control out of use, by itself or by the
// group box it lies in, is made disabled, so that it need not be disabled
// once made (nor the rest enabled).
TEST_F(WindowModelTest, ControlsAreMadeWithTheLayoutsTabStopsAndGroups) {
  for (const bool first : {true, false}) {
    form.RBA1.SetChecked(first);
    form.RBA2.SetChecked(!first);
    form.GroupBox1.Enabled = first;
    form.EditA5.Enabled = !first;
    for (size_t i = 0; i < FormLayout().size(); ++i) {
      const ControlClass cls = ClassOf(form, i);
      const char* name = FormLayout()[i].Name;
      EXPECT_TRUE(cls.Style & kWsChild) << name;
      EXPECT_EQ((cls.Style & kWsVisible) != 0, KindOf(FormLayout()[i]) != ControlKind::TabSheet)
          << name;
      EXPECT_EQ((cls.Style & kWsTabStop) != 0, IsTabStop(form, i)) << name;
      EXPECT_EQ((cls.Style & kWsGroup) != 0, StartsGroup(i)) << name;
      EXPECT_EQ((cls.Style & kWsDisabled) != 0, !IsEnabled(form, i)) << name;
    }
    EXPECT_EQ((ClassOf(form, Row("GroupBox1")).Style & kWsDisabled) != 0, !first);
    EXPECT_EQ((ClassOf(form, Row("EditA2")).Style & kWsDisabled) != 0, !first);  // in GroupBox1
    EXPECT_EQ((ClassOf(form, Row("EditA5")).Style & kWsDisabled) != 0, first);
    EXPECT_EQ((ClassOf(form, Row("RBA1")).Style & kWsTabStop) != 0, first);
    EXPECT_EQ((ClassOf(form, Row("RBA2")).Style & kWsTabStop) != 0, !first);
  }
}

TEST_F(WindowModelTest, EachControlShowsItsStateAndNothingElse) {
  form.EditA1.Text = u"42";
  form.ComboBox2.Text = u"25";
  form.SpeedButton1.FontColor = 0x0000FF;
  EXPECT_EQ(Face("EditA1").Text, u"42");
  EXPECT_EQ(Face("Label2").Text, u"半径");
  EXPECT_EQ(Face("ComboBox2").Text, u"25");
  EXPECT_EQ(Face("ComboBox2").List, &form.ComboBox2);
  EXPECT_EQ(Face("ListBox2").List, &form.ListBox2);
  // A drop-down list shows its item, not a text of its own.
  EXPECT_EQ(Face("ComboBox1").Text, std::nullopt);
  EXPECT_EQ(Face("ComboBox1").List, &form.ComboBox1);
  // Buttons keep the caption they were made with.
  EXPECT_EQ(Face("Button1").Text, std::nullopt);
  EXPECT_EQ(Face("Button1").Checked, std::nullopt);
  EXPECT_EQ(Face("EditA1").List, nullptr);
  EXPECT_EQ(Face("SpeedButton1").Color, 0x0000FF);
  EXPECT_EQ(Face("Label2").Color, -1);

  form.CheckBox1.Checked = true;
  form.RBA2.SetChecked(true);
  EXPECT_EQ(Face("CheckBox1").Checked, true);
  EXPECT_EQ(Face("RBA1").Checked, false);
  EXPECT_EQ(Face("RBA2").Checked, true);
  // Of the radio buttons only the checked one is a tab stop.
  EXPECT_FALSE(Face("RBA1").TabStop);
  EXPECT_TRUE(Face("RBA2").TabStop);
  EXPECT_TRUE(Face("RBB1").TabStop);
}

// A list is filled and read by the messages of its own class: a list box's
// messages sent to a combo box mean something else to it.
TEST_F(WindowModelTest, EachListIsFilledByTheMessagesOfItsClass) {
  for (size_t i = 0; i < FormLayout().size(); ++i) {
    const LayoutRow& row = FormLayout()[i];
    const ListMessages* messages = ListMessagesOf(i);
    EXPECT_EQ(messages != nullptr, FaceOf(form, i).List != nullptr) << row.Name;
    if (!messages) continue;
    const bool combo = ClassOf(form, i).Class == WindowClass::ComboBox;
    EXPECT_EQ(messages, combo ? &kComboBoxMessages : &kListBoxMessages) << row.Name;
  }
}

// Panels are bevelled and group boxes framed; nothing else draws over its
// background.
TEST(FrameTest, PanelsHaveABevelAndGroupBoxesAFrame) {
  const struct {
    const char* row;
    Frame frame;
  } cases[] = {
      {"Panel1", Frame::Bevel},     {"Panel2", Frame::Bevel},    {"GroupBoxA", Frame::Group},
      {"GroupBox1", Frame::Group},  {"GroupBox3", Frame::Group}, {"TabSheet1", Frame::None},
      {"PageControl1", Frame::None}, {"Label2", Frame::None},    {"SpeedButton1", Frame::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameOf(static_cast<size_t>(RowIndex(c.row))), c.frame) << c.row;
  }
}

// The tip's stem points into its edit from below its middle, at every DPI.
TEST(TipAnchorTest, TheMiddleOfTheEditsLowerEdgeJustInside) {
  const struct {
    Rect edit;
    int dpi;
    Point at;
  } cases[] = {
      {{100, 200, 173, 224}, 96, {136, 222}},
      {{100, 200, 173, 224}, 192, {136, 220}},
      {{-500, -40, -400, -16}, 144, {-450, -19}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TipAnchor(c.edit, c.dpi), c.at) << c.dpi;
  }
}

TEST_F(WindowModelTest, OnlyTheActivePageIsShownAndTheTabsShowIt) {
  form.PageControl1.ActivePage = Page::TabSheet3;
  EXPECT_EQ(Face("PageControl1").Page, 2);
  EXPECT_FALSE(Face("TabSheet1").Shown);
  EXPECT_FALSE(Face("TabSheet2").Shown);
  EXPECT_TRUE(Face("TabSheet3").Shown);
  EXPECT_FALSE(Face("TabSheet4").Shown);
  // Controls are shown or not with their page.
  EXPECT_TRUE(Face("EditA1").Shown);
  EXPECT_EQ(Face("EditA1").Page, -1);
}

// A group box is drawn anew when the colour it fills with changes, also an
// inner one whose outer group went silver.
TEST_F(WindowModelTest, AGroupBoxsColourAndEnablingFollowTheForm) {
  EXPECT_EQ(Face("GroupBoxA").Color, kColorWhite);
  EXPECT_EQ(Face("GroupBox1").Color, kColorWhite);
  EXPECT_EQ(Face("GroupBox3").Color, kColorPageFace);
  form.GroupBoxA.Enabled = false;
  form.GroupBoxA.Color = kColorSilver;
  EXPECT_EQ(Face("GroupBoxA").Color, kColorSilver);
  EXPECT_EQ(Face("GroupBox1").Color, kColorSilver);
  EXPECT_FALSE(Face("GroupBoxA").Enabled);
  EXPECT_FALSE(Face("EditA1").Enabled);
  EXPECT_FALSE(Face("Button5").Enabled);
  EXPECT_TRUE(Face("EditB1").Enabled);
  form.EditB6.Enabled = false;
  EXPECT_FALSE(Face("EditB6").Enabled);
}

TEST_F(WindowModelTest, WhatTheUserChangedIsTakenAndNothingElse) {
  TakeInput(form, Row("EditA5"), Input(u"30"));
  EXPECT_EQ(form.EditA5.Text, u"30");
  TakeInput(form, Row("CheckBox1"), Input(u"", true));
  EXPECT_TRUE(form.CheckBox1.Checked);
  TakeInput(form, Row("ComboBox2"), Input(u"15", false, 2));
  EXPECT_EQ(form.ComboBox2.Text, u"15");
  EXPECT_EQ(form.ComboBox2.ItemIndex(), 2);
  // A drop-down list's text is its item's: only the selection is taken, and
  // one outside the items selects nothing.
  form.ComboBox1.Add(u"現在線色");
  form.ComboBox1.Add(u"線色1");
  TakeInput(form, Row("ComboBox1"), Input(u"線色1", false, 1));
  EXPECT_EQ(form.ComboBox1.ItemIndex(), 1);
  EXPECT_EQ(form.ComboBox1.Text, u"");
  TakeInput(form, Row("ComboBox1"), Input(u"", false, 7));
  EXPECT_EQ(form.ComboBox1.ItemIndex(), -1);
  form.ListBox1.Add(u"C=0 F=0 S=0 W=");
  TakeInput(form, Row("ListBox1"), Input(u"", false, 0));
  EXPECT_EQ(form.ListBox1.ItemIndex(), 0);
  // The tabs with no page chosen leave the page as it is.
  TakeInput(form, Row("PageControl1"), Input(u"", false, 3));
  EXPECT_EQ(form.PageControl1.ActivePage, Page::TabSheet4);
  TakeInput(form, Row("PageControl1"), Input(u"", false, -1));
  EXPECT_EQ(form.PageControl1.ActivePage, Page::TabSheet4);
  // Labels, radio buttons and buttons are not the user's to change.
  TakeInput(form, Row("LabelM"), Input(u"x"));
  EXPECT_EQ(form.LabelM.Caption, u"LabelM");
  TakeInput(form, Row("RBA2"), Input(u"", true));
  EXPECT_TRUE(form.RBA1.Checked());
}

TEST_F(WindowModelTest, AClickRunsTheControlsHandlerOrChoosesIt) {
  EXPECT_TRUE(Dispatch(form, Row("Button3"), ControlEvent::Click));  // register the pen
  EXPECT_EQ(form.ListBox1.Count(), 1);
  EXPECT_TRUE(Dispatch(form, Row("RBB2"), ControlEvent::Click));
  EXPECT_TRUE(form.RBB2.Checked());
  EXPECT_FALSE(form.RBB1.Checked());
  EXPECT_TRUE(Dispatch(form, Row("TabSheet3"), ControlEvent::Click));
  EXPECT_EQ(form.PageControl1.ActivePage, Page::TabSheet3);
  // What the window keeps itself means nothing to the form.
  for (const char* name : {"CheckBox1", "ComboBox1", "Label2", "PageControl1", "EditA1"}) {
    EXPECT_FALSE(Dispatch(form, Row(name), ControlEvent::Click)) << name;
  }
  EXPECT_EQ(view.Closes, 0);
  EXPECT_TRUE(Dispatch(form, Row("Button2"), ControlEvent::Click));
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(view.Closes, 1);
}

TEST_F(WindowModelTest, TypingFoldsFullWidthAndTheModeFollows) {
  form.EditA3.Text = u"５０";
  EXPECT_TRUE(Dispatch(form, Row("EditA3"), ControlEvent::Change));
  EXPECT_EQ(form.EditA3.Text, u"50");
  EXPECT_TRUE(form.RBA2.Checked());
  form.ComboBox2.Text = u"２５";
  EXPECT_TRUE(Dispatch(form, Row("ComboBox2"), ControlEvent::Change));
  EXPECT_EQ(form.ComboBox2.Text, u"25");
  EXPECT_FALSE(Dispatch(form, Row("ComboBox1"), ControlEvent::Change));
  EXPECT_FALSE(Dispatch(form, Row("ListBox1"), ControlEvent::Change));
}

TEST_F(WindowModelTest, LeavingAnEditThatHoldsNoNumberAsksForATip) {
  form.EditA1.Text = u"100";
  EXPECT_TRUE(Dispatch(form, Row("EditA1"), ControlEvent::Exit));
  EXPECT_EQ(form.Tip.Edit, nullptr);
  form.EditA1.Text = u"abc";
  EXPECT_TRUE(Dispatch(form, Row("EditA1"), ControlEvent::Exit));
  EXPECT_EQ(form.Tip.Edit, &TForm1::EditA1);
  EXPECT_FALSE(form.Tip.Focus);
  form.Tip = {};
  form.ComboBox2.Text = u"0.5";
  EXPECT_TRUE(Dispatch(form, Row("ComboBox2"), ControlEvent::Exit));
  EXPECT_TRUE(form.Tip.AtWidthBox);
  EXPECT_FALSE(Dispatch(form, Row("ComboBox1"), ControlEvent::Exit));
}

// F4 and Alt+Down on the free-colour box open the colour dialog; on any
// other control, and any other key, the window lets the key go on.
TEST_F(WindowModelTest, OnlyTheFreeColourBoxAnswersItsKeys) {
  view.ConfirmColor = true;
  view.ChosenColor = 0x00FF00;
  const struct {
    const char* row;
    DialogKey key;
    bool answered;
  } cases[] = {
      {"CheckBox1", DialogKey::F4, true},     {"CheckBox1", DialogKey::AltDown, true},
      {"CheckBox1", DialogKey::Other, false}, {"ComboBox1", DialogKey::F4, false},
      {"CBA1", DialogKey::AltDown, false},    {"EditA1", DialogKey::F4, false},
  };
  for (const auto& c : cases) {
    form.SpeedButton1.FontColor = 0;
    EXPECT_EQ(Dispatch(form, Row(c.row), ControlEvent::Key, c.key), c.answered) << c.row;
    EXPECT_EQ(form.SpeedButton1.FontColor, c.answered ? 0x00FF00 : 0) << c.row;
  }
}

// Which notifications of which controls the form hears, and as what.
TEST(EventOfNoticeTest, ClicksTypingAndLeavingAnEditOnTheControlsThatHaveThem) {
  const struct {
    const char* row;
    int code;
    std::optional<ControlEvent> event;
  } cases[] = {
      {"Button1", kNoticeClicked, ControlEvent::Click},
      {"Button7", kNoticeClicked, ControlEvent::Click},
      {"SpeedButton1", kNoticeClicked, ControlEvent::Click},
      {"RBA2", kNoticeClicked, ControlEvent::Click},
      {"ListBox1", kNoticeSelectionChanged, ControlEvent::Click},
      {"ListBox2", kNoticeSelectionChanged, ControlEvent::Click},
      {"EditA1", kNoticeEditTyped, ControlEvent::Change},
      {"ComboBox2", kNoticeComboTyped, ControlEvent::Change},
      {"EditB8", kNoticeEditLeft, ControlEvent::Exit},
      {"PageControl1", kNoticeTabChosen, ControlEvent::Click},
      // A check box's mark is taken at the next event; a combo box's
      // choice likewise.
      {"CheckBox1", kNoticeClicked, std::nullopt},
      {"CBA1", kNoticeClicked, std::nullopt},
      {"ComboBox1", kNoticeSelectionChanged, std::nullopt},
      // The same numbers from another kind of control mean something else.
      {"ListBox1", kNoticeClicked, std::nullopt},
      {"Button1", kNoticeSelectionChanged, std::nullopt},
      {"ComboBox2", kNoticeEditTyped, std::nullopt},
      {"EditA1", kNoticeComboTyped, std::nullopt},
      {"ComboBox2", kNoticeEditLeft, std::nullopt},
      {"Label2", kNoticeClicked, std::nullopt},
      {"GroupBoxA", kNoticeClicked, std::nullopt},
      {"PageControl1", kNoticeClicked, std::nullopt},
      {"ListBox1", kNoticeTabChosen, std::nullopt},
      {"TabSheet2", kNoticeTabChosen, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventOfNotice(static_cast<size_t>(RowIndex(c.row)), c.code), c.event)
        << c.row << " " << c.code;
  }
}

// The keys the window takes from the dialog manager, and what it does with
// them; everything else goes on to the dialog manager.
TEST_F(WindowModelTest, OnlyTheFormsOwnKeysAreKeptFromTheDialogManager) {
  using enum KeyMessage;
  const int checkBox = RowIndex("CheckBox1"), edit = RowIndex("EditA1");
  const struct {
    const char* what;
    Page shown;
    KeyStroke stroke;
    KeyAnswer answer;
  } cases[] = {
      {"Ctrl+Tab", Page::TabSheet1, {KeyDown, kKeyTab, true, false, edit},
       {KeyAction::ShowPage, RowIndex("TabSheet2")}},
      {"Ctrl+Shift+Tab", Page::TabSheet1, {KeyDown, kKeyTab, true, true, -1},
       {KeyAction::ShowPage, RowIndex("TabSheet4")}},
      {"Tab", Page::TabSheet1, {KeyDown, kKeyTab, false, false, edit}, {}},
      {"Shift+Tab", Page::TabSheet1, {KeyDown, kKeyTab, false, true, edit}, {}},
      {"F4", Page::TabSheet1, {KeyDown, kKeyF4, false, false, checkBox},
       {KeyAction::FormKey, checkBox, DialogKey::F4}},
      {"F4 on no control", Page::TabSheet1, {KeyDown, kKeyF4, false, false, -1}, {}},
      {"Alt+Down", Page::TabSheet1, {AltKeyDown, kKeyDown, false, false, checkBox},
       {KeyAction::FormKey, checkBox, DialogKey::AltDown}},
      {"Down", Page::TabSheet1, {KeyDown, kKeyDown, false, false, checkBox}, {}},
      {"Alt+F4", Page::TabSheet1, {AltKeyDown, kKeyF4, false, false, checkBox}, {}},
      {"F4 let go", Page::TabSheet1, {KeyMessage{0x101}, kKeyF4, false, false, checkBox}, {}},
      {"Alt+Y let go", Page::TabSheet1, {KeyMessage{0x105}, u'Y'}, {}},
      {"Alt+2", Page::TabSheet1, {AltChar, u'2'}, {KeyAction::ShowPage, RowIndex("TabSheet3")}},
      {"Alt+l", Page::TabSheet1, {AltChar, u'l'}, {KeyAction::ShowPage, RowIndex("TabSheet4")}},
      {"Alt+Y", Page::TabSheet1, {AltChar, u'Y'}, {KeyAction::Press, RowIndex("Button1")}},
      {"Alt+N", Page::TabSheet2, {AltChar, u'N'}, {KeyAction::Press, RowIndex("Button2")}},
      {"Alt+A", Page::TabSheet4, {AltChar, u'A'}, {KeyAction::Press, RowIndex("Button7")}},
      {"Alt+A on another page", Page::TabSheet1, {AltChar, u'A'}, {}},
      {"Alt+Q", Page::TabSheet1, {AltChar, u'Q'}, {}},
      {"d on a button", Page::TabSheet4,
       {Char, u'd', false, false, RowIndex("Button7"), true},
       {KeyAction::Press, RowIndex("Button9")}},
      {"1 on the tabs", Page::TabSheet3,
       {Char, u'1', false, false, RowIndex("PageControl1"), true},
       {KeyAction::ShowPage, RowIndex("TabSheet2")}},
      {"1 typed into an edit", Page::TabSheet2, {Char, u'1', false, false, edit, false}, {}},
      {"y typed into an edit", Page::TabSheet2, {Char, u'y', false, false, edit, false}, {}},
  };
  for (const auto& c : cases) {
    form.PageControl1.ActivePage = c.shown;
    EXPECT_EQ(AnswerOf(form, c.stroke), c.answer) << c.what;
  }
}

TEST_F(WindowModelTest, OnlyTheEnabledControlsOfThePageShownCanBeReached) {
  form.PageControl1.ActivePage = Page::TabSheet2;
  const struct {
    const char* row;
    bool reachable;
  } cases[] = {
      {"EditA1", true},  {"Button5", true},    {"EditB1", false},   {"Button7", false},
      {"Button1", true}, {"Button2", true},    {"TabSheet3", true}, {"TabSheet2", true},
      {"LabelM", true},  {"ComboBox1", false}, {"PageControl1", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsReachable(form, Row(c.row)), c.reachable) << c.row;
  // The tabs, whose choice the window hears as the page control's notice,
  // stay within reach with a group disabled.
  form.GroupBoxA.Enabled = false;
  EXPECT_TRUE(IsReachable(form, Row("PageControl1")));
  EXPECT_FALSE(IsReachable(form, Row("EditA1")));
  EXPECT_FALSE(IsReachable(form, Row("Button5")));
  EXPECT_TRUE(IsReachable(form, Row("TabSheet2")));
  form.PageControl1.ActivePage = Page::TabSheet4;
  EXPECT_TRUE(IsReachable(form, Row("Button7")));
}

// Enter presses the push button that has the focus, Cancel included, and
// OK from anywhere else.
TEST(EnterTest, PressesTheFocusedPushButtonElseOk) {
  const struct {
    const char* focus;  // nullptr: no control of the form
    const char* pressed;
  } cases[] = {
      {"Button3", "Button3"},   {"Button9", "Button9"},  {"Button2", "Button2"},
      {"Button1", "Button1"},   {"EditA1", "Button1"},   {"ListBox1", "Button1"},
      {"CheckBox1", "Button1"}, {"RBA1", "Button1"},     {"SpeedButton1", "Button1"},
      {"ComboBox2", "Button1"}, {nullptr, "Button1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnterRow(c.focus ? RowIndex(c.focus) : -1), RowIndex(c.pressed))
        << (c.focus ? c.focus : "none");
  }
}

TEST_F(WindowModelTest, TheFocusOpensWhereTheFormSays) {
  form.Focus = OpeningFocus::ComboBox1;
  EXPECT_EQ(OpeningFocusRow(form), RowIndex("ComboBox1"));
  form.Focus = OpeningFocus::Edit;
  form.FocusEdit = &TForm1::EditB3;
  EXPECT_EQ(OpeningFocusRow(form), RowIndex("EditB3"));
  form.FocusEdit = nullptr;
  EXPECT_EQ(OpeningFocusRow(form), -1);
  // As designed: the first control that Tab reaches, the tabs.
  form.Focus = OpeningFocus::AsDesigned;
  EXPECT_EQ(OpeningFocusRow(form), RowIndex("PageControl1"));
}

TEST_F(WindowModelTest, CtrlTabTurnsThePagesRound) {
  const struct {
    Page shown;
    bool backwards;
    const char* next;
  } cases[] = {
      {Page::TabSheet1, false, "TabSheet2"}, {Page::TabSheet3, false, "TabSheet4"},
      {Page::TabSheet4, false, "TabSheet1"}, {Page::TabSheet1, true, "TabSheet4"},
      {Page::TabSheet2, true, "TabSheet1"},
  };
  for (const auto& c : cases) {
    form.PageControl1.ActivePage = c.shown;
    EXPECT_EQ(NextPageRow(form, c.backwards), RowIndex(c.next)) << c.next;
  }
}

}  // namespace
