#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Form1.h"
#include "exchange/scratch_folder.h"

namespace {

// Stands in for the system colour dialog: remembers the colour it was
// started from and answers as scripted.
class ColorDialogScript final : public FormView {
 public:
  bool ConfirmColor = false;
  int32_t Chosen = 0;
  int32_t StartedFrom = -1;
  int Runs = 0;

  void ShowModal(TForm1&) override {}
  bool ChooseColor(int32_t& color) override {
    ++Runs;
    StartedFrom = color;
    if (ConfirmColor) color = Chosen;
    return ConfirmColor;
  }
  void Close() override {}
  // The delete question: its answer, and the questions asked.
  bool Answer = true;
  std::vector<std::u16string> Questions;
  bool Confirm(const std::u16string& question) override {
    Questions.push_back(question);
    return Answer;
  }
};

// A settings-mode form with its pages filled, as the dialog opens.
class PenPageTest : public testing::Test {
 protected:
  PenPageTest() : form(view, {}, (folder / "Tavik.exe").u16string()) { form.FormShow(); }

  void Select(int index) { form.ListBox1.SetItemIndex(index); }
  void AddEntries(std::initializer_list<const char16_t*> entries) {
    for (const char16_t* entry : entries) form.ListBox1.Add(entry);
  }

  ScratchFolder folder;
  ColorDialogScript view;
  TForm1 form;
};

struct RegisterCase {
  int colorIndex;
  bool freeColor;
  int32_t fontColor;
  std::u16string width;
  std::u16string entry;  // empty: nothing registered, a tip at the width box
};

class PenRegisterTest : public PenPageTest, public testing::WithParamInterface<RegisterCase> {};

TEST_P(PenRegisterTest, AppendsTheEntryOfTheCurrentPen) {
  const RegisterCase& c = GetParam();
  AddEntries({u"C=1 F=0 S=0 W="});
  form.ComboBox1.SetItemIndex(c.colorIndex);
  form.CheckBox1.Checked = c.freeColor;
  form.SpeedButton1.FontColor = c.fontColor;
  form.ComboBox2.Text = c.width;

  form.Button3Click();

  EXPECT_EQ(form.ListBox1.Items()[0], u"C=1 F=0 S=0 W=");
  if (c.entry.empty()) {
    EXPECT_EQ(form.ListBox1.Count(), 1);
    EXPECT_TRUE(form.Tip.AtWidthBox);
    EXPECT_TRUE(form.Tip.Focus);
    EXPECT_EQ(form.Tip.Text, form.WidthTipText());
    EXPECT_EQ(form.PageControl1.ActivePage, Page::TabSheet1);
    return;
  }
  ASSERT_EQ(form.ListBox1.Count(), 2);
  EXPECT_EQ(form.ListBox1.Items()[1], c.entry);
  EXPECT_FALSE(form.Tip.AtWidthBox);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, PenRegisterTest,
    testing::Values(RegisterCase{3, false, 0, u"25", u"C=3 F=0 S=0 W=25"},
                    // An empty width box ends the entry in " W=".
                    RegisterCase{0, false, 0, u"", u"C=0 F=0 S=0 W="},
                    // No colour selected.
                    RegisterCase{-1, false, 0x123456, u"10", u"C=-1 F=0 S=1193046 W=10"},
                    // The width as OK would send it.
                    RegisterCase{265, true, 0xFFFFFF, u"025", u"C=265 F=1 S=16777215 W=25"},
                    RegisterCase{1, false, 0, u"0", u"C=1 F=0 S=0 W=0"},
                    // A width OK could not use is not registered.
                    RegisterCase{12, true, 255, u"0.5", u""},
                    RegisterCase{265, true, 0xFFFFFF, u" 2 W=5 ", u""},
                    RegisterCase{1, false, 0, u"-1", u""},
                    RegisterCase{1, false, 0, u"99999999999", u""}));

struct RecallCase {
  std::u16string entry;
  int colorIndex;
  bool freeColor;
  int32_t fontColor;
  std::u16string width;
};

class PenRecallTest : public PenPageTest, public testing::WithParamInterface<RecallCase> {};

TEST_P(PenRecallTest, PutsTheSelectedEntryIntoTheControls) {
  const RecallCase& c = GetParam();
  AddEntries({u"C=5 F=1 S=99 W=7"});
  form.ListBox1.Add(c.entry);
  // Controls that differ from every expected value.
  form.ComboBox1.SetItemIndex(7);
  form.CheckBox1.Checked = !c.freeColor;
  form.SpeedButton1.FontColor = 4242;
  form.ComboBox2.Text = u"old";
  Select(1);

  form.ListBox1Click();

  EXPECT_EQ(form.ComboBox1.ItemIndex(), c.colorIndex);
  EXPECT_EQ(form.CheckBox1.Checked, c.freeColor);
  EXPECT_EQ(form.SpeedButton1.FontColor, c.fontColor);
  EXPECT_EQ(form.ComboBox2.Text, c.width);
  EXPECT_EQ(form.ListBox1.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PenRecallTest,
    testing::Values(
        // SXF colour 3, the free colour pure red, a width that is no integer.
        RecallCase{u"C=12 F=1 S=255 W=0.5", 12, true, 255, u"0.5"},
        RecallCase{u"C=0 F=0 S=0 W=", 0, false, 0, u""},
        RecallCase{u"C=3 F=0 S=0 W=25", 3, false, 0, u"25"},
        // Everything after " W=" is the width, spaces and keys included.
        RecallCase{u"C=1 F=0 S=0 W= 2 W=5 ", 1, false, 0, u" 2 W=5 "},
        // Any non-zero flag checks the box; values that are no number read as 0.
        RecallCase{u"C=x F=-2 S=abc W=", 0, true, 0, u""},
        // An index outside the colour list selects nothing.
        RecallCase{u"C=266 F=0 S=0 W=", -1, false, 0, u""},
        RecallCase{u"C=-1 F=0 S=0 W=", -1, false, 0, u""},
        // Entries that lack keys read the missing values as empty.
        RecallCase{u"C=3 S=255 W=25", 3, false, 255, u"25"},
        RecallCase{u"C=4 F=1", 4, true, 0, u""}, RecallCase{u"", 0, false, 0, u""},
        // Keys out of order: each key is looked for after the previous value.
        RecallCase{u"W=25 S=255 F=1 C=3", 3, false, 0, u""}));

TEST_F(PenPageTest, ARecalledPenGivesOkTheRegisteredPen) {
  form.ComboBox1.SetItemIndex(12);
  form.CheckBox1.Checked = true;
  form.SpeedButton1.FontColor = 0x00FF00;
  form.ComboBox2.Text = u"35";
  form.Button3Click();
  form.ComboBox1.SetItemIndex(2);
  form.CheckBox1.Checked = false;
  form.SpeedButton1.FontColor = 0;
  form.ComboBox2.Text.clear();

  Select(0);
  form.ListBox1Click();
  form.Button1Click();

  EXPECT_EQ(form.col, 12);
  EXPECT_EQ(form.sc1, 1);
  EXPECT_EQ(form.sc2, 0x00FF00);
  EXPECT_EQ(form.wid, 35);
}

TEST_F(PenPageTest, WithoutASelectionRecallAndDeleteDoNothing) {
  for (bool withEntries : {false, true}) {
    if (withEntries) AddEntries({u"C=1 F=1 S=5 W=9", u"C=2 F=0 S=0 W="});
    form.ComboBox1.SetItemIndex(7);
    form.ComboBox2.Text = u"15";

    form.ListBox1Click();
    form.Button4Click();

    EXPECT_EQ(form.ListBox1.Count(), withEntries ? 2 : 0);
    EXPECT_EQ(form.ComboBox1.ItemIndex(), 7);
    EXPECT_FALSE(form.CheckBox1.Checked);
    EXPECT_EQ(form.SpeedButton1.FontColor, 0);
    EXPECT_EQ(form.ComboBox2.Text, u"15");
  }
}

TEST_F(PenPageTest, DeleteAsksAndRemovesOnlyTheSelectedEntryOnYes) {
  AddEntries({u"C=1 F=0 S=0 W=", u"C=2 F=0 S=0 W=", u"C=3 F=0 S=0 W="});
  Select(1);

  view.Answer = false;
  form.Button4Click();
  EXPECT_EQ(form.ListBox1.Count(), 3);
  EXPECT_EQ(form.ListBox1.ItemIndex(), 1);

  view.Answer = true;
  form.Button4Click();
  ASSERT_EQ(form.ListBox1.Count(), 2);
  EXPECT_EQ(form.ListBox1.Items()[0], u"C=1 F=0 S=0 W=");
  EXPECT_EQ(form.ListBox1.Items()[1], u"C=3 F=0 S=0 W=");
  EXPECT_EQ(view.Questions,
            std::vector<std::u16string>(2, u"「C=2 F=0 S=0 W=」を削除しますか？"));
}

TEST_F(PenPageTest, WidthThatIsNoWholeNumberGetsATipOnLeavingTheBox) {
  const struct {
    const char16_t* width;
    const char16_t* tip;  // none: no tip
  } cases[] = {
      {u"", nullptr},
      {u"25", nullptr},
      {u"0.5", u"線幅には 0 以上の整数を入力してください"},
      {u"abc", u"線幅には 0 以上の整数を入力してください"},
      {u"1,500", u"線幅には桁区切りの「,」を付けずに入力してください"},
  };
  for (const auto& c : cases) {
    form.Tip = {};
    form.ComboBox2.Text = c.width;
    form.ComboBox2Exit();
    EXPECT_EQ(form.Tip.AtWidthBox, c.tip != nullptr);
    if (c.tip) {
      EXPECT_EQ(form.Tip.Text, c.tip);
      EXPECT_FALSE(form.Tip.Focus);
    }
  }
}

TEST_F(PenPageTest, OkKeepsTheDialogOpenOnAWidthThatIsNoWholeNumber) {
  form.ComboBox2.Text = u"0.5";
  form.PageControl1.ActivePage = Page::TabSheet4;
  form.Button1Click();
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(form.Tip.AtWidthBox);
  EXPECT_TRUE(form.Tip.Focus);
  EXPECT_EQ(form.PageControl1.ActivePage, Page::TabSheet1);
  EXPECT_EQ(form.wid, -1);
  form.ComboBox2.Text = u"5";
  form.Button1Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_EQ(form.wid, 5);
}

TEST_F(PenPageTest, TheColourDialogStartsFromTheFreeColourAndOnlyAConfirmedChoiceCounts) {
  form.SpeedButton1.FontColor = 0x0000FF;
  view.Chosen = 0x00FF00;

  view.ConfirmColor = false;
  form.SpeedButton1Click();
  EXPECT_EQ(view.StartedFrom, 0x0000FF);
  EXPECT_EQ(form.SpeedButton1.FontColor, 0x0000FF);

  view.ConfirmColor = true;
  form.SpeedButton1Click();
  EXPECT_EQ(view.Runs, 2);
  EXPECT_EQ(form.SpeedButton1.FontColor, 0x00FF00);
  // Choosing a colour does not switch to the free colour.
  EXPECT_FALSE(form.CheckBox1.Checked);
}

}  // namespace
