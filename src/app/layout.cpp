/*
 * Holds the dialog as one table of rows and answers questions about it: where each control lies at
 * a given dpi, which ones the keyboard reaches and what colours lie behind them. A row names its
 * parent and carries a pointer to the form's member, so live state such as captions, checks and
 * Enabled is read from the form passed in, while the table itself never changes. Rows are known by
 * their index, and the order matters: a parent must come before its children, because placement
 * and the tab walk read the parent's result first. Placement docks in design pixels, then moves
 * the pages, then scales.
 */
#include "app/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

using enum TAlign;

// Places are those of the form designer; pages are 428 x 159 within the
// page control.
const LayoutRow kRows[] = {
    {"Panel1", &TForm1::Panel1, nullptr, 0, 0, 438, 214, kStyleNone, Client},
    {"PageControl1", &TForm1::PageControl1, "Panel1", 1, 1, 436, 190, kStyleNone, Top},

    {"TabSheet1", &TForm1::TabSheet1, "PageControl1", 4, 27, 428, 159},
    {"Label1", &TForm1::Label1, "TabSheet1", 8, 12, 30, 16},
    {"ComboBox1", &TForm1::ComboBox1, "TabSheet1", 48, 8, 137, 24, kDropDownList},
    {"CheckBox1", &TForm1::CheckBox1, "TabSheet1", 48, 36, 65, 17},
    {"SpeedButton1", &TForm1::SpeedButton1, "TabSheet1", 112, 32, 72, 24, kStyleNone, None,
     &TForm1::SpeedButton1Click},
    {"Label3", &TForm1::Label3, "TabSheet1", 8, 60, 30, 16},
    {"ComboBox2", &TForm1::ComboBox2, "TabSheet1", 48, 56, 137, 24},
    {"Button3", &TForm1::Button3, "TabSheet1", 48, 80, 65, 28, kStyleNone, None,
     &TForm1::Button3Click},
    {"Button4", &TForm1::Button4, "TabSheet1", 120, 80, 65, 28, kStyleNone, None,
     &TForm1::Button4Click},
    {"ListBox1", &TForm1::ListBox1, "TabSheet1", 192, 8, 233, 148, kStyleNone, None,
     &TForm1::ListBox1Click},

    {"TabSheet2", &TForm1::TabSheet2, "PageControl1", 4, 27, 428, 159},
    {"GroupBoxA", &TForm1::GroupBoxA, "TabSheet2", 0, 0, 428, 159, kStyleNone, Client},
    // The radio buttons lie on the upper edges of the group boxes as their
    // titles, so they come first and stay above them; side by side, so that
    // the arrow keys move between them.
    {"RBA1", &TForm1::RBA1, "GroupBoxA", 16, 3, 97, 17},
    {"RBA2", &TForm1::RBA2, "GroupBoxA", 232, 4, 97, 17},
    {"GroupBox1", &TForm1::GroupBox1, "GroupBoxA", 8, 8, 202, 70},
    {"Label2", &TForm1::Label2, "GroupBox1", 8, 18, 0, 0},
    {"EditA1", &TForm1::EditA1, "GroupBox1", 56, 16, 73, 24},
    {"Label4", &TForm1::Label4, "GroupBox1", 136, 22, 0, 0},
    {"Label5", &TForm1::Label5, "GroupBox1", 8, 42, 0, 0},
    {"EditA2", &TForm1::EditA2, "GroupBox1", 56, 40, 73, 24},
    {"Label6", &TForm1::Label6, "GroupBox1", 136, 46, 0, 0},
    {"GroupBox2", &TForm1::GroupBox2, "GroupBoxA", 224, 9, 201, 70},
    {"Label7", &TForm1::Label7, "GroupBox2", 8, 18, 0, 0},
    {"EditA3", &TForm1::EditA3, "GroupBox2", 56, 16, 73, 24},
    {"Label8", &TForm1::Label8, "GroupBox2", 136, 22, 0, 0},
    {"Label9", &TForm1::Label9, "GroupBox2", 8, 42, 0, 0},
    {"EditA4", &TForm1::EditA4, "GroupBox2", 56, 40, 73, 24},
    {"Label10", &TForm1::Label10, "GroupBox2", 136, 46, 0, 0},
    {"Label11", &TForm1::Label11, "GroupBoxA", 4, 80, 0, 0},
    {"EditA5", &TForm1::EditA5, "GroupBoxA", 64, 76, 73, 24},
    {"Label12", &TForm1::Label12, "GroupBoxA", 144, 80, 0, 0},
    {"CBA1", &TForm1::CBA1, "GroupBoxA", 160, 80, 121, 17},
    {"Label30", &TForm1::Label30, "GroupBoxA", 192, 104, 0, 0},
    {"EditA6", &TForm1::EditA6, "GroupBoxA", 280, 100, 73, 24},
    {"Label31", &TForm1::Label31, "GroupBoxA", 360, 106, 0, 0},
    {"Button5", &TForm1::Button5, "GroupBoxA", 352, 130, 73, 26, kStyleNone, None,
     &TForm1::Button5Click},

    {"TabSheet3", &TForm1::TabSheet3, "PageControl1", 4, 27, 428, 159},
    {"GroupBoxB", &TForm1::GroupBoxB, "TabSheet3", 0, 0, 428, 159, kStyleNone, Client},
    {"RBB1", &TForm1::RBB1, "GroupBoxB", 16, 3, 97, 17},
    {"RBB2", &TForm1::RBB2, "GroupBoxB", 232, 4, 97, 17},
    {"GroupBox3", &TForm1::GroupBox3, "GroupBoxB", 8, 8, 202, 68},
    {"Label13", &TForm1::Label13, "GroupBox3", 8, 18, 0, 0},
    {"EditB1", &TForm1::EditB1, "GroupBox3", 56, 16, 73, 24},
    {"Label14", &TForm1::Label14, "GroupBox3", 136, 22, 0, 0},
    {"Label15", &TForm1::Label15, "GroupBox3", 8, 42, 0, 0},
    {"EditB2", &TForm1::EditB2, "GroupBox3", 56, 40, 73, 24},
    {"Label16", &TForm1::Label16, "GroupBox3", 136, 46, 0, 0},
    {"GroupBox4", &TForm1::GroupBox4, "GroupBoxB", 224, 9, 201, 68},
    {"Label17", &TForm1::Label17, "GroupBox4", 8, 18, 0, 0},
    {"EditB3", &TForm1::EditB3, "GroupBox4", 56, 16, 73, 24},
    {"Label18", &TForm1::Label18, "GroupBox4", 136, 22, 0, 0},
    {"Label19", &TForm1::Label19, "GroupBox4", 8, 42, 0, 0},
    {"EditB4", &TForm1::EditB4, "GroupBox4", 56, 40, 73, 24},
    {"Label20", &TForm1::Label20, "GroupBox4", 136, 46, 0, 0},
    {"Label21", &TForm1::Label21, "GroupBoxB", 4, 80, 0, 0},
    {"EditB5", &TForm1::EditB5, "GroupBoxB", 64, 76, 73, 24},
    {"Label22", &TForm1::Label22, "GroupBoxB", 144, 80, 0, 0},
    {"Label23", &TForm1::Label23, "GroupBoxB", 4, 104, 0, 0},
    {"EditB7", &TForm1::EditB7, "GroupBoxB", 64, 100, 73, 24},
    {"Label24", &TForm1::Label24, "GroupBoxB", 144, 104, 0, 0},
    {"Label25", &TForm1::Label25, "GroupBoxB", 4, 128, 0, 0},
    {"EditB8", &TForm1::EditB8, "GroupBoxB", 64, 124, 73, 24},
    {"Label26", &TForm1::Label26, "GroupBoxB", 144, 128, 0, 0},
    {"CBB1", &TForm1::CBB1, "GroupBoxB", 160, 80, 121, 17},
    {"Label28", &TForm1::Label28, "GroupBoxB", 192, 104, 0, 0},
    {"EditB6", &TForm1::EditB6, "GroupBoxB", 280, 100, 73, 24},
    {"Label29", &TForm1::Label29, "GroupBoxB", 360, 106, 0, 0},
    {"Button6", &TForm1::Button6, "GroupBoxB", 352, 130, 73, 26, kStyleNone, None,
     &TForm1::Button6Click},

    {"TabSheet4", &TForm1::TabSheet4, "PageControl1", 4, 27, 428, 159},
    {"ListBox2", &TForm1::ListBox2, "TabSheet4", 0, 0, 297, 156},
    {"Button7", &TForm1::Button7, "TabSheet4", 303, 0, 122, 33, kStyleNone, None,
     &TForm1::Button7Click},
    {"Button8", &TForm1::Button8, "TabSheet4", 303, 39, 121, 33, kStyleNone, None,
     &TForm1::Button8Click},
    {"Button9", &TForm1::Button9, "TabSheet4", 303, 120, 122, 36, kStyleNone, None,
     &TForm1::Button9Click},

    {"LabelM", &TForm1::LabelM, "Panel1", 1, 197, 436, 16, kCentred, Bottom},

    {"Panel2", &TForm1::Panel2, nullptr, 0, 214, 438, 41, kStyleNone, Bottom},
    {"Button1", &TForm1::Button1, "Panel2", 4, 4, 85, 35, kDefaultButton, None,
     &TForm1::Button1Click},
    {"Button2", &TForm1::Button2, "Panel2", 100, 4, 130, 35, kCancelButton, None,
     &TForm1::Button2Click},
};

// Lets CaptionOf choose at compile time, so a control type without a Caption member yields an
// empty text instead of failing to compile.
template <typename T>
concept HasCaption = requires(const T& t) {
  t.Caption;
};

}  // namespace

// The span views the static table, so it stays valid for the whole run, and its indices are the
// row numbers that the other functions take and return.
std::span<const LayoutRow> FormLayout() { return kRows; }

// A null name gives -1 just as an unknown one does. The rows at the top of the tree have a null
// parent, so -1 also serves as the mark of the form itself.
int RowIndex(const char* name) {
  if (!name) return -1;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (std::strcmp(kRows[i].Name, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

int RowIndex(EditField edit) {
  for (size_t i = 0; i < std::size(kRows); ++i) {
    // The field is wrapped in a ControlState first, so the comparison matches both the kind of
    // member and the member itself.
    if (kRows[i].State == ControlState(edit)) return static_cast<int>(i);
  }
  return -1;
}

int ParentIndex(const LayoutRow& row) { return RowIndex(row.Parent); }

std::u16string CaptionOf(const TForm1& form, const LayoutRow& row) {
  // The visitor gets the member pointer with its exact type, so each branch compiles only for the
  // types it fits.
  return std::visit(
      [&form](auto member) -> std::u16string {
        using T = std::remove_cvref_t<decltype(form.*member)>;
        // What the user typed or chose stands in for a caption in edits and combo boxes, so they
        // are tested before the general case.
        if constexpr (std::is_same_v<T, TEdit> || std::is_same_v<T, TComboBox>) {
          return (form.*member).Text;
        } else if constexpr (HasCaption<T>) {
          return (form.*member).Caption;
        } else {
          return {};
        }
      },
      row.State);
}

// The loop stops one short of the end, so a lone "&" in last place marks nothing. "A&&B&c" skips
// the doubled pair and gives 'C'. Only a to z are raised to capitals; any other character comes
// back as it is, and 0 means that there is no mnemonic.
char16_t MnemonicOf(const std::u16string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    const char16_t c = caption[i + 1];
    if (c == u'&') {  // "&&" is a plain ampersand
      ++i;
      continue;
    }
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  }
  return 0;
}

int Scaled(int pixels, int dpi) {
  // Rounded half away from zero, the same for negative places.
  const int64_t scaled = static_cast<int64_t>(pixels) * dpi;
  // Half the divisor is added before an integer division that cuts towards zero, which is why a
  // negative value is negated first and again afterwards. With a design dpi of 96, 3 pixels at 144
  // dpi give (432 + 48) / 96 = 5, and -3 gives -5. The product is taken in 64 bits so that it
  // cannot overflow.
  const int64_t half = kDesignDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                      : -((-scaled + half) / kDesignDpi));
}

// The preview strip widens the form beyond the designed width but leaves its height alone.
Size FormClientSize(int dpi) {
  return {Scaled(kFormClientWidth + kPreviewStripWidth, dpi), Scaled(kFormClientHeight, dpi)};
}

// The edges are scaled, not the width and height, so the place rounds the same way as the controls
// in Placement do.
Rect PreviewPlace(int dpi) {
  return {Scaled(kPreviewLeft, dpi), Scaled(kPreviewTop, dpi),
          Scaled(kPreviewLeft + kPreviewWidth, dpi), Scaled(kPreviewTop + kPreviewHeight, dpi)};
}

// A dpi of 0 or less counts as unknown: the monitor's value comes first, then the screen's, then
// the design's.
int ChosenDpi(int monitorDpi, int screenDpi) {
  if (monitorDpi > 0) return monitorDpi;
  return screenDpi > 0 ? screenDpi : kDesignDpi;
}

// Reaches a wanted size when what is given and what is measured differ, such as by a frame. If 400
// is wanted, 400 was given and 384 is measured, the next size given is 416. It stops at the first
// match or after `corrections` tries, and the last size given is not measured again.
void FitByMeasure(Size start, Size wanted, int corrections, const std::function<Size()>& measure,
                  const std::function<void(Size)>& give) {
  for (int i = 0; i < corrections; ++i) {
    const Size got = measure();
    if (got == wanted) return;
    // The correction builds on the size given last, not on the measured one, so the differences
    // add up over the rounds.
    start = {start.Width + wanted.Width - got.Width, start.Height + wanted.Height - got.Height};
    give(start);
  }
}

// Clamping to about 16.7 million either way leaves ample room in 32 bits for adding a window's
// size to the point later.
Point WithinReach(int32_t left, int32_t top) {
  constexpr int32_t kFar = 1 << 24;  // beyond any screen
  return {std::clamp(left, -kFar, kFar), std::clamp(top, -kFar, kFar)};
}

// The upper limit is raised to at least the lower one, since std::clamp needs them in order. A
// frame larger than the work area therefore sits at its left or top edge and runs over on the far
// side. In an area from 0 to 1000, a frame 300 wide asked to stand at 900 moves to 700.
Point IntoWorkArea(Point at, Size frame, const Rect& work) {
  return {std::clamp(at.X, work.Left, std::max(work.Left, work.Right - frame.Width)),
          std::clamp(at.Y, work.Top, std::max(work.Top, work.Bottom - frame.Height))};
}

// The host is the row whose window holds this one. A tab sheet is hosted by the parent of its page
// control, as a sibling of that control; for any other row the host is the parent.
int HostIndex(const LayoutRow& row) {
  const int parent = ParentIndex(row);
  if (ControlKindOf(row) == ControlKind::TabSheet && parent >= 0) return ParentIndex(kRows[parent]);
  return parent;
}

namespace {

// The design place of every row within its parent, docked.
std::vector<Rect> DesignPlaces() {
  // One pass over the table is enough because parents come first: places[parent] is already filled
  // when a child asks for its area.
  const size_t n = std::size(kRows);
  std::vector<Rect> places(n);
  // The room for docked children, in the parent's own coordinates. A panel loses its bevel on all
  // four sides. Rows without docking do not pass through here and keep the table's coordinates.
  const auto area = [&places](int parent) -> Rect {
    if (parent < 0) return {0, 0, kFormClientWidth, kFormClientHeight};
    Rect inside{0, 0, places[parent].Width(), places[parent].Height()};
    if (ControlKindOf(kRows[parent]) == ControlKind::Panel) {
      inside = {kPanelBevel, kPanelBevel, inside.Right - kPanelBevel, inside.Bottom - kPanelBevel};
    }
    return inside;
  };
  for (size_t i = 0; i < n; ++i) {
    const LayoutRow& row = kRows[i];
    const int parent = ParentIndex(row);
    if (row.Align == TAlign::None) {
      places[i] = {row.Left, row.Top, row.Left + row.Width, row.Top + row.Height};
      continue;
    }
    // Top and bottom strips in their order; the client takes what all of
    // its parent's strips leave.
    Rect free = area(parent);
    for (size_t j = 0; j < n; ++j) {
      const LayoutRow& sibling = kRows[j];
      if (j == i || ParentIndex(sibling) != parent) continue;
      // A strip gives way only to the strips before it, otherwise two strips on one edge would
      // push each other inwards. A client has to see the later ones too: Panel1 is the first row,
      // yet it must leave the 41 pixels of Panel2 near the end of the table.
      if (j > i && row.Align != TAlign::Client) break;
      if (sibling.Align == TAlign::Top) free.Top += sibling.Height;
      if (sibling.Align == TAlign::Bottom) free.Bottom -= sibling.Height;
    }
    switch (row.Align) {
      case TAlign::Top:
        places[i] = {free.Left, free.Top, free.Right, free.Top + row.Height};
        break;
      case TAlign::Bottom:
        places[i] = {free.Left, free.Bottom - row.Height, free.Right, free.Bottom};
        break;
      // The client takes the whole remaining area, so its Left, Top, Width and Height in the table
      // have no effect here.
      default:
        places[i] = free;
        break;
    }
  }
  return places;
}

}  // namespace

// Gives each row's rectangle in pixels at `dpi`, relative to its host and not always to its
// parent.
std::vector<Rect> Placement(const TForm1& form, int dpi, const CaptionMeasure& measure) {
  std::vector<Rect> places = DesignPlaces();
  for (size_t i = 0; i < places.size(); ++i) {
    Rect& p = places[i];
    // A page lies in the page control's parent, at the same place.
    if (HostIndex(kRows[i]) != ParentIndex(kRows[i])) {
      // The move happens in design pixels, before scaling, so the offset and the page are rounded
      // once as a sum. With the page control at 1, 1, a page at 4, 27 comes to 5, 28. The control
      // is no page itself, so its own place is not moved in this pass.
      const Rect& control = places[ParentIndex(kRows[i])];
      p = {p.Left + control.Left, p.Top + control.Top, p.Right + control.Left,
           p.Bottom + control.Top};
    }
  }
  for (size_t i = 0; i < places.size(); ++i) {
    Rect& p = places[i];
    // A width of 0 in the table marks a label that is sized by its text. Only its corner is
    // scaled; the measured size is added as it is, so `measure` must answer in pixels for this
    // dpi.
    if (kRows[i].Width == 0 && ControlKindOf(kRows[i]) == ControlKind::Label) {
      const Size size = measure(CaptionOf(form, kRows[i]));
      p = {Scaled(p.Left, dpi), Scaled(p.Top, dpi), 0, 0};
      p.Right = p.Left + size.Width;
      p.Bottom = p.Top + size.Height;
    } else {
      // Scaling the edges keeps neighbours that share an edge flush at every dpi, though a width
      // may then differ by a pixel from the scaled width.
      p = {Scaled(p.Left, dpi), Scaled(p.Top, dpi), Scaled(p.Right, dpi), Scaled(p.Bottom, dpi)};
    }
  }
  return places;
}

bool OverlapsByDesign(size_t a, size_t b) {
  // After the swap `a` is the earlier row, so each pair below needs testing in table order only.
  if (a > b) std::swap(a, b);
  const ControlKind first = ControlKindOf(kRows[a]), second = ControlKindOf(kRows[b]);
  const auto named = [&](const char* x, const char* y) {
    return std::strcmp(kRows[a].Name, x) == 0 && std::strcmp(kRows[b].Name, y) == 0;
  };
  // The two named pairs overlap slightly in the design: GroupBox1 ends at 8 + 70 = 78 while EditA5
  // starts at 76, and CheckBox1 ends at 48 + 65 = 113 while SpeedButton1 starts at 112. Renaming
  // one of these rows means changing its name here too.
  return (first == ControlKind::RadioButton && second == ControlKind::GroupBox) ||
         (second == ControlKind::TabSheet &&
          (first == ControlKind::TabSheet || first == ControlKind::PageControl)) ||
         named("GroupBox1", "EditA5") || named("CheckBox1", "SpeedButton1");
}

// Expects the result of Placement, where the page control and its pages share one host, so a plain
// difference gives the page's place within the control. TabSheet1 stands for all the pages, which
// have equal places in the table.
Rect PagesWithinTabs(const std::vector<Rect>& places) {
  const Rect& tabs = places[static_cast<size_t>(RowIndex("PageControl1"))];
  const Rect& page = places[static_cast<size_t>(RowIndex("TabSheet1"))];
  return {page.Left - tabs.Left, page.Top - tabs.Top, page.Right - tabs.Left,
          page.Bottom - tabs.Top};
}

// Numbers the pages by counting the tab sheets before the row: TabSheet3 has two before it and is
// page 2. IsOpen compares this number with the active page, so the sheets must stand in the order
// of the Page values. Any other row gives -1.
int PageOf(size_t row) {
  if (row >= std::size(kRows) || ControlKindOf(kRows[row]) != ControlKind::TabSheet) return -1;
  int page = 0;
  for (size_t j = 0; j < row; ++j) page += ControlKindOf(kRows[j]) == ControlKind::TabSheet;
  return page;
}

namespace {

// The row must be a radio button, because std::get throws for any other kind; the callers test the
// kind first.
const TRadioButton& RadioOf(const TForm1& form, size_t row) {
  return form.*std::get<TRadioButton TForm1::*>(kRows[row].State);
}

}  // namespace

// Judges the kind of control and the radio checks only. Whether the row is enabled or on the shown
// page is tested separately in TabOrder.
bool IsTabStop(const TForm1& form, size_t row) {
  switch (ControlKindOf(kRows[row])) {
    case ControlKind::PageControl:
    case ControlKind::Edit:
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
      return true;
    case ControlKind::RadioButton: {
      // Tab enters a radio group at its checked button. An unchecked one is a stop only while none
      // with the same parent is checked, so that the group can still be reached.
      if (RadioOf(form, row).Checked()) return true;
      const int parent = ParentIndex(kRows[row]);
      for (size_t j = 0; j < std::size(kRows); ++j) {
        if (ControlKindOf(kRows[j]) == ControlKind::RadioButton &&
            ParentIndex(kRows[j]) == parent &&
            RadioOf(form, j).Checked()) {
          return false;
        }
      }
      return true;
    }
    default:  // labels, containers, and the flat button, which takes no focus
      return false;
  }
}

namespace {

// Control types without an Enabled member cannot be switched off themselves, and IsEnabled treats
// them as enabled.
template <typename T>
concept CanBeDisabled = requires(const T& t) { t.Enabled; };

}  // namespace

bool IsEnabled(const TForm1& form, size_t row) {
  // The walk starts at the row and climbs to the form, so one disabled ancestor is enough: with
  // GroupBox1 disabled, EditA1 counts as disabled although its own flag may be set.
  for (int r = static_cast<int>(row); r >= 0; r = ParentIndex(kRows[r])) {
    const bool enabled = std::visit(
        [&form](auto member) {
          if constexpr (CanBeDisabled<std::remove_cvref_t<decltype(form.*member)>>) {
            return (form.*member).Enabled;
          } else {
            return true;
          }
        },
        kRows[r].State);
    if (!enabled) return false;
  }
  return true;
}

// Consecutive radio buttons with one parent form a group. RBA1 follows GroupBoxA and starts one,
// RBA2 joins it, and GroupBox1 after them starts the next and so ends theirs. A row put between
// the two buttons would split the group.
bool StartsGroup(size_t row) {
  if (row == 0 || ControlKindOf(kRows[row]) != ControlKind::RadioButton) return true;
  const LayoutRow& before = kRows[row - 1];
  return ControlKindOf(before) != ControlKind::RadioButton ||
         ParentIndex(before) != ParentIndex(kRows[row]);
}

namespace {

// Whether the dialog manager walks into a row's window: a page only while it
// is shown, a group box only while it is enabled.
bool IsOpen(const TForm1& form, size_t row) {
  // Looks at the row's own window only; TabOrder adds the state of the hosts around it.
  switch (ControlKindOf(kRows[row])) {
    case ControlKind::TabSheet:
      return PageOf(row) == static_cast<int>(form.PageControl1.ActivePage);
    case ControlKind::GroupBox:
      return (form.*std::get<TGroupBox TForm1::*>(kRows[row].State)).Enabled;
    default:
      return true;
  }
}

}  // namespace

std::vector<int> TabOrder(const TForm1& form) {
  // Windows are created in the order of the table, each in its host, so the
  // dialog manager visits them depth first in table order, skipping what
  // lies in a closed window.
  std::vector<bool> open(std::size(kRows));
  // The flat scan equals the depth-first walk only because the table lists the contents of each
  // host directly after it.
  std::vector<int> order;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const int host = HostIndex(kRows[i]);
    // The host's entry already covers everything above it, so a closed page or group shuts out all
    // that it holds. Hosts come before their contents, so open[host] is settled by now.
    open[i] = (host < 0 || open[host]) && IsOpen(form, i);
    if (open[i] && IsTabStop(form, i) && IsEnabled(form, i)) order.push_back(static_cast<int>(i));
  }
  return order;
}

int MnemonicRow(const TForm1& form, char16_t key) {
  // Wrapping the key as "&" and the key lets MnemonicOf fold its case as it does for captions. The
  // key '&' itself reads as a plain ampersand and gives 0, so it finds nothing.
  const char16_t wanted = MnemonicOf({u'&', key});
  if (!wanted) return -1;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    const ControlKind kind = ControlKindOf(kRows[i]);
    // The first match in table order wins. Neither the enabled state nor the shown page is looked
    // at, so the answer may be a button that the user cannot reach at the moment.
    if ((kind == ControlKind::TabSheet || kind == ControlKind::Button) &&
        MnemonicOf(CaptionOf(form, kRows[i])) == wanted) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int32_t BackgroundOf(const TForm1& form, int row) {
  // Climbs from the row itself to the nearest surface with a colour of its own; kinds that have
  // none let the parent's show through.
  for (; row >= 0; row = ParentIndex(kRows[row])) {
    switch (ControlKindOf(kRows[row])) {
      case ControlKind::Panel:
        return kColorMoneyGreen;
      case ControlKind::TabSheet:
        return kColorPageFace;
      case ControlKind::GroupBox: {
        const int32_t color = (form.*std::get<TGroupBox TForm1::*>(kRows[row].State)).Color;
        // A group box set to kColorOfPage passes the question on, so a box within a box may end at
        // the outer one's colour or at the page's.
        if (color != kColorOfPage) return color;
        break;
      }
      default:
        break;
    }
  }
  return kColorMoneyGreen;  // the form
}

int32_t FillOf(const TForm1& form, int row) {
  // Only disabled edits get a fill of their own. A row of -1 skips the test and gets the form's
  // colour from BackgroundOf.
  if (row >= 0 && ControlKindOf(kRows[row]) == ControlKind::Edit && !IsEnabled(form, row)) {
    return kColorDisabledEdit;
  }
  return BackgroundOf(form, row);
}

namespace {

// The relative luminance of an sRGB colour, red in the low byte.
double Luminance(int32_t color) {
  // Undoes the sRGB curve for one channel, since the weights below apply to linear light. They add
  // up to 1, so black gives 0 and white gives 1.
  const auto channel = [color](int shift) {
    const double c = ((color >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
}

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. The ratio runs
// from 1 for equal luminance to 1.05 / 0.05 = 21 for black and white.
double ContrastRatio(int32_t a, int32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int32_t DisabledTextColor(int32_t background) {
  // The lightest grey darker than the background that stands out enough;
  // black where none does.
  for (int g = 0xFF; g > 0; --g) {
    // The same byte fills all three channels, 0x80 giving 0x808080, so the result is a neutral
    // grey.
    const int32_t grey = g | g << 8 | g << 16;
    // The luminance test is needed besides the ratio, which is the same in both directions: on a
    // dark background a light grey would pass it as well.
    if (Luminance(grey) < Luminance(background) && ContrastRatio(grey, background) >= kDisabledContrast) {
      return grey;
    }
  }
  return 0;
}
