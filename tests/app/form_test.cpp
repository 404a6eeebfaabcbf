/*
 * Drives the form against actual request and settings files and checks three things: what the
 * controls show, what JWC_TEMP.TXT holds afterwards and what the settings file keeps. The set-up
 * tests write their input, call Start and then FormShow, and read the controls with no dialog run.
 * The whole-run tests call RunForm, which plays view.User at the moment the dialog would be shown,
 * so the files and the scripted user have to be in place before that call. gtest builds a new
 * fixture for each test, so nothing carries over between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "conversions/codepage.h"
#include "form_fixture.h"
#include "exchange/case_name.h"

namespace {

// The settings file with the given pen on lines 3 to 6 and everything else at
// its design value.
std::string SettingsWithPen(int col, int sc1, int sc2, int wid) {
  // These are 34 lines after the UTF-8 signature. The last two are the entry counts of the two
  // lists, both 0 here, so no entry lines follow. Other tests address lines by number, so adding
  // or dropping a value here shifts what they read.
  return "\xEF\xBB\xBF" +
         Lines({"50", "50", std::to_string(col), std::to_string(sc1), std::to_string(sc2),
                std::to_string(wid), "100", "100", "100", "100", "0", "50", "1", "0", "0", "100",
                "100", "100", "100", "0", "50", "0", "360", "1", "0", "0", "100", "1", "50", "0",
                "0", "0", "0", "0"});
}

// Line n (1-based) of the settings file, without its line end.
std::string SettingsLine(const std::string& bytes, int n) {
  size_t start = 3;  // after the signature
  // Each pass steps over one CR LF, so n = 1 takes no pass and n = 3 takes two. The line asked for
  // must exist and end in CR LF, since a failed find is not handled.
  for (int i = 1; i < n; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// A request as the host writes one: its settings, the current attributes
// (layer group 2, layer 5, colour 3, width 7) and two indicated points.
const std::string kRequest = Lines({
    "hk 0",
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
    "hzs 420 297",
    "lg2",
    "ly5",
    "lc3",
    "lt1",
    "lw7",
    "hp1 0 0",
    "hp2 3 4",
});

class DialogSetUpTest : public FormTest {};

// The 266 items are the current colour, nine pens and 256 SXF colours, so SXF-n sits at index 9 +
// n: SXF-1 at 10 and SXF-256 at 265.
TEST_F(DialogSetUpTest, FillsTheColourListAndTheWidthList) {
  TForm1& f = Start({});
  f.FormShow();
  ASSERT_EQ(f.ComboBox1.Count(), 266);
  const auto& colours = f.ComboBox1.Items();
  EXPECT_EQ(colours[0], u"現在線色");
  EXPECT_EQ(colours[1], u"線色1");
  EXPECT_EQ(colours[9], u"線色9");
  EXPECT_EQ(colours[10], u"SXF-1");
  EXPECT_EQ(colours[265], u"SXF-256");
  EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox2.Items(),
            (std::vector<std::u16string>{u"", u"10", u"15", u"20", u"25", u"30", u"35", u"40",
                                         u"45", u"50", u"80", u"100"}));
}

// An empty request stands for no request file at all, not for an empty one.
struct AxisCase {
  std::string request;
  std::u16string caption;
};

const AxisCase kAxisCases[] = {
    {"", u"軸角：0°"},
    {Lines({"hk 30"}), u"軸角：30°"},
    {Lines({"hk -12.5"}), u"軸角：-12.5°"},
    {Lines({"hk 0.1"}), u"軸角：0.1°"},
};

class AxisLabelTest : public FormTest, public testing::WithParamInterface<AxisCase> {};

// The caption is checked before FormShow too, which proves that FormShow sets the angle and the
// constructor does not.
TEST_P(AxisLabelTest, ShowsTheHostsAxisAngle) {
  if (!GetParam().request.empty()) WriteBytes(Request(), GetParam().request);
  TForm1& f = Start({});
  EXPECT_EQ(f.LabelM.Caption, u"LabelM");
  f.FormShow();
  EXPECT_EQ(f.LabelM.Caption, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Requests, AxisLabelTest, testing::ValuesIn(kAxisCases));

// The first argument is the kind and the second the method; the other fields are the state
// expected after FormShow.
struct PageCase {
  std::vector<std::u16string> args;
  Page page;
  bool fullEnabled;
  int32_t fullColor;
  bool arcEnabled;
  int32_t arcColor;
  OpeningFocus focus;
  // The null default lets the rows whose focus is not on an edit box leave this out; the test
  // still compares it, so FocusEdit must be null there.
  EditField focusEdit = nullptr;  // with OpeningFocus::Edit
};

// With method 6, kinds 1, 3 and 7 open TabSheet2 and disable GroupBoxB, while 2, 4, 5, 6 and 8
// open TabSheet3 and disable GroupBoxA. No arguments, or a kind such as 9 or x, lead to TabSheet1
// whatever the method.
const PageCase kPageCases[] = {
    {{}, Page::TabSheet1, true, kColorWhite, true, kColorWhite, OpeningFocus::ComboBox1},
    {{u"9", u"1"}, Page::TabSheet1, true, kColorWhite, true, kColorWhite, OpeningFocus::ComboBox1},
    {{u"x", u"6"}, Page::TabSheet1, true, kColorWhite, true, kColorWhite, OpeningFocus::ComboBox1},
    {{u"1", u"6"}, Page::TabSheet2, true, kColorWhite, false, kColorSilver, OpeningFocus::Edit, &TForm1::EditA1},
    {{u"3", u"6"}, Page::TabSheet2, true, kColorWhite, false, kColorSilver, OpeningFocus::Edit, &TForm1::EditA1},
    {{u"7", u"6"}, Page::TabSheet2, true, kColorWhite, false, kColorSilver, OpeningFocus::Edit, &TForm1::EditA1},
    {{u"2", u"6"}, Page::TabSheet3, false, kColorSilver, true, kColorWhite, OpeningFocus::Edit, &TForm1::EditB1},
    {{u"4", u"6"}, Page::TabSheet3, false, kColorSilver, true, kColorWhite, OpeningFocus::Edit, &TForm1::EditB1},
    {{u"5", u"6"}, Page::TabSheet3, false, kColorSilver, true, kColorWhite, OpeningFocus::Edit, &TForm1::EditB1},
    {{u"6", u"6"}, Page::TabSheet3, false, kColorSilver, true, kColorWhite, OpeningFocus::Edit, &TForm1::EditB1},
    {{u"8", u"6", u"1"}, Page::TabSheet3, false, kColorSilver, true, kColorWhite,
     OpeningFocus::Edit, &TForm1::EditB1},
    // A kind without a dialog method leaves the pages as designed.
    {{u"1", u"0"}, Page::TabSheet1, true, kColorWhite, true, kColorOfPage, OpeningFocus::AsDesigned},
    {{u"2", u"7"}, Page::TabSheet1, true, kColorWhite, true, kColorOfPage, OpeningFocus::AsDesigned},
};

class PagePreparationTest : public FormTest, public testing::WithParamInterface<PageCase> {};

// ScrnFlag has to be true in each row, even those whose method has no page of its own; a direct
// run leaves it false.
TEST_P(PagePreparationTest, ShowsThePageOfTheKind) {
  const PageCase& c = GetParam();
  TForm1& f = Start(c.args);
  f.FormShow();
  EXPECT_TRUE(f.ScrnFlag);
  EXPECT_FALSE(f.Closed());
  EXPECT_EQ(f.PageControl1.ActivePage, c.page);
  EXPECT_EQ(f.GroupBoxA.Enabled, c.fullEnabled);
  EXPECT_EQ(f.GroupBoxA.Color, c.fullColor);
  EXPECT_EQ(f.GroupBoxB.Enabled, c.arcEnabled);
  EXPECT_EQ(f.GroupBoxB.Color, c.arcColor);
  EXPECT_EQ(f.Focus, c.focus);
  EXPECT_EQ(f.FocusEdit, c.focusEdit);
}

INSTANTIATE_TEST_SUITE_P(Arguments, PagePreparationTest, testing::ValuesIn(kPageCases));

// The first four numbers go into the settings file, and the rest is what the controls must then
// show.
struct PenCase {
  int col, sc1, sc2, wid;
  int itemIndex;
  bool freeColour;
  std::u16string width;
};

// Valid list indexes run from 0 to 265, so 266 and -1 both give -1. A negative width shows as an
// empty box, but 0 is a width and shows as 0.
const PenCase kPenCases[] = {
    {12, 1, 255, 25, 12, true, u"25"},
    {0, 0, 0, -1, 0, false, u""},
    {265, 0, 16777215, 0, 265, false, u"0"},
    // Out of the list: no selection. Only 1 ticks the free colour.
    {266, 2, 128, -7, -1, false, u""},
    {-1, 1, 0, 30000, -1, true, u"30000"},
};

class PenSetUpTest : public FormTest, public testing::WithParamInterface<PenCase> {};

TEST_P(PenSetUpTest, ShowsThePenOfTheSettingsFile) {
  const PenCase& c = GetParam();
  WriteBytes(Settings(), SettingsWithPen(c.col, c.sc1, c.sc2, c.wid));
  TForm1& f = Start({});
  f.FormShow();
  EXPECT_EQ(f.ComboBox1.ItemIndex(), c.itemIndex);
  EXPECT_EQ(f.CheckBox1.Checked, c.freeColour);
  // The button takes the stored colour whether or not the free colour is ticked: the row with 265
  // has it unticked and still expects 16777215.
  EXPECT_EQ(f.SpeedButton1.FontColor, c.sc2);
  EXPECT_EQ(f.ComboBox2.Text, c.width);
}

INSTANTIATE_TEST_SUITE_P(Pens, PenSetUpTest, testing::ValuesIn(kPenCases));

struct ButtonCase {
  const char* name;
  std::vector<std::u16string> args;
  // A null function means the user does nothing, so the dialog returns without either button
  // pressed.
  std::function<void(TForm1&)> user;
  std::string answer;  // JWC_TEMP.TXT afterwards
};

void PressOk(TForm1& f) { f.Button1Click(); }

const ButtonCase kButtonCases[] = {
    {"OkWithoutConstructionSendsThePen", {u"1", u"0"}, PressOk,
     Lines({"lg2", "ly5", "lc3", "lw7"})},
    {"OkForKindOneBuildsFromTheFullCirclePage", {u"1", u"6"},
     [](TForm1& f) {
       // The radius typed here, 50, is used in place of the distance 5 between the indicated
       // points. The 80 is a percentage and is sent as 0.8.
       f.EditA1.Text = u"50";
       f.EditA2.Text = u"80";
       f.Button1Click();
     },
     Lines({"lg2", "ly5", "lc3", "lw7", "se 0 0 50 0.8 0 0 6.28318530717959 100"})},
    {"OkForKindTwoBuildsFromTheArcPage", {u"2", u"6"},
     [](TForm1& f) {
       f.EditB1.Text = u"20";
       f.EditB2.Text = u"50";
       // The angle is typed in degrees and sent in radians: 90 becomes 1.5707963267949.
       f.EditB8.Text = u"90";
       f.Button1Click();
     },
     Lines({"lg2", "ly5", "lc3", "lw7", "se 0 0 20 0.5 0 0 1.5707963267949 0"})},
    {"OkWithAColourAndAWidth", {u"1", u"0"},
     [](TForm1& f) {
       // Index 12 is SXF-3, which goes to the host as lc103.
       f.ComboBox1.SetItemIndex(12);
       f.ComboBox2.Text = u"25";
       f.Button1Click();
     },
     Lines({"lg2", "ly5", "lc103", "lw25"})},
    {"OkWithTheFreeColour", {u"1", u"0"},
     [](TForm1& f) {
       // The list choice must lose to the ticked free colour: the answer holds lc10 with 255 and
       // nothing of item 5.
       f.ComboBox1.SetItemIndex(5);
       f.CheckBox1.Checked = true;
       f.SpeedButton1.FontColor = 255;
       f.Button1Click();
     },
     Lines({"lg2", "ly5", "lc10 255", "lw7"})},
    {"OkInSettingsModeSendsNothing", {u"9", u"1"}, PressOk, Lines({"hq"})},
    {"CancelSendsNothing", {u"1", u"6"}, [](TForm1& f) { f.Button2Click(); }, Lines({"hq"})},
    {"ClosingTheWindowSendsNothing", {u"1", u"6"}, nullptr, Lines({"hq"})},
    {"OkTwiceSendsOnce", {u"1", u"0"},
     [](TForm1& f) {
       f.Button1Click();
       // The second click must neither repeat the answer lines nor close the view again; the test
       // expects exactly one Close.
       f.Button1Click();
     },
     Lines({"lg2", "ly5", "lc3", "lw7"})},
};

class ButtonTest : public FormTest, public testing::WithParamInterface<ButtonCase> {};

// Each row shows the dialog once and closes once, however it ends. When nothing is sent the
// request is still replaced, by the single line hq.
TEST_P(ButtonTest, AnswersTheHost) {
  WriteBytes(Request(), kRequest);
  view.User = GetParam().user;
  RunForm(GetParam().args);
  EXPECT_EQ(view.Shows, 1);
  EXPECT_EQ(view.Closes, 1);
  EXPECT_TRUE(form->Closed());
  EXPECT_EQ(form->JG, nullptr);
  EXPECT_EQ(ReadBytes(Request()), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest, testing::ValuesIn(kButtonCases), CaseName);

TEST_F(FormTest, OkInSettingsModeStoresThePenAndLeavesTheRequest) {
  WriteBytes(Request(), kRequest);
  view.User = [](TForm1& f) {
    f.ComboBox1.SetItemIndex(12);
    f.CheckBox1.Checked = true;
    f.SpeedButton1.FontColor = 255;
    // Not a whole number: the dialog stays open with a tip at the width.
    f.ComboBox2.Text = u"0.5";
    // This click is refused because of the width, so the form must stay open for the corrected
    // second click to be the one that stores the pen.
    f.Button1Click();
    EXPECT_FALSE(f.Closed());
    EXPECT_TRUE(f.Tip.AtWidthBox);
    f.ComboBox2.Text = u"7";
    f.Button1Click();
  };
  // Without arguments the request must stay byte for byte, unlike the settings run with arguments
  // 9 and 1, which answers hq.
  RunForm({});
  const std::string settings = ReadBytes(Settings());
  EXPECT_EQ(SettingsLine(settings, 3), "12");
  EXPECT_EQ(SettingsLine(settings, 4), "1");
  EXPECT_EQ(SettingsLine(settings, 5), "255");
  EXPECT_EQ(SettingsLine(settings, 6), "7");
  EXPECT_EQ(ReadBytes(Request()), kRequest);
}

TEST_F(FormTest, AnEmptyWidthBoxMeansTheHostsWidth) {
  WriteBytes(Settings(), SettingsWithPen(0, 0, 0, 25));
  view.User = [](TForm1& f) {
    EXPECT_EQ(f.ComboBox2.Text, u"25");
    f.ComboBox2.Text.clear();
    f.Button1Click();
  };
  RunForm({});
  // An empty box is stored as -1, the same value that FormShow turns back into an empty box.
  EXPECT_EQ(SettingsLine(ReadBytes(Settings()), 6), "-1");
}

TEST_F(FormTest, CancelKeepsThePenButSavesPagesAndLists) {
  WriteBytes(Settings(), SettingsWithPen(3, 0, 0, 20));
  view.User = [](TForm1& f) {
    f.ComboBox1.SetItemIndex(7);
    f.ComboBox2.Text = u"45";
    f.EditA1.Text = u"42";
    f.RBB2.SetChecked(true);
    f.ListBox2.Add(u"S=0 A=42 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
    f.Button2Click();
  };
  RunForm({});
  const std::string settings = ReadBytes(Settings());
  EXPECT_EQ(SettingsLine(settings, 3), "3");
  EXPECT_EQ(SettingsLine(settings, 6), "20");
  EXPECT_EQ(SettingsLine(settings, 7), "42");
  EXPECT_EQ(SettingsLine(settings, 24), "0");
  EXPECT_EQ(SettingsLine(settings, 25), "1");
  EXPECT_EQ(SettingsLine(settings, 34), "1");
  EXPECT_EQ(SettingsLine(settings, 35), "S=0 A=42 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
}

TEST_F(FormTest, ADirectRunShowsNothingAndClosesOnce) {
  WriteBytes(Request(), kRequest);
  RunForm({u"1", u"1"});
  EXPECT_FALSE(form->ScrnFlag);
  EXPECT_EQ(view.Shows, 0);
  EXPECT_EQ(view.Closes, 1);
  EXPECT_EQ(ReadBytes(Request()),
            Lines({"lg2", "ly5", "lc3", "lw7", "se 0 0 5 1 0 0 6.28318530717959 100"}));
  // The remembered shape goes into the settings file.
  const std::string settings = ReadBytes(Settings());
  EXPECT_EQ(SettingsLine(settings, 27), "5");
  EXPECT_EQ(SettingsLine(settings, 32), "6.28318530717959");
}

TEST_F(FormTest, AFreeColourInTheSettingsReplacesTheColourLine) {
  // Colour 12 is overridden by the free colour, and the width -1 leaves the host's own lw7 in the
  // answer.
  WriteBytes(Request(), kRequest);
  WriteBytes(Settings(), SettingsWithPen(12, 1, 65280, -1));
  RunForm({u"1", u"1"});
  EXPECT_EQ(ReadBytes(Request()),
            Lines({"lg2", "ly5", "lc10 65280", "lw7", "se 0 0 5 1 0 0 6.28318530717959 100"}));
}

struct RowCase {
  int kind;
  std::vector<std::string> solid;  // method b with the default remembered shape
};

// Kinds 1 and 2 give se, 3 to 6 give sc, and 7 and 8 give so. Kind 6 splits the full turn into
// four quarters of 1.5707963267949, each starting where the one before ends.
const RowCase kRowCases[] = {
    {1, {"se 0 0 100 1 0 0 6.28318530717959 100"}},
    {2, {"se 0 0 100 1 0 0 6.28318530717959 100"}},
    {3, {"sc 0 0 100 1 0 0 6.28318530717959 100"}},
    {4, {"sc 0 0 100 1 0 0 6.28318530717959 100"}},
    {5, {"sc 0 0 100 1 0 0 6.28318530717959 100"}},
    {6,
     {"sc 0 0 100 1 0 0 1.5707963267949 -1", "sc 0 0 100 1 0 1.5707963267949 1.5707963267949 -1",
      "sc 0 0 100 1 0 3.14159265358979 1.5707963267949 -1",
      "sc 0 0 100 1 0 4.71238898038469 1.5707963267949 -1"}},
    {7, {"so 0 0 100 1 0 0 6.28318530717959 50"}},
    {8, {"so 0 0 100 1 0 0 6.28318530717959 50"}},
};

class DispatchRowTest : public FormTest, public testing::WithParamInterface<RowCase> {};

// Without a request every point is (0, 0) and the host's colour is 1.
TEST_P(DispatchRowTest, EachKindCallsItsOwnRoutine) {
  // No settings file is written either, so the radius of 100 in the expected lines is the form's
  // default.
  RunForm({Utf8ToUtf16(std::to_string(GetParam().kind)), u"2"});
  // No width line is expected, because neither a request nor the settings supply a width.
  std::vector<std::string> expected = {"lg0", "ly0", "lc1"};
  expected.insert(expected.end(), GetParam().solid.begin(), GetParam().solid.end());
  EXPECT_EQ(ReadBytes(Request()), Lines(expected));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DispatchRowTest, testing::ValuesIn(kRowCases));

}  // namespace
