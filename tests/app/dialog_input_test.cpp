// The dialog's help with the values: where the focus starts, full-width
// numbers as typed, the mode that follows typing, which controls a kind can
// use, the tips, and an OK that stays open when the page's values draw
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/layout.h"
#include "conversions/codepage.h"
#include "form_fixture.h"
#include "exchange/case_name.h"

namespace {

// The settings file at its design values, with the lines given (counted from
// 1) replaced.
std::string SettingsWith(const std::map<int, std::string>& replaced) {
  std::vector<std::string> lines = {"50",  "50",  "0",   "0",   "0",   "-1",  "100", "100", "100",
                                    "100", "0",   "50",  "1",   "0",   "0",   "100", "100", "100",
                                    "100", "0",   "50",  "0",   "360", "1",   "0",   "0",   "100",
                                    "1",   "50",  "0",   "0",   "0",   "0",   "0"};
  // The keys must lie within 1 and 34, the length of the list, as the index is not checked.
  for (const auto& [n, line] : replaced) lines[static_cast<size_t>(n - 1)] = line;
  // The text starts with the UTF-8 byte order mark.
  return "\xEF\xBB\xBF" + Lines(lines);
}

// Layer group 2, layer 5, colour 3, width 7, and point 1 at (10, 20).
const std::string kOnePointRequest = Lines({"hk 0", "lg2", "ly5", "lc3", "lw7", "hp1 10 20"});
// The attribute lines of kOnePointRequest without its "hk" and "hp1" lines: what an OK writes
// ahead of a solid, or alone when it builds none.
const std::string kPen = Lines({"lg2", "ly5", "lc3", "lw7"});

std::vector<EditField> AllEdits() {
  std::vector<EditField> edits;
  for (const LayoutRow& row : FormLayout()) {
    if (ControlKindOf(row) == ControlKind::Edit) edits.push_back(std::get<EditField>(row.State));
  }
  return edits;
}

// The first argument is the kind and the second the method, "6" being the dialog. `settings`
// replaces lines by number, as in SettingsWith, and `edit` is null where the focus does not open
// on an edit.
struct FocusCase {
  std::vector<std::u16string> args;
  std::map<int, std::string> settings;
  OpeningFocus focus;
  EditField edit;
};

const FocusCase kFocusCases[] = {
    {{u"1", u"6"}, {}, OpeningFocus::Edit, &TForm1::EditA1},
    {{u"1", u"6"}, {{13, "0"}, {14, "1"}}, OpeningFocus::Edit, &TForm1::EditA3},
    // Neither mode checked: the construction reads the axis radii.
    {{u"7", u"6"}, {{13, "0"}, {14, "0"}}, OpeningFocus::Edit, &TForm1::EditA3},
    {{u"2", u"6"}, {}, OpeningFocus::Edit, &TForm1::EditB1},
    {{u"8", u"6", u"1"}, {{24, "0"}, {25, "1"}}, OpeningFocus::Edit, &TForm1::EditB3},
    // The other page's mode does not matter.
    {{u"6", u"6"}, {{13, "0"}, {14, "1"}}, OpeningFocus::Edit, &TForm1::EditB1},
    {{}, {}, OpeningFocus::ComboBox1, nullptr},
    {{u"3", u"0"}, {}, OpeningFocus::AsDesigned, nullptr},
};

class FirstFocusTest : public FormTest, public testing::WithParamInterface<FocusCase> {};

// The settings are written before the form starts, so that the modes of the case are in place when
// FormShow picks the focus. FocusEdit is compared in the cases without an edit too, where it has
// to be null.
TEST_P(FirstFocusTest, IsTheFirstValueTheKindReads) {
  WriteBytes(Settings(), SettingsWith(GetParam().settings));
  TForm1& f = Start(GetParam().args);
  f.FormShow();
  EXPECT_EQ(f.Focus, GetParam().focus);
  EXPECT_EQ(f.FocusEdit, GetParam().edit);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstFocusTest, testing::ValuesIn(kFocusCases));

// The sign and the decimal point are folded along with the digits. The handlers are called by hand
// after the text is set, and the width box has a handler of its own.
TEST_F(FormTest, TypingFoldsFullWidthNumbersInEveryEditAndTheWidthBox) {
  TForm1& f = Start({u"1", u"6"});
  f.FormShow();
  for (EditField edit : AllEdits()) {
    (f.*edit).Text = u"－１２．５";
    f.EditChange(edit);
    EXPECT_EQ((f.*edit).Text, u"-12.5");
  }
  f.ComboBox2.Text = u"２５";
  f.ComboBox2Change();
  EXPECT_EQ(f.ComboBox2.Text, u"25");
}

// One edit and the radio button that typing in it has to check.
struct TypingCase {
  EditField edit;
  TRadioButton TForm1::*checked;  // the button checked after typing; none: unchanged
};

// The first two edits of a page belong to its flatness mode and the next two to its axis radii.
// The remaining edits belong to neither mode, so typing in them must leave the buttons alone.
const TypingCase kTypingCases[] = {
    {&TForm1::EditA1, &TForm1::RBA1}, {&TForm1::EditA2, &TForm1::RBA1},
    {&TForm1::EditA3, &TForm1::RBA2}, {&TForm1::EditA4, &TForm1::RBA2},
    {&TForm1::EditA5, nullptr},       {&TForm1::EditA6, nullptr},
    {&TForm1::EditB1, &TForm1::RBB1}, {&TForm1::EditB2, &TForm1::RBB1},
    {&TForm1::EditB3, &TForm1::RBB2}, {&TForm1::EditB4, &TForm1::RBB2},
    {&TForm1::EditB5, nullptr},       {&TForm1::EditB6, nullptr},
    {&TForm1::EditB7, nullptr},       {&TForm1::EditB8, nullptr},
};

class ModeFollowsTypingTest : public FormTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(ModeFollowsTypingTest, FromEitherMode) {
  // Both starting modes are needed: from one of them the expected button is already checked, and a
  // handler that did nothing would pass.
  for (bool flatness : {true, false}) {
    TForm1& f = Start({});
    f.FormShow();
    f.RBA1.SetChecked(flatness);
    f.RBA2.SetChecked(!flatness);
    f.RBB1.SetChecked(flatness);
    f.RBB2.SetChecked(!flatness);
    (f.*GetParam().edit).Text = u"25";
    f.EditChange(GetParam().edit);
    // A button keeps its state unless typing checks it or its partner. For EditA3 from flatness
    // mode, RBA1 goes from true to false and RBA2 from false to true, while RBB1 and RBB2 stay as
    // they were. A null `checked` equals none of the four, so all of them must keep their state.
    for (TRadioButton TForm1::*radio : {&TForm1::RBA1, &TForm1::RBA2, &TForm1::RBB1, &TForm1::RBB2}) {
      const bool before = radio == &TForm1::RBA1 || radio == &TForm1::RBB1 ? flatness : !flatness;
      TRadioButton TForm1::*partner = radio == &TForm1::RBA1   ? &TForm1::RBA2
                                            : radio == &TForm1::RBA2 ? &TForm1::RBA1
                                            : radio == &TForm1::RBB1 ? &TForm1::RBB2
                                                                     : &TForm1::RBB1;
      bool expected = before;
      if (GetParam().checked == radio) expected = true;
      if (GetParam().checked == partner) expected = false;
      EXPECT_EQ((f.*radio).Checked(), expected) << "flatness mode before: " << flatness;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, ModeFollowsTypingTest, testing::ValuesIn(kTypingCases));

struct EnabledCase {
  std::vector<std::u16string> args;
  bool inner;  // 内側円半径 can be used
};

// The kind decides, not the method: kind 7 can use the inner radius with method 6 and with method
// 0. Without arguments the form edits the settings, so the inner radius stays usable there.
const EnabledCase kEnabledCases[] = {
    {{}, true},          {{u"9", u"1"}, true}, {{u"7", u"6"}, true},  {{u"8", u"6", u"1"}, true},
    {{u"7", u"0"}, true}, {{u"1", u"6"}, false}, {{u"2", u"6"}, false}, {{u"3", u"6"}, false},
    {{u"6", u"6"}, false}, {{u"5", u"7"}, false},
};

class EnabledTest : public FormTest, public testing::WithParamInterface<EnabledCase> {};

// The inner radius edits of both pages switch together with their four labels, whichever page the
// kind uses.
TEST_P(EnabledTest, TheInnerRadiusOnlyForRingsAndSettings) {
  TForm1& f = Start(GetParam().args);
  f.FormShow();
  const bool inner = GetParam().inner;
  EXPECT_EQ(f.EditA6.Enabled, inner);
  EXPECT_EQ(f.EditB6.Enabled, inner);
  for (const TLabel* label : {&f.Label28, &f.Label29, &f.Label30, &f.Label31}) {
    EXPECT_EQ(label->Enabled, inner) << Utf16ToUtf8(label->Caption);
  }
  // Everything else stays as designed.
  EXPECT_TRUE(f.EditA1.Enabled);
  // These are the controls' own flags. EditA1.Enabled has to be true for kind 2 as well, although
  // DisabledGroupTest expects IsEnabled to report what lies in GroupBoxA as disabled for that
  // kind.
  EXPECT_TRUE(f.EditB8.Enabled);
  EXPECT_TRUE(f.Label2.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnabledTest, testing::ValuesIn(kEnabledCases));

// Whether `row` lies in the group box named `group`.
bool LiesIn(const LayoutRow& row, const char* group) {
  // Climbs from parent to parent until the group is met or a negative index marks the top. The
  // walk starts at the parent, so a group box does not lie in itself and callers compare its own
  // name separately.
  for (int i = ParentIndex(row); i >= 0; i = ParentIndex(FormLayout()[static_cast<size_t>(i)])) {
    if (std::string(FormLayout()[static_cast<size_t>(i)].Name) == group) return true;
  }
  return false;
}

// `inner` is independent of the group: kind 8 disables GroupBoxA while the inner radius remains
// allowed.
struct GroupCase {
  std::vector<std::u16string> args;
  const char* disabledGroup;  // every control in it is disabled; none: all enabled
  bool inner;
};

// Kind 4 with method 0 disables no group but still has no inner radius, which keeps the two rules
// apart.
const GroupCase kGroupCases[] = {
    {{u"2", u"6"}, "GroupBoxA", false},
    {{u"8", u"6", u"1"}, "GroupBoxA", true},
    {{u"1", u"6"}, "GroupBoxB", false},
    {{u"7", u"6"}, "GroupBoxB", true},
    {{}, nullptr, true},
    {{u"4", u"0"}, nullptr, false},
};

class DisabledGroupTest : public FormTest, public testing::WithParamInterface<GroupCase> {};

TEST_P(DisabledGroupTest, DisablesEveryControlInside) {
  const GroupCase& c = GetParam();
  TForm1& f = Start(c.args);
  f.FormShow();
  const std::set<std::string> inner = {"EditA6", "Label30", "Label31",
                                       "EditB6", "Label28", "Label29"};
  // Runs over the whole layout, so a new control is checked without being listed here. Either
  // reason is enough to disable a control: for kind 2 EditB6 is off for want of an inner radius,
  // although GroupBoxB is not the disabled group.
  for (size_t i = 0; i < FormLayout().size(); ++i) {
    const LayoutRow& row = FormLayout()[i];
    const std::string name = row.Name;
    bool expected = !(c.disabledGroup && (name == c.disabledGroup || LiesIn(row, c.disabledGroup)));
    if (inner.count(name) && !c.inner) expected = false;
    EXPECT_EQ(IsEnabled(f, i), expected) << name;
  }
  // What is not enabled is no tab stop either.
  for (int i : TabOrder(f)) EXPECT_TRUE(IsEnabled(f, static_cast<size_t>(i))) << FormLayout()[i].Name;
  // The tab order is expected to hold EditA6 exactly once when its page is showing and the kind
  // uses the inner radius, and not at all otherwise. The count also catches a duplicate entry.
  const std::vector<int> order = TabOrder(f);
  EXPECT_EQ(std::count(order.begin(), order.end(), RowIndex("EditA6")),
            c.inner && f.PageControl1.ActivePage == Page::TabSheet2 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DisabledGroupTest, testing::ValuesIn(kGroupCases));

// `values` runs on the form after FormShow and before OK, so a case names just what differs from
// the opening values.
struct FaultCase {
  const char* name;
  std::vector<std::u16string> args;
  std::function<void(TForm1&)> values;
  EditField atFault;  // none: OK draws and closes
};

// Sets the text without calling EditChange, so full-width digits stay unfolded, as when they come
// from the settings file.
void Set(TForm1& f, EditField edit, const char16_t* text) { (f.*edit).Text = text; }

const FaultCase kFaultCases[] = {
    {"RadiusNotANumber", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"abc"); },
     &TForm1::EditA1},
    {"RadiusEmpty", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u""); },
     &TForm1::EditA1},
    {"RadiusWithAComma", {u"3", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"2,5"); },
     &TForm1::EditA1},
    {"RadiusWithAUnit", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"25mm"); },
     &TForm1::EditA1},
    {"RadiusZero", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"0"); },
     &TForm1::EditA1},
    {"RadiusInFullWidthFromTheSettings", {u"1", u"6"},
     [](TForm1& f) { Set(f, &TForm1::EditA1, u"１２"); }, &TForm1::EditA1},
    {"FlatnessZero", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA2, u"0"); },
     &TForm1::EditA2},
    {"XRadiusZero",
     {u"1", u"6"},
     [](TForm1& f) {
       f.RBA2.SetChecked(true);
       Set(f, &TForm1::EditA3, u"0");
     },
     &TForm1::EditA3},
    {"YRadiusZero",
     {u"3", u"6"},
     [](TForm1& f) {
       f.RBA2.SetChecked(true);
       Set(f, &TForm1::EditA4, u"0");
     },
     &TForm1::EditA4},
    {"RingRadiusNotAboveTheInner", {u"7", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"25"); },
     &TForm1::EditA1},
    {"RingInnerZero",
     {u"7", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditA1, u"30");
       Set(f, &TForm1::EditA6, u"0");
     },
     &TForm1::EditA6},
    {"RingInnerAboveTheRadius", {u"7", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA6, u"150"); },
     &TForm1::EditA6},
    {"RingInnerNegative", {u"7", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA6, u"-5"); },
     &TForm1::EditA6},
    {"RingSectorInnerEqualToTheRadius", {u"8", u"6", u"1"},
     [](TForm1& f) { Set(f, &TForm1::EditB6, u"100"); }, &TForm1::EditB6},
    {"ArcFlatnessNotANumber", {u"2", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditB2, u"abc"); },
     &TForm1::EditB2},
    {"PiecesRadiusZero", {u"6", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditB1, u"0"); },
     &TForm1::EditB1},
    // Radius and flatness both wrong: the first one in tab order first.
    {"TwoWrongTheFirstFirst",
     {u"4", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditB1, u"0");
       Set(f, &TForm1::EditB2, u"0");
     },
     &TForm1::EditB1},
    // A text that is no number comes before a number that draws nothing.
    {"NoNumberBeforeANumberThatDrawsNothing",
     {u"4", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditB1, u"0");
       Set(f, &TForm1::EditB2, u"x");
     },
     &TForm1::EditB2},
    // Every value the checked mode reads must be a number, though the
    // construction would draw with it read as 0.
    {"TiltNotANumber", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA5, u"abc"); },
     &TForm1::EditA5},
    {"EndAngleWithADegreeSign", {u"2", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditB8, u"90°"); },
     &TForm1::EditB8},
    {"EndAngleWithALetterO",
     {u"2", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditB7, u"30");
       Set(f, &TForm1::EditB8, u"9O");
     },
     &TForm1::EditB8},
    {"StartAngleNotANumber", {u"5", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditB7, u"abc"); },
     &TForm1::EditB7},
    {"AnglesNotNumbers",
     {u"8", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditB7, u"x");
       Set(f, &TForm1::EditB8, u"");
     },
     &TForm1::EditB7},
    {"YRadiusNotANumber",
     {u"2", u"6"},
     [](TForm1& f) {
       f.RBB2.SetChecked(true);
       Set(f, &TForm1::EditB4, u"abc");
     },
     &TForm1::EditB4},
    {"RingInnerNotANumber", {u"7", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA6, u"5O"); },
     &TForm1::EditA6},
    {"FlatnessWithADecimalComma", {u"3", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA2, u"50,5"); },
     &TForm1::EditA2},
    {"RingRadiusAndInnerWrong",
     {u"7", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditA1, u"0");
       Set(f, &TForm1::EditA6, u"0");
     },
     &TForm1::EditA1},
    // What draws closes as before, whatever the other values hold.
    {"NegativeRadiusDraws", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"-50"); },
     nullptr},
    {"AnUnreadModeDraws", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA3, u"abc"); },
     nullptr},
    {"TheOtherPageDraws", {u"2", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA1, u"abc"); },
     nullptr},
    {"TheOtherModeNotANumberDraws",
     {u"8", u"6"},
     [](TForm1& f) {
       Set(f, &TForm1::EditB3, u"x");
       Set(f, &TForm1::EditB4, u"");
     },
     nullptr},
    // The full-circle page has no angles for a full circle to read.
    {"AnArcAngleNotANumberDrawsAFullCircle", {u"1", u"6"},
     [](TForm1& f) { Set(f, &TForm1::EditB8, u"x"); }, nullptr},
    {"InnerOfAPlainKindDraws", {u"1", u"6"}, [](TForm1& f) { Set(f, &TForm1::EditA6, u"x"); },
     nullptr},
};

class FaultTest : public FormTest, public testing::WithParamInterface<FaultCase> {};

// The decision is the construction's own, tried on a copy: the request, the
// remembered shape and the settings file are as if OK had not been pressed.
TEST_P(FaultTest, OkStaysOpenOnTheEditAtFault) {
  const FaultCase& c = GetParam();
  WriteBytes(Request(), kOnePointRequest);
  // Colour 4 and width 20 differ from the request's 3 and 7, so the later checks can tell which of
  // the two the form holds.
  WriteBytes(Settings(), SettingsWith({{3, "4"}, {6, "20"}}));
  TForm1& f = Start(c.args);
  f.FormShow();
  c.values(f);
  // Picks another colour before OK, so that a refused OK which took over the pen would show in
  // f.col.
  f.ComboBox1.SetItemIndex(9);
  // Noted before the click, since a refused OK must leave the remembered shape as it was.
  const double pcr = f.pcr, pch = f.pch, pci = f.pci;
  f.Button1Click();
  // Where the case draws, it is enough that the form closed and the request was replaced; the
  // exact lines are compared in other tests.
  if (!c.atFault) {
    EXPECT_TRUE(f.Closed());
    EXPECT_NE(ReadBytes(Request()), kOnePointRequest);
    return;
  }
  // Fatal, because the checks below describe a form that is still open.
  ASSERT_FALSE(f.Closed());
  EXPECT_EQ(f.Tip.Edit, c.atFault);
  EXPECT_TRUE(f.Tip.Focus);
  EXPECT_EQ(f.Tip.Title, kTipTitle);
  EXPECT_EQ(f.Tip.Text, f.TipText(c.atFault));
  // The tip must be on the page that shows its edit: kinds 1, 3 and 7 use TabSheet2, the other
  // kinds of these cases TabSheet3.
  EXPECT_EQ(f.PageControl1.ActivePage,
            c.args[0] == u"1" || c.args[0] == u"3" || c.args[0] == u"7" ? Page::TabSheet2
                                                                       : Page::TabSheet3);
  EXPECT_EQ(f.col, 4);  // the pen only changes on an OK that closes
  EXPECT_EQ(f.wid, 20);
  // Zero lines in memory shows that the trial construction left nothing behind to be sent.
  EXPECT_EQ(f.JG->t_MemN, 0);
  EXPECT_EQ(f.pcr, pcr);
  EXPECT_EQ(f.pch, pch);
  EXPECT_EQ(f.pci, pci);
  // Cancel after it answers as Cancel always does.
  f.Button2Click();
  EXPECT_EQ(ReadBytes(Request()), Lines({"hq"}));
  const std::string settings = ReadBytes(Settings());
  EXPECT_NE(settings.find("\r\n4\r\n0\r\n0\r\n20\r\n"), std::string::npos);
}

// GoogleTest needs the names made by CaseName to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Values, FaultTest, testing::ValuesIn(kFaultCases), CaseName);

TEST_F(FormTest, MendingOneWrongValueLeadsToTheNext) {
  WriteBytes(Request(), kOnePointRequest);
  TForm1& f = Start({u"1", u"6"});
  f.FormShow();
  f.EditA1.Text = u"0";
  f.EditA2.Text = u"abc";
  f.Button1Click();
  EXPECT_EQ(f.Tip.Edit, &TForm1::EditA2);
  f.EditA2.Text = u"50";
  f.Button1Click();
  EXPECT_EQ(f.Tip.Edit, &TForm1::EditA1);
  f.EditA1.Text = u"25";
  f.Button1Click();
  ASSERT_TRUE(f.Closed());
  EXPECT_EQ(ReadBytes(Request()), kPen + Lines({"se 10 20 25 0.5 0 0 6.28318530717959 100"}));
}

// OK in settings mode and OK without the dialog method build nothing, so
// nothing can be wrong for them: they close as before.
TEST_F(FormTest, OkWithoutTheDialogMethodClosesWhateverThePagesHold) {
  // No arguments means settings mode; methods 0 and 7 stand for those other than the dialog.
  for (const std::vector<std::u16string>& args :
       {std::vector<std::u16string>{}, {u"1", u"0"}, {u"7", u"7"}}) {
    WriteBytes(Request(), kOnePointRequest);
    TForm1& f = Start(args);
    f.FormShow();
    f.EditA1.Text = u"abc";
    f.EditB1.Text = u"abc";
    f.Button1Click();
    EXPECT_TRUE(f.Closed());
    // Settings mode leaves the request byte for byte as it was, while the other two runs replace
    // it with the pen lines and no solid.
    EXPECT_EQ(ReadBytes(Request()), args.size() < 2 ? kOnePointRequest : kPen);
  }
}

// `tip` tells whether leaving an edit that holds `text` brings a tip.
struct ExitCase {
  const char16_t* text;
  bool tip;
};

// Leaving an edit asks just whether the text is a number. So 0 passes here even for a radius,
// which OK would refuse, and 1e400 fails because it exceeds the range of a double. A leading space
// is accepted, a trailing unit is not.
const ExitCase kExitCases[] = {
    {u"abc", true}, {u"", true},      {u"2,5", true}, {u"25mm", true}, {u"1e400", true},
    {u"0", false},  {u"-12.5", false}, {u" 3", false}, {u"1e3", false},
};

class EditExitTest : public FormTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(EditExitTest, ATextThatIsNotANumberGetsATip) {
  TForm1& f = Start({u"8", u"6"});
  f.FormShow();
  for (EditField edit : AllEdits()) {
    // Cleared for each edit, or the tip of the previous one could satisfy the checks or spoil the
    // case that expects none.
    f.Tip = {};
    (f.*edit).Text = GetParam().text;
    f.EditExit(edit);
    if (!GetParam().tip) {
      EXPECT_EQ(f.Tip.Edit, nullptr);
      continue;
    }
    EXPECT_EQ(f.Tip.Edit, edit);
    EXPECT_FALSE(f.Tip.Focus);  // the focus goes where the user sent it
    EXPECT_EQ(f.Tip.Text, f.TipText(edit));
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(f.Tip.Text.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, EditExitTest, testing::ValuesIn(kExitCases));

struct TipCase {
  std::u16string kind;
  EditField edit;
  std::u16string text;
  const char16_t* typed = u"abc";  // what the edit holds
};

const TipCase kTipCases[] = {
    // A number with a comma for its decimal point or its thousands.
    {u"1", &TForm1::EditA1, u"半径の小数点には「.」を使ってください", u"2,5"},
    {u"2", &TForm1::EditB8, u"終了角度の小数点には「.」を使ってください", u"-0,75"},
    {u"1", &TForm1::EditA2, u"偏平率の小数点には「.」を使ってください", u",5"},
    {u"7", &TForm1::EditA6, u"内側円半径には桁区切りの「,」を付けずに入力してください", u"1,500"},
    {u"3", &TForm1::EditA1, u"半径には桁区切りの「,」を付けずに入力してください", u"12,345,678.5"},
    // Commas that make no number either way get the plain advice.
    {u"1", &TForm1::EditA1, u"半径には 0 より大きい数値を入力してください", u"1,2,3"},
    {u"1", &TForm1::EditA5, u"傾き角度には数値を入力してください", u"12,34,5"},
    {u"1", &TForm1::EditA1, u"半径には 0 より大きい数値を入力してください"},
    {u"7", &TForm1::EditA1, u"半径には内側円半径より大きい数値を入力してください"},
    {u"8", &TForm1::EditB3, u"Ｘ半径には内側円半径より大きい数値を入力してください"},
    {u"2", &TForm1::EditB2, u"偏平率には 0 より大きい数値を入力してください"},
    {u"1", &TForm1::EditA4, u"Ｙ半径には 0 より大きい数値を入力してください"},
    {u"7", &TForm1::EditA6, u"内側円半径には 0 より大きく、半径より小さい数値を入力してください"},
    {u"1", &TForm1::EditA5, u"傾き角度には数値を入力してください"},
    {u"2", &TForm1::EditB7, u"開始角度には数値を入力してください"},
    {u"2", &TForm1::EditB8, u"終了角度には数値を入力してください"},
};

class TipTextTest : public FormTest, public testing::WithParamInterface<TipCase> {};

TEST_P(TipTextTest, SaysWhatTheEditWants) {
  TForm1& f = Start({GetParam().kind, u"6"});
  f.FormShow();
  f.*GetParam().edit = {GetParam().typed};
  EXPECT_EQ(f.TipText(GetParam().edit), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Edits, TipTextTest, testing::ValuesIn(kTipCases));

// The fixture's view stands in for the colour dialog: ConfirmColor is the user's answer and
// ChosenColor the colour picked. A true result means that the key was handled.
TEST_F(FormTest, F4OrAltDownOnTheFreeColourBoxOpensTheColourDialog) {
  view.ConfirmColor = true;
  view.ChosenColor = 0x00FF00;
  TForm1& f = Start({});
  f.FormShow();
  EXPECT_FALSE(f.CheckBox1KeyDown(DialogKey::Other));
  EXPECT_EQ(f.SpeedButton1.FontColor, 0);
  for (DialogKey key : {DialogKey::F4, DialogKey::AltDown}) {
    // Reset for each key, so that the second one has to set the colour itself.
    f.SpeedButton1.FontColor = 0;
    EXPECT_TRUE(f.CheckBox1KeyDown(key));
    EXPECT_EQ(f.SpeedButton1.FontColor, 0x00FF00);
    EXPECT_FALSE(f.CheckBox1.Checked);  // choosing a colour does not tick the box
  }
  // A cancelled dialog still counts as a handled key, but the button keeps its colour 7.
  view.ConfirmColor = false;
  f.SpeedButton1.FontColor = 7;
  EXPECT_TRUE(f.CheckBox1KeyDown(DialogKey::F4));
  EXPECT_EQ(f.SpeedButton1.FontColor, 7);
}

}  // namespace
