// How the dialog shows what the form decided: a disabled control's grey, the
// width a tip wraps at, and how far a list scrolls sideways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/layout.h"
#include "app/window_model.h"
#include "form_fixture.h"

namespace {

TEST(ContrastTest, ByRelativeLuminance) {
  EXPECT_DOUBLE_EQ(ContrastRatio(0x000000, 0xFFFFFF), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(0xFFFFFF, 0x000000), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(kColorSilver, kColorSilver), 1.0);
  // The system's grey for disabled text on the silver of a disabled group,
  // and the greys the dialog showed there.
  EXPECT_NEAR(ContrastRatio(0x808080, kColorSilver), 2.17, 0.01);
  EXPECT_LT(ContrastRatio(0xBDBDBD, kColorSilver), 1.1);
  EXPECT_LT(ContrastRatio(0xAEAEAE, kColorSilver), 1.3);
  // Green weighs most, blue least.
  EXPECT_GT(ContrastRatio(0x000000, 0x00FF00), ContrastRatio(0x000000, 0x0000FF));
  EXPECT_GT(ContrastRatio(0x000000, 0x0000FF), ContrastRatio(0x000000, 0xFF0000));
}

// On every fill a disabled control is drawn on, its grey reads (at least
// 3:1), and it is the lightest grey that does, so it is no black of an
// enabled control's text.
TEST(DisabledTextColorTest, TheLightestGreyThatReads) {
  for (const int32_t fill :
       {kColorSilver, kColorWhite, kColorMoneyGreen, int32_t{0xF0F0F0}, int32_t{0xD4D0C8}}) {
    SCOPED_TRACE(fill);
    const int32_t grey = DisabledTextColor(fill);
    const int g = grey & 0xFF;
    EXPECT_EQ(grey, g | g << 8 | g << 16);
    EXPECT_GE(ContrastRatio(grey, fill), kDisabledContrast);
    EXPECT_GE(kDisabledContrast, 3.0);
    const int32_t lighter = (g + 1) | (g + 1) << 8 | (g + 1) << 16;
    EXPECT_LT(ContrastRatio(lighter, fill), kDisabledContrast);
    EXPECT_GT(g, 0x40);
  }
  EXPECT_EQ(DisabledTextColor(kColorSilver), 0x5F5F5F);
  // Nothing lighter reads on black: black, as for an enabled control.
  EXPECT_EQ(DisabledTextColor(0x000000), 0);
}

// Every control with text or a mark that the page of the other kind
// disables is drawn so by the window; containers and lists keep the
// system's look.
TEST(DisabledTextColorTest, EveryTextControlOfAPageIsDrawnDisabledByTheWindow) {
  const auto rows = FormLayout();
  for (size_t i = 0; i < rows.size(); ++i) {
    const ControlKind kind = ControlKindOf(rows[i]);
    const bool text = kind == ControlKind::Label || kind == ControlKind::Edit ||
                      kind == ControlKind::Button || kind == ControlKind::CheckBox ||
                      kind == ControlKind::RadioButton;
    EXPECT_EQ(TraitsOf(i).DrawnDisabled, text) << rows[i].Name;
  }
}

struct WrapCase {
  int text, room, dpi, wrap;
};

const WrapCase kWrapCases[] = {
    // One line where it fits: the text's width and two pixels to spare.
    {250, 1000, 96, 252},
    {450, 1000, 96, 452},  // the longest tip, wider than the old 300
    {450, 1000, 192, 454},
    // Two even lines where it does not; no line left with a character.
    {1000, 1000, 96, 552},
    {700, 500, 96, 387},
    {1, 1, 96, 3},
};

TEST(TipWrapWidthTest, OneLineWhereItFitsElseEvenLines) {
  for (const WrapCase& c : kWrapCases) {
    const int wrap = TipWrapWidth(c.text, c.room, c.dpi);
    EXPECT_EQ(wrap, c.wrap) << c.text << " in " << c.room << " at " << c.dpi;
    if (c.text <= std::min(c.room, Scaled(kTipMaxWidth, c.dpi)) - Scaled(2, c.dpi)) {
      EXPECT_GT(wrap, c.text);
    } else {
      // The last line is at least half as long as the others.
      const int lines = (c.text + wrap - 1) / wrap;
      EXPECT_GE(c.text - (lines - 1) * wrap, wrap / 2) << c.text;
    }
  }
}

TEST(ListExtentTest, TheLongestItemAndTheMargins) {
  const CaptionMeasure measure = [](const std::u16string& item) {
    return Size{static_cast<int>(item.size()) * 7, 13};
  };
  const std::vector<std::u16string> items = {
      u"S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360", u"C=3 F=0 S=0 W=25", u""};
  EXPECT_EQ(ListExtent(items, measure, 96), 50 * 7 + 6);
  EXPECT_EQ(ListExtent(items, measure, 192), 50 * 7 + 12);
  EXPECT_EQ(ListExtent({}, measure, 96), 0);
}

// Both lists scroll sideways; nothing else does.
TEST_F(FormTest, BothListsAreMadeToScrollSideways) {
  TForm1& f = Start({});
  f.FormShow();
  const auto rows = FormLayout();
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(MakingOf(f, i).ScrollsSideways, ControlKindOf(rows[i]) == ControlKind::ListBox)
        << rows[i].Name;
  }
}

}  // namespace
