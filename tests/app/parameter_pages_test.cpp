/*
 * Tests the traffic between the two parameter pages and the list of registered entries in
 * ListBox2. Button5 and Button6 write the full-circle page and the arc page as one line of
 * KEY=value text, Button7 and Button8 read the selected line back into those pages, and Button9
 * deletes it after a question. Loading and deleting depend on the list's selection, so the tests
 * select an entry first, except where its absence is the point.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Form1.h"
#include "form_fixture.h"

namespace {

// What the full-circle page registers from its opening values. It serves both as an expected
// result and as a filler entry in the list.
constexpr char16_t kFullCircleDesign[] = u"S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360";

// A settings-mode form with its pages as the dialog opens them.
class ParameterPagesTest : public FormTest {
 protected:
  // GoogleTest builds a new fixture for each test, so every body starts with a shown form and its
  // opening values.
  ParameterPagesTest() { Start({}).FormShow(); }

  TForm1& f() { return *form; }
  const std::u16string& Last() { return f().ListBox2.Items().back(); }
  void Select(int index) { f().ListBox2.SetItemIndex(index); }
  // Puts `entry` into the list after another one and selects it.
  void SelectEntry(const std::u16string& entry) {
    // The filler takes index 0, so code that used the first entry and not the selected one would
    // load the wrong values. The fixed index 1 below holds only if the list was empty before the
    // call.
    f().ListBox2.Add(kFullCircleDesign);
    f().ListBox2.Add(entry);
    Select(1);
  }
};

TEST_F(ParameterPagesTest, RegistersTheFullCirclePageWithAFullTurn) {
  f().EditB7.Text = u"30";  // the arc page's angles do not matter here
  f().EditB8.Text = u"120";
  // Button5 must ignore the 30 and 120 typed above and write G=0 H=360.
  f().Button5Click();
  ASSERT_EQ(f().ListBox2.Count(), 1);
  EXPECT_EQ(Last(), kFullCircleDesign);
}

TEST_F(ParameterPagesTest, RegistersTheArcPageWithItsAngles) {
  f().EditB7.Text = u"30";
  f().EditB8.Text = u"120";
  f().Button6Click();
  EXPECT_EQ(Last(), u"S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=30 H=120");
}

TEST_F(ParameterPagesTest, RegistersTheSwitchesOfEitherPage) {
  f().RBA2.SetChecked(true);
  f().CBA1.Checked = true;
  // S becomes 1 through the second radio button and J becomes 1 through the check box. The angles
  // are left alone, so the lines from both pages come out identical.
  f().Button5Click();
  f().RBB2.SetChecked(true);
  f().CBB1.Checked = true;
  f().Button6Click();
  // Neither radio button checked counts as the flatness mode.
  f().RBB2.SetChecked(false);
  // Only the radio button changed since the previous click, so S falls back to 0 while J stays 1.
  f().Button6Click();

  ASSERT_EQ(f().ListBox2.Count(), 3);
  EXPECT_EQ(f().ListBox2.Items()[0], u"S=1 A=100 B=100 C=100 D=100 E=0 J=1 F=50 G=0 H=360");
  EXPECT_EQ(f().ListBox2.Items()[1], u"S=1 A=100 B=100 C=100 D=100 E=0 J=1 F=50 G=0 H=360");
  EXPECT_EQ(f().ListBox2.Items()[2], u"S=0 A=100 B=100 C=100 D=100 E=0 J=1 F=50 G=0 H=360");
}

struct NumberCase {
  std::u16string typed;
  std::u16string registered;
};

class RegisteredNumberTest : public ParameterPagesTest,
                             public testing::WithParamInterface<NumberCase> {};

TEST_P(RegisteredNumberTest, EveryEditIsWrittenAsItsNumber) {
  const NumberCase& c = GetParam();
  // The same text goes into all eight edits, so a field that converted its text differently would
  // show in the one expected line.
  for (TEdit* edit : {&f().EditB1, &f().EditB2, &f().EditB3, &f().EditB4, &f().EditB5, &f().EditB6,
                      &f().EditB7, &f().EditB8}) {
    edit->Text = c.typed;
  }
  f().Button6Click();
  // S and J are no edits and keep their opening 0.
  const std::u16string& v = c.registered;
  EXPECT_EQ(Last(), u"S=0 A=" + v + u" B=" + v + u" C=" + v + u" D=" + v + u" E=" + v + u" J=0 F=" +
                        v + u" G=" + v + u" H=" + v);
}

// The number is written in its shortest form, so 25.50 becomes 25.5 and 1e3 becomes 1000. A
// leading space is accepted, but a trailing one makes the whole text count as no number, which
// registers as 0.
INSTANTIATE_TEST_SUITE_P(Texts, RegisteredNumberTest,
                         testing::Values(NumberCase{u"25.50", u"25.5"}, NumberCase{u"abc", u"0"},
                                         NumberCase{u"", u"0"}, NumberCase{u"1e3", u"1000"},
                                         NumberCase{u" -0.5", u"-0.5"}, NumberCase{u"1.5 ", u"0"}));

// An arc entry whose every value differs from the pages' initial ones.
constexpr char16_t kArcEntry[] = u"S=1 A=1.5 B=80 C=20 D=30 E=-45 J=1 F=7 G=30 H=120";

// The controls of one page that every entry fills, named here on their own
// so that a page mapped to the wrong control shows.
struct PageControls {
  // Pointers to members let one checker serve both pages: f.*page.radius is EditA1 with
  // kFullCirclePage and EditB1 with kArcPage.
  TRadioButton TForm1::*flatness;
  TRadioButton TForm1::*axisRadii;
  TEdit TForm1::*radius;
  TEdit TForm1::*flatnessPercent;
  TEdit TForm1::*xRadius;
  TEdit TForm1::*yRadius;
  TEdit TForm1::*tilt;
  TCheckBox TForm1::*fromAxisAngle;
  TEdit TForm1::*inner;
};

// The initialisers are matched by position, so their order must follow the fields of PageControls.
// Most fields share the type TEdit, and the compiler would not notice two of them swapped.
constexpr PageControls kFullCirclePage{&TForm1::RBA1,   &TForm1::RBA2,   &TForm1::EditA1,
                                       &TForm1::EditA2, &TForm1::EditA3, &TForm1::EditA4,
                                       &TForm1::EditA5, &TForm1::CBA1,   &TForm1::EditA6};
constexpr PageControls kArcPage{&TForm1::RBB1,   &TForm1::RBB2,   &TForm1::EditB1,
                                &TForm1::EditB2, &TForm1::EditB3, &TForm1::EditB4,
                                &TForm1::EditB5, &TForm1::CBB1,   &TForm1::EditB6};

// The values of kArcEntry but its angles, on `page`.
void ExpectArcEntryOn(const TForm1& f, const PageControls& page) {
  EXPECT_FALSE((f.*page.flatness).Checked());
  EXPECT_TRUE((f.*page.axisRadii).Checked());
  EXPECT_EQ((f.*page.radius).Text, u"1.5");
  EXPECT_EQ((f.*page.flatnessPercent).Text, u"80");
  EXPECT_EQ((f.*page.xRadius).Text, u"20");
  EXPECT_EQ((f.*page.yRadius).Text, u"30");
  EXPECT_EQ((f.*page.tilt).Text, u"-45");
  EXPECT_TRUE((f.*page.fromAxisAngle).Checked);
  EXPECT_EQ((f.*page.inner).Text, u"7");
}

TEST_F(ParameterPagesTest, LoadsAnArcEntryIntoTheArcPage) {
  SelectEntry(kArcEntry);
  f().Button8Click();

  ExpectArcEntryOn(f(), kArcPage);
  EXPECT_EQ(f().EditB7.Text, u"30");
  EXPECT_EQ(f().EditB8.Text, u"120");
  // Loading copies the entry and does not take it out: the filler and the loaded entry both
  // remain.
  EXPECT_EQ(f().ListBox2.Count(), 2);
  // The other page stays as it was.
  EXPECT_TRUE(f().RBA1.Checked());
  EXPECT_EQ(f().EditA1.Text, u"100");
}

TEST_F(ParameterPagesTest, AnArcEntryLoadedIntoTheFullCirclePageLosesItsAngles) {
  SelectEntry(kArcEntry);
  f().Button7Click();

  ExpectArcEntryOn(f(), kFullCirclePage);
  // The entry's 30 and 120 must not leak into the arc page's angle edits, which still show their
  // opening values.
  EXPECT_EQ(f().EditB7.Text, u"0");
  EXPECT_EQ(f().EditB8.Text, u"360");
}

TEST_F(ParameterPagesTest, AFullCircleEntryLoadedIntoTheArcPageIsAFullTurn) {
  // The arc page is first given other angles and switches than the entry holds, so each one has to
  // be overwritten by the load to pass.
  f().EditB7.Text = u"30";
  f().EditB8.Text = u"120";
  f().RBB2.SetChecked(true);
  f().CBB1.Checked = true;
  SelectEntry(u"S=0 A=5 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  f().Button8Click();

  EXPECT_TRUE(f().RBB1.Checked());
  EXPECT_FALSE(f().RBB2.Checked());
  EXPECT_FALSE(f().CBB1.Checked);
  EXPECT_EQ(f().EditB1.Text, u"5");
  EXPECT_EQ(f().EditB7.Text, u"0");
  EXPECT_EQ(f().EditB8.Text, u"360");
}

// An entry and the state of the arc page expected after loading it; start and end are the texts of
// EditB7 and EditB8.
struct LoadCase {
  std::u16string entry;
  bool axisRadii;
  std::u16string radius, flatness, inner, start, end;
  bool fromAxisAngle;
};

class LoadEntryTest : public ParameterPagesTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadEntryTest, CutsTheEntryAtTheFirstOccurrenceOfEachKey) {
  const LoadCase& c = GetParam();
  // Both switches start opposite to the expected result, so a load that left them untouched would
  // fail.
  f().RBB2.SetChecked(!c.axisRadii);
  f().CBB1.Checked = !c.fromAxisAngle;
  SelectEntry(c.entry);
  f().Button8Click();

  EXPECT_EQ(f().RBB2.Checked(), c.axisRadii);
  EXPECT_EQ(f().RBB1.Checked(), !c.axisRadii);
  EXPECT_EQ(f().EditB1.Text, c.radius);
  EXPECT_EQ(f().EditB2.Text, c.flatness);
  EXPECT_EQ(f().EditB6.Text, c.inner);
  EXPECT_EQ(f().EditB7.Text, c.start);
  EXPECT_EQ(f().EditB8.Text, c.end);
  EXPECT_EQ(f().CBB1.Checked, c.fromAxisAngle);
}

// In the last case S=1 is found first, which leaves only B=2 to search: A and H stand before it
// and come out empty, while B still gives 2. In the third case -1 and 2 both count as set, so a
// flag need not be exactly 1.
INSTANTIATE_TEST_SUITE_P(
    Entries, LoadEntryTest,
    testing::Values(
        // Values go in as text, unchanged; the end angle is the rest of the entry.
        LoadCase{u"S=0 A=abc B= 5 C=1 D=1 E=0 J=0 F=50 G=0 H=90 H=1 ", false, u"abc", u" 5", u"50",
                 u"0", u"90 H=1 ", false},
        // A flag that is no number selects the flatness mode and leaves the box unchecked.
        LoadCase{u"S=x A=1 B=2 C=3 D=4 E=5 J=y F=6 G=7 H=8", false, u"1", u"2", u"6", u"7", u"8",
                 false},
        LoadCase{u"S=-1 A=1 B=2 C=3 D=4 E=5 J=2 F=6 G=7 H=8", true, u"1", u"2", u"6", u"7", u"8",
                 true},
        // Missing keys read as empty values.
        LoadCase{u"S=1 A=25 F=6 H=270", true, u"25", u"", u"6", u"", u"270", false},
        LoadCase{u"", false, u"", u"", u"", u"", u"", false},
        // Keys out of order: each key is looked for after the previous value.
        LoadCase{u"H=9 A=1 S=1 B=2", true, u"", u"2", u"", u"", u"", false}));

TEST_F(ParameterPagesTest, WithoutASelectionLoadAndDeleteDoNothing) {
  // The first round runs on an empty list, the second on the same form with two entries but none
  // selected.
  for (bool withEntries : {false, true}) {
    if (withEntries) {
      // Its values differ from the pages' opening ones, so falling back to the first entry would
      // show in the checks below.
      f().ListBox2.Add(u"S=1 A=1 B=2 C=3 D=4 E=5 J=1 F=6 G=7 H=8");
      f().ListBox2.Add(kFullCircleDesign);
    }
    f().Button7Click();
    f().Button8Click();
    f().Button9Click();

    EXPECT_EQ(f().ListBox2.Count(), withEntries ? 2 : 0);
    EXPECT_TRUE(f().RBA1.Checked());
    EXPECT_TRUE(f().RBB1.Checked());
    EXPECT_FALSE(f().CBA1.Checked);
    EXPECT_EQ(f().EditA1.Text, u"100");
    EXPECT_EQ(f().EditB1.Text, u"100");
    EXPECT_EQ(f().EditB8.Text, u"360");
  }
}

TEST_F(ParameterPagesTest, DeleteAsksAndRemovesOnlyTheSelectedEntryOnYes) {
  // The three entries differ only in A, which tells which one was removed.
  f().ListBox2.Add(u"S=0 A=1 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  f().ListBox2.Add(u"S=0 A=2 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  f().ListBox2.Add(u"S=0 A=3 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  Select(0);
  view.Answer = false;
  f().Button9Click();
  EXPECT_EQ(f().ListBox2.Count(), 3);
  view.Answer = true;
  // Nothing is selected again after the refusal, so answering no must also keep the selection.
  f().Button9Click();

  ASSERT_EQ(f().ListBox2.Count(), 2);
  // The vector holds the same question twice, once for each click, and quotes the entry in full.
  EXPECT_EQ(view.Questions,
            std::vector<std::u16string>(
                2, u"「S=0 A=1 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360」を削除しますか？"));
  EXPECT_EQ(f().ListBox2.Items()[0], u"S=0 A=2 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  EXPECT_EQ(f().ListBox2.Items()[1], u"S=0 A=3 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
}

TEST_F(ParameterPagesTest, LoadingFillsADisabledPageAndLeavesItDisabled) {
  // Kind 2 by the dialog: the full-circle group is disabled.
  Start({u"2", u"6"}).FormShow();
  // A precondition: on an enabled group the checks after the load would prove nothing.
  ASSERT_FALSE(f().GroupBoxA.Enabled);
  SelectEntry(u"S=0 A=42 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360");
  f().Button7Click();

  EXPECT_EQ(f().EditA1.Text, u"42");
  EXPECT_FALSE(f().GroupBoxA.Enabled);
  EXPECT_EQ(f().GroupBoxA.Color, kColorSilver);
  // Filling the full-circle page must not change which page is in front.
  EXPECT_EQ(f().PageControl1.ActivePage, Page::TabSheet3);
}

}  // namespace
