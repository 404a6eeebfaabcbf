// The pure rules of the dialog's window: where each control goes at every
// DPI, which controls Tab reaches in which order, the arrow keys' groups,
// the accelerator letters and the colours a control is drawn on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/layout.h"
#include "form_fixture.h"

namespace {

// A caption's size as a font of 13 px at 96 DPI would give it: full-width
// characters square, the others about half as wide.
CaptionMeasure MeasureAt(int dpi) {
  return [dpi](const std::u16string& caption) {
    int width = 0;
    for (char16_t c : caption) width += c >= 0x2000 ? 13 : 7;
    return Size{Scaled(width, dpi), Scaled(16, dpi)};
  };
}

class PlacementTest : public testing::Test {
 protected:
  Rect At(const char* name, int dpi = kDesignDpi) const {
    return Placement(form, dpi, MeasureAt(dpi))[RowIndex(name)];
  }
  std::vector<std::string> Names(const std::vector<int>& rows) const {
    std::vector<std::string> names;
    for (int row : rows) names.emplace_back(FormLayout()[row].Name);
    return names;
  }

  ScratchFolder folder;
  ScriptedView view;
  TForm1 form{view, {}, (folder / "Tavik.exe").u16string()};
};

TEST(ScaledTest, RoundsToTheNearestPixel) {
  const struct {
    int pixels, dpi, scaled;
  } cases[] = {
      {13, 96, 13},   {13, 120, 16},  {13, 144, 20},   {13, 192, 26},  {438, 144, 657},
      {255, 144, 383}, {255, 120, 319}, {0, 144, 0},    {-5, 144, -8},  {1, 48, 1},
      {255, 192, 510}, {438, 192, 876}, {41, 144, 62},  {3, 144, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Scaled(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
  }
  // The docked controls' 438 and the preview strip's 185.
  EXPECT_EQ(FormClientSize(96), (Size{623, 255}));
  EXPECT_EQ(FormClientSize(144), (Size{935, 383}));
  EXPECT_EQ(FormClientSize(192), (Size{1246, 510}));
}

// The monitor's DPI where the system tells it, else the screen's, else the
// design DPI, never a DPI of 0 or less.
TEST(ChosenDpiTest, TheMonitorsElseTheScreensElseTheDesignDpi) {
  const struct {
    int monitor, screen, chosen;
  } cases[] = {
      {144, 96, 144}, {96, 144, 96}, {0, 120, 120}, {0, 0, 96}, {-1, -5, 96}, {0, -96, 96},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChosenDpi(c.monitor, c.screen), c.chosen) << c.monitor << ", " << c.screen;
  }
}

// What is given is corrected by what the measure came out off, until it is
// as wanted or the corrections are spent; a thing that already measures as
// wanted is left alone.
TEST(FitByMeasureTest, CorrectsByWhatTheMeasureIsOff) {
  // How much the measure lies below the size given, before and after the
  // first size given (Wine's combo box adds a few pixels at its first
  // change).
  const struct {
    int before, after, corrections;
    std::vector<int> given;  // the heights given, in order
  } cases[] = {
      {0, 0, 4, {}},                // as wanted already
      {6, 6, 4, {36}},              // a fixed frame: one correction
      {-4, -4, 4, {26}},            // a measure over
      {6, 3, 4, {36, 33}},          // the first change adds more
      {6, 3, 1, {36}},              // corrections spent
      {6, 6, 0, {}},                // none allowed
  };
  for (const auto& c : cases) {
    std::vector<int> given;
    int height = 30;
    FitByMeasure(
        {100, height}, {100, 30}, c.corrections,
        [&] { return Size{100, height - (given.empty() ? c.before : c.after)}; },
        [&](Size size) {
          EXPECT_EQ(size.Width, 100);
          height = size.Height;
          given.push_back(size.Height);
        });
    EXPECT_EQ(given, c.given) << c.before << ", " << c.after << ", " << c.corrections;
  }
}

// Docked as the form designer docks them: Panel2 the bottom 41 pixels,
// Panel1 the rest, within Panel1's bevel the tabs on top and LabelM below.
TEST_F(PlacementTest, DocksTheFramesControlsAt96Dpi) {
  EXPECT_EQ(At("Panel1"), (Rect{0, 0, 438, 214}));
  EXPECT_EQ(At("Panel2"), (Rect{0, 214, 438, 255}));
  EXPECT_EQ(At("PageControl1"), (Rect{1, 1, 437, 191}));
  EXPECT_EQ(At("LabelM"), (Rect{1, 197, 437, 213}));
  EXPECT_EQ(At("Button1"), (Rect{4, 4, 89, 39}));
  EXPECT_EQ(At("Button2"), (Rect{100, 4, 230, 39}));
  // A page lies beside the tabs, in Panel1, where the tabs frame it.
  EXPECT_EQ(HostIndex(FormLayout()[RowIndex("TabSheet2")]), RowIndex("Panel1"));
  EXPECT_EQ(At("TabSheet2"), (Rect{5, 28, 433, 187}));
  EXPECT_EQ(At("GroupBoxA"), (Rect{0, 0, 428, 159}));
  EXPECT_EQ(At("SpeedButton1"), (Rect{112, 32, 184, 56}));
  // A label of width 0 takes its caption's size.
  EXPECT_EQ(At("Label4"), (Rect{136, 22, 136 + 2 * 13 + 2 * 7, 38}));
}

TEST_F(PlacementTest, ScalesEveryPlaceAndSizeByTheDpi) {
  for (const int dpi : {120, 144, 192}) {
    SCOPED_TRACE(dpi);
    EXPECT_EQ(At("Panel2", dpi), (Rect{0, Scaled(214, dpi), Scaled(438, dpi), Scaled(255, dpi)}));
    EXPECT_EQ(At("PageControl1", dpi),
              (Rect{Scaled(1, dpi), Scaled(1, dpi), Scaled(437, dpi), Scaled(191, dpi)}));
    EXPECT_EQ(At("EditA1", dpi),
              (Rect{Scaled(56, dpi), Scaled(16, dpi), Scaled(129, dpi), Scaled(40, dpi)}));
    EXPECT_EQ(At("SpeedButton1", dpi),
              (Rect{Scaled(112, dpi), Scaled(32, dpi), Scaled(184, dpi), Scaled(56, dpi)}));
    const Rect label = At("Label4", dpi);
    EXPECT_EQ(label.Left, Scaled(136, dpi));
    EXPECT_EQ(label.Width(), MeasureAt(dpi)(u"実寸mm").Width);
    // The sizes follow within a pixel of the scaled design sizes.
    const Rect button = At("Button2", dpi);
    EXPECT_NEAR(button.Width(), 130.0 * dpi / 96, 1.0);
    EXPECT_NEAR(button.Height(), 35.0 * dpi / 96, 1.0);
  }
}

// The tab control keeps its tabs above the pages and its frame around them;
// what it cuts away is exactly where every page stands, at every DPI.
TEST_F(PlacementTest, TheTabsLetThePagesShowThrough) {
  EXPECT_EQ(PagesWithinTabs(Placement(form, kDesignDpi, MeasureAt(kDesignDpi))),
            (Rect{4, 27, 432, 186}));
  for (const int dpi : {kDesignDpi, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const std::vector<Rect> places = Placement(form, dpi, MeasureAt(dpi));
    const Rect hole = PagesWithinTabs(places);
    const Rect tabs = At("PageControl1", dpi);
    for (const char* page : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"}) {
      const Rect p = At(page, dpi);
      EXPECT_EQ((Rect{p.Left - tabs.Left, p.Top - tabs.Top, p.Right - tabs.Left,
                      p.Bottom - tabs.Top}),
                hole)
          << page;
    }
    // The tabs' strip above, a frame on the other sides.
    EXPECT_GE(hole.Top, Scaled(20, dpi));
    EXPECT_GT(hole.Left, 0);
    EXPECT_LT(hole.Right, tabs.Width());
    EXPECT_LT(hole.Bottom, tabs.Height());
  }
}

// A stored position far off every screen is brought near first, so that no
// sum with the form's size overflows; a form on no screen is then moved into
// the nearest work area as little as needed.
TEST(PositionTest, AFormOnNoScreenIsMovedIntoTheWorkAreaAsLittleAsNeeded) {
  EXPECT_EQ(WithinReach(50, 50), (Point{50, 50}));
  EXPECT_EQ(WithinReach(-5000, 70000), (Point{-5000, 70000}));
  EXPECT_EQ(WithinReach(INT32_MAX, INT32_MIN), (Point{1 << 24, -(1 << 24)}));
  const Rect work{0, 0, 1024, 740};  // a task bar below
  const Size frame{444, 284};
  const struct {
    Point at, shown;
  } cases[] = {
      {{-5000, -5000}, {0, 0}},        // off the upper left
      {{5000, 100}, {580, 100}},       // off the right: its right edge on the area's
      {{100, 5000}, {100, 456}},       // below: its lower edge on the area's
      {{1 << 24, 1 << 24}, {580, 456}},
      {{-(1 << 24), 300}, {0, 300}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntoWorkArea(c.at, frame, work), c.shown) << c.at.X << ", " << c.at.Y;
  }
  // A form larger than the area keeps its upper left corner in it.
  EXPECT_EQ(IntoWorkArea({5000, 5000}, {1500, 900}, work), (Point{0, 0}));
  EXPECT_EQ(IntoWorkArea({-9, -9}, frame, {-1920, 0, 0, 1080}), (Point{-444, 0}));
}

// A form that reaches off the work area even by a pixel comes wholly onto
// it; one that fits stays where it was stored.
TEST(PositionTest, AFormPartlyOffTheWorkAreaComesWhollyOntoIt) {
  const Size frame{444, 284};
  const struct {
    Rect work;
    Point at, shown;
  } cases[] = {
      {{0, 0, 1024, 740}, {120, 80}, {120, 80}},
      {{0, 0, 1024, 740}, {580, 456}, {580, 456}},  // touching the area's lower right corner
      {{0, 0, 1024, 740}, {-1, 100}, {0, 100}},
      {{0, 0, 1024, 740}, {581, 100}, {580, 100}},
      {{0, 0, 1024, 740}, {600, 750}, {580, 456}},  // on the screen, but below the task bar
      {{0, 0, 1024, 740}, {100, -284}, {100, 0}},
      // Dragged to the lower right corner of a 1280 x 900 screen.
      {{0, 0, 1280, 900}, {1129, 820}, {836, 616}},
      {{0, 0, 1024, 768}, {900, 700}, {580, 484}},
      // A second screen to the left, its task bar on its left edge.
      {{-1860, 0, 0, 1080}, {-100, 900}, {-444, 796}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntoWorkArea(c.at, frame, c.work), c.shown) << c.at.X << ", " << c.at.Y;
  }
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// At every DPI each control lies inside its host, and no two controls of one
// host overlap but where the design lays them so.
TEST_F(PlacementTest, EveryControlInsideItsHostAndNoneOverlapping) {
  const auto rows = FormLayout();
  for (const int dpi : {96, 120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const std::vector<Rect> places = Placement(form, dpi, MeasureAt(dpi));
    const Size client = FormClientSize(dpi);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int host = HostIndex(rows[i]);
      const Rect area = host < 0 ? Rect{0, 0, client.Width, client.Height}
                                  : Rect{0, 0, places[host].Width(), places[host].Height()};
      const Rect& p = places[i];
      EXPECT_TRUE(p.Left >= area.Left && p.Top >= area.Top && p.Right <= area.Right &&
                  p.Bottom <= area.Bottom && p.Width() > 0 && p.Height() > 0)
          << rows[i].Name;
      for (size_t j = i + 1; j < rows.size(); ++j) {
        if (HostIndex(rows[j]) != host || !Overlap(p, places[j])) continue;
        EXPECT_TRUE(OverlapsByDesign(i, j))
            << rows[i].Name << " overlaps " << rows[j].Name;
      }
    }
    // The preview pane lies in the strip right of everything docked, as
    // high as the page control, inside the client area.
    const Rect pane = PreviewPlace(dpi);
    const Rect tabs0 = places[RowIndex("PageControl1")];
    EXPECT_EQ(pane.Top, tabs0.Top);
    EXPECT_EQ(pane.Bottom, tabs0.Bottom);
    EXPECT_TRUE(pane.Left > Scaled(kFormClientWidth, dpi) && pane.Right < client.Width);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (HostIndex(rows[i]) < 0) {
        EXPECT_LE(places[i].Right, Scaled(kFormClientWidth, dpi));
      }
    }
    // The pages lie within the tabs' frame.
    const Rect tabs = places[RowIndex("PageControl1")];
    const Rect page = places[RowIndex("TabSheet1")];
    EXPECT_TRUE(page.Left > tabs.Left && page.Top > tabs.Top && page.Right < tabs.Right &&
                page.Bottom < tabs.Bottom);
  }
}

// The dialog manager walks the windows depth first in the order they were
// made; the window makes them in table order, each in its host. For Tab to
// follow the table, every row must come after its host and before any row
// that lies outside that host.
TEST(TabOrderTest, TheTableListsEachHostsControlsTogether) {
  const auto rows = FormLayout();
  std::vector<int> open;  // the hosts whose controls are being listed
  for (size_t i = 0; i < rows.size(); ++i) {
    const int host = HostIndex(rows[i]);
    while (!open.empty() && open.back() != host) open.pop_back();
    ASSERT_TRUE(host < 0 || (!open.empty() && open.back() == host))
        << rows[i].Name << " is apart from the other controls of its host";
    open.push_back(static_cast<int>(i));
  }
}

TEST_F(PlacementTest, TabReachesTheInputsOfThePageShownInOrder) {
  const std::vector<std::string> frame = {"Button1", "Button2"};
  const auto with = [&frame](std::vector<std::string> names) {
    names.insert(names.end(), frame.begin(), frame.end());
    return names;
  };
  form.PageControl1.ActivePage = Page::TabSheet1;
  EXPECT_EQ(Names(TabOrder(form)), with({"PageControl1", "ComboBox1", "CheckBox1", "ComboBox2",
                                         "Button3", "Button4", "ListBox1"}));
  // The flat free-colour button takes no focus; of the radio buttons only
  // the checked one is a stop.
  form.PageControl1.ActivePage = Page::TabSheet2;
  EXPECT_EQ(Names(TabOrder(form)),
            with({"PageControl1", "RBA1", "EditA1", "EditA2", "EditA3", "EditA4", "EditA5",
                  "CBA1", "EditA6", "Button5"}));
  form.RBA2.SetChecked(true);
  EXPECT_EQ(Names(TabOrder(form))[1], "RBA2");
  // With none checked, each radio button is a stop.
  form.RBA2.SetChecked(false);
  EXPECT_EQ(Names(TabOrder(form))[1], "RBA1");
  EXPECT_EQ(Names(TabOrder(form))[2], "RBA2");
  // A disabled group box takes its controls out of the order.
  form.GroupBoxA.Enabled = false;
  EXPECT_EQ(Names(TabOrder(form)), with({"PageControl1"}));
  form.PageControl1.ActivePage = Page::TabSheet3;
  EXPECT_EQ(Names(TabOrder(form)),
            with({"PageControl1", "RBB1", "EditB1", "EditB2", "EditB3", "EditB4", "EditB5",
                  "EditB7", "EditB8", "CBB1", "EditB6", "Button6"}));
  form.PageControl1.ActivePage = Page::TabSheet4;
  EXPECT_EQ(Names(TabOrder(form)),
            with({"PageControl1", "ListBox2", "Button7", "Button8", "Button9"}));
}

// The arrow keys move within a group: the radio buttons of one parent, and
// every other control alone.
TEST(TabOrderTest, OnlyTheRadioButtonsOfOneParentShareAGroup) {
  const auto rows = FormLayout();
  std::vector<std::string> followers;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!StartsGroup(i)) followers.emplace_back(rows[i].Name);
  }
  EXPECT_EQ(followers, (std::vector<std::string>{"RBA2", "RBB2"}));
  EXPECT_EQ(RowIndex("RBA2"), RowIndex("RBA1") + 1);
  EXPECT_EQ(RowIndex("RBB2"), RowIndex("RBB1") + 1);
}

TEST_F(PlacementTest, AcceleratorLettersNameATabOrAButton) {
  const struct {
    char16_t key;
    const char* row;  // nullptr: no control
  } cases[] = {
      {u's', "TabSheet1"}, {u'S', "TabSheet1"}, {u'1', "TabSheet2"}, {u'2', "TabSheet3"},
      {u'l', "TabSheet4"}, {u'y', "Button1"},   {u'N', "Button2"},   {u'a', "Button7"},
      {u'b', "Button8"},   {u'd', "Button9"},   {u'x', nullptr},     {u'&', nullptr},
      {u'3', nullptr},     {u' ', nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MnemonicRow(form, c.key), c.row ? RowIndex(c.row) : -1)
        << static_cast<char>(c.key);
  }
}

TEST_F(PlacementTest, EachControlIsDrawnOnTheColourOfWhatItLiesOn) {
  const auto on = [this](const char* name) { return BackgroundOf(form, RowIndex(name)); };
  EXPECT_EQ(BackgroundOf(form, -1), kColorMoneyGreen);
  EXPECT_EQ(on("Panel1"), kColorMoneyGreen);
  EXPECT_EQ(on("Button1"), kColorMoneyGreen);
  EXPECT_EQ(on("LabelM"), kColorMoneyGreen);
  EXPECT_EQ(on("ComboBox1"), kColorPageFace);
  EXPECT_EQ(on("SpeedButton1"), kColorPageFace);
  // GroupBoxA is white at design, GroupBoxB takes its page's colour; the
  // inner group boxes take that of the group they lie in.
  EXPECT_EQ(on("GroupBoxA"), kColorWhite);
  EXPECT_EQ(on("EditA1"), kColorWhite);
  EXPECT_EQ(on("GroupBox1"), kColorWhite);
  EXPECT_EQ(on("Label11"), kColorWhite);
  EXPECT_EQ(on("GroupBox3"), kColorPageFace);
  EXPECT_EQ(on("Label13"), kColorPageFace);
  form.GroupBoxA.Color = kColorSilver;
  form.GroupBoxB.Color = kColorWhite;
  EXPECT_EQ(on("Label2"), kColorSilver);
  EXPECT_EQ(on("RBA1"), kColorSilver);
  EXPECT_EQ(on("Label13"), kColorWhite);
  EXPECT_EQ(on("ListBox2"), kColorPageFace);
}

// A disabled edit fills itself silver, also in a white group; everything
// else takes the colour of what it lies on.
TEST_F(PlacementTest, ADisabledEditIsFilledSilver) {
  form.EditA6.Enabled = false;  // in the white, enabled GroupBoxA
  form.GroupBoxB.Enabled = false;
  form.GroupBoxB.Color = kColorSilver;
  const struct {
    const char* row;  // nullptr: the form
    int32_t fill;
  } cases[] = {
      {nullptr, kColorMoneyGreen},    {"Button1", kColorMoneyGreen}, {"EditA1", kColorWhite},
      {"EditA6", kColorDisabledEdit}, {"Label30", kColorWhite},      {"Label13", kColorSilver},
      {"EditB1", kColorDisabledEdit}, {"GroupBoxB", kColorSilver},   {"ComboBox2", kColorPageFace},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FillOf(form, c.row ? RowIndex(c.row) : -1), c.fill) << (c.row ? c.row : "form");
  }
}

}  // namespace
