// What the dialog's window carries out, checked without a window: the
// controls' ids, what each control shows, what is read back from it, what
// an event on it means, which controls the user can reach, and where the
// focus goes.
#include "app/window_model.h"

#include <gtest/gtest.h>

#include <optional>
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

// What a control is made with beyond its class: the text controls take no
// input-method editor, an edit takes at most 24 characters and has its text
// selected when the keyboard reaches it, a combo box's dropped list shows 8
// items of 16 pixels within a border of 1 above and below, and the flat
// free-colour button refuses the focus and has the Japanese font.
TEST(ControlTraitsTest, WhatEachKindOfControlIsMadeWith) {
  const struct {
    const char* name;
    int maxLength;
    bool imeOff;
    bool refusesFocus;
    int droppedItems;
    int droppedHeight;
    const char16_t* font;
    bool selectsAll;
  } cases[] = {
      {"EditA1", 24, true, false, 0, 0, u"Tahoma", true},
      {"EditB8", 24, true, false, 0, 0, u"Tahoma", true},
      {"ComboBox1", 0, true, false, 8, 130, u"Tahoma", false},
      {"ComboBox2", 0, true, false, 8, 130, u"Tahoma", false},
      {"SpeedButton1", 0, false, true, 0, 0, u"ＭＳ ゴシック", false},
      {"ListBox1", 0, false, false, 0, 0, u"Tahoma", false},
      {"Label2", 0, false, false, 0, 0, u"Tahoma", false},
      {"Button1", 0, false, false, 0, 0, u"Tahoma", false},
      {"CheckBox1", 0, false, false, 0, 0, u"Tahoma", false},
      {"RBA1", 0, false, false, 0, 0, u"Tahoma", false},
      {"GroupBoxA", 0, false, false, 0, 0, u"Tahoma", false},
  };
  for (const auto& c : cases) {
    const ControlTraits traits = TraitsOf(static_cast<size_t>(RowIndex(c.name)));
    EXPECT_EQ(traits.MaxLength, c.maxLength) << c.name;
    EXPECT_EQ(traits.ImeOff, c.imeOff) << c.name;
    EXPECT_EQ(traits.RefusesFocus, c.refusesFocus) << c.name;
    EXPECT_EQ(traits.DroppedItems, c.droppedItems) << c.name;
    EXPECT_EQ(traits.DroppedHeight, c.droppedHeight) << c.name;
    EXPECT_EQ(std::u16string(kFonts[traits.Font].Face), c.font) << c.name;
    EXPECT_EQ(traits.SelectsAllOnFocus, c.selectsAll) << c.name;
  }
}

// The control that refuses the focus is no tab stop either.
TEST_F(WindowModelTest, TheFlatButtonIsNoTabStop) {
  EXPECT_TRUE(TraitsOf(Row("SpeedButton1")).RefusesFocus);
  EXPECT_FALSE(IsTabStop(form, Row("SpeedButton1")));
}

// A page is made hidden, to be shown when it is chosen; every other control
// visible. A control out of use, by itself or by the group box it lies in,
// is made disabled, so that it need not be disabled once made (nor the rest
// enabled). The controls that take input are tab stops, of a group's radio
// buttons only the checked one; every control starts an arrow-key group but
// a radio button after another of its group box.
TEST_F(WindowModelTest, EachControlIsMadeHiddenDisabledATabStopOrAGroupsStartAsLaidOut) {
  form.RBA2.SetChecked(true);
  form.GroupBox1.Enabled = false;
  form.EditA5.Enabled = false;
  const struct {
    const char* name;
    ControlMaking making;
  } cases[] = {
      {"Panel1", {.StartsGroup = true}},
      {"PageControl1", {.TabStop = true, .StartsGroup = true}},
      {"TabSheet1", {.Visible = false, .StartsGroup = true}},
      {"TabSheet3", {.Visible = false, .StartsGroup = true}},
      {"Label1", {.StartsGroup = true}},
      {"LabelM", {.StartsGroup = true, .Centred = true}},
      {"ComboBox1", {.TabStop = true, .StartsGroup = true}},
      {"ComboBox2", {.TabStop = true, .StartsGroup = true, .Editable = true}},
      {"CheckBox1", {.TabStop = true, .StartsGroup = true}},
      {"SpeedButton1", {.StartsGroup = true}},
      {"ListBox1", {.TabStop = true, .StartsGroup = true, .ScrollsSideways = true}},
      {"Button1", {.TabStop = true, .StartsGroup = true, .DefaultButton = true}},
      {"Button2", {.TabStop = true, .StartsGroup = true}},
      {"RBA1", {.StartsGroup = true}},
      {"RBA2", {.TabStop = true}},
      // The arc page's first radio button is checked as designed.
      {"RBB1", {.TabStop = true, .StartsGroup = true}},
      {"RBB2", {}},
      {"GroupBox1", {.Enabled = false, .StartsGroup = true}},
      {"EditA1", {.Enabled = false, .TabStop = true, .StartsGroup = true}},
      {"Label2", {.Enabled = false, .StartsGroup = true}},
      {"EditA3", {.TabStop = true, .StartsGroup = true}},
      {"EditA5", {.Enabled = false, .TabStop = true, .StartsGroup = true}},
      {"GroupBoxB", {.StartsGroup = true}},
  };
  for (const auto& c : cases) EXPECT_EQ(MakingOf(form, Row(c.name)), c.making) << c.name;
  // With none of a group's radio buttons checked, each of them is a tab stop.
  form.RBB1.SetChecked(false);
  EXPECT_TRUE(MakingOf(form, Row("RBB1")).TabStop);
  EXPECT_TRUE(MakingOf(form, Row("RBB2")).TabStop);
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

// Which notices of which controls the form hears, and as what.
TEST(EventOfNoticeTest, ClicksTypingAndLeavingAnEditOnTheControlsThatHaveThem) {
  using enum Notice;
  const struct {
    const char* row;
    Notice notice;
    std::optional<ControlEvent> event;
  } cases[] = {
      {"Button1", Clicked, ControlEvent::Click},
      {"Button7", Clicked, ControlEvent::Click},
      {"SpeedButton1", Clicked, ControlEvent::Click},
      {"RBA2", Clicked, ControlEvent::Click},
      {"ListBox1", SelectionChanged, ControlEvent::Click},
      {"ListBox2", SelectionChanged, ControlEvent::Click},
      {"EditA1", Typed, ControlEvent::Change},
      {"ComboBox2", Typed, ControlEvent::Change},
      {"EditB8", FocusLeft, ControlEvent::Exit},
      {"PageControl1", TabChosen, ControlEvent::Click},
      // A check box's mark is taken at the next event; a combo box's
      // choice likewise.
      {"CheckBox1", Clicked, std::nullopt},
      {"CBA1", Clicked, std::nullopt},
      {"ComboBox1", SelectionChanged, std::nullopt},
      {"ComboBox2", SelectionChanged, std::nullopt},
      // Leaving the width box: a tip for a width that is no whole number.
      {"ComboBox2", FocusLeft, ControlEvent::Exit},
      {"Label2", Clicked, std::nullopt},
      {"GroupBoxA", Clicked, std::nullopt},
      {"TabSheet2", TabChosen, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventOfNotice(static_cast<size_t>(RowIndex(c.row)), c.notice), c.event)
        << c.row << " " << static_cast<int>(c.notice);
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
      {"Ctrl+Tab", Page::TabSheet1, {.Key = NamedKey::Tab, .Control = true, .FocusRow = edit},
       {KeyAction::ShowPage, RowIndex("TabSheet2")}},
      {"Ctrl+Shift+Tab", Page::TabSheet1, {.Key = NamedKey::Tab, .Control = true, .Shift = true},
       {KeyAction::ShowPage, RowIndex("TabSheet4")}},
      {"Tab", Page::TabSheet1, {.Key = NamedKey::Tab, .FocusRow = edit}, {}},
      {"Shift+Tab", Page::TabSheet1, {.Key = NamedKey::Tab, .Shift = true, .FocusRow = edit}, {}},
      {"F4", Page::TabSheet1, {.Key = NamedKey::F4, .FocusRow = checkBox},
       {KeyAction::FormKey, checkBox, DialogKey::F4}},
      {"F4 on no control", Page::TabSheet1, {.Key = NamedKey::F4}, {}},
      {"Alt+Down", Page::TabSheet1,
       {.Message = AltKeyDown, .Key = NamedKey::Down, .FocusRow = checkBox},
       {KeyAction::FormKey, checkBox, DialogKey::AltDown}},
      {"Down", Page::TabSheet1, {.Key = NamedKey::Down, .FocusRow = checkBox}, {}},
      {"Alt+F4", Page::TabSheet1,
       {.Message = AltKeyDown, .Key = NamedKey::F4, .FocusRow = checkBox}, {}},
      {"F4 let go", Page::TabSheet1,
       {.Message = Other, .Key = NamedKey::F4, .FocusRow = checkBox}, {}},
      {"Alt+Y let go", Page::TabSheet1, {.Message = Other, .Character = u'Y'}, {}},
      {"Alt+2", Page::TabSheet1, {.Message = AltChar, .Character = u'2'},
       {KeyAction::ShowPage, RowIndex("TabSheet3")}},
      {"Alt+l", Page::TabSheet1, {.Message = AltChar, .Character = u'l'},
       {KeyAction::ShowPage, RowIndex("TabSheet4")}},
      {"Alt+Y", Page::TabSheet1, {.Message = AltChar, .Character = u'Y'},
       {KeyAction::Press, RowIndex("Button1")}},
      {"Alt+N", Page::TabSheet2, {.Message = AltChar, .Character = u'N'},
       {KeyAction::Press, RowIndex("Button2")}},
      {"Alt+A", Page::TabSheet4, {.Message = AltChar, .Character = u'A'},
       {KeyAction::Press, RowIndex("Button7")}},
      {"Alt+A on another page", Page::TabSheet1, {.Message = AltChar, .Character = u'A'}, {}},
      {"Alt+Q", Page::TabSheet1, {.Message = AltChar, .Character = u'Q'}, {}},
      {"d on a button", Page::TabSheet4,
       {.Message = Char, .Character = u'd', .FocusRow = RowIndex("Button7"), .LettersPress = true},
       {KeyAction::Press, RowIndex("Button9")}},
      {"1 on the tabs", Page::TabSheet3,
       {.Message = Char,
        .Character = u'1',
        .FocusRow = RowIndex("PageControl1"),
        .LettersPress = true},
       {KeyAction::ShowPage, RowIndex("TabSheet2")}},
      {"1 typed into an edit", Page::TabSheet2,
       {.Message = Char, .Character = u'1', .FocusRow = edit}, {}},
      {"y typed into an edit", Page::TabSheet2,
       {.Message = Char, .Character = u'y', .FocusRow = edit}, {}},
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
