// The dialog as laid out: one row per control, in tab order, with the place
// the window gives it. Each row points at the control's state in TForm1; the
// type of that state is the control's kind, and the state holds its caption
// or text. The window builds the real controls from this table and nothing
// else, so the layout can be checked without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/Form1.h"

using ControlState = std::variant<TPanel TForm1::*, TPageControl TForm1::*, TTabSheet TForm1::*,
                                   TGroupBox TForm1::*, TLabel TForm1::*, TEdit TForm1::*,
                                   TButton TForm1::*, TCheckBox TForm1::*, TRadioButton TForm1::*,
                                   TComboBox TForm1::*, TListBox TForm1::*, TSpeedButton TForm1::*>;

// In the order of the alternatives of ControlState.
enum class ControlKind {
  Panel,
  PageControl,
  TabSheet,
  GroupBox,
  Label,
  Edit,
  Button,
  CheckBox,
  RadioButton,
  ComboBox,
  ListBox,
  SpeedButton,
};

// How a control takes its place from its parent, as in the form designer:
// the top or bottom strip of the parent's height given, or what is left.
enum class TAlign { None, Top, Bottom, Client };

enum LayoutStyle : unsigned {
  kStyleNone = 0,
  kDefaultButton = 1u << 0,  // pressed by Enter
  kCancelButton = 1u << 1,   // pressed by Escape
  kDropDownList = 1u << 2,   // a combo box that only chooses from its items
  kCentred = 1u << 3,        // a label whose text is centred
};

struct LayoutRow {
  const char* Name;
  ControlState State;
  const char* Parent;  // nullptr for the form itself
  // The place within the parent, in pixels. A label of width 0 takes the
  // size of its caption; aligned controls and pages take theirs from the
  // parent, these numbers being their design place.
  int Left, Top, Width, Height;
  unsigned Style = kStyleNone;
  TAlign Align = TAlign::None;
  void (TForm1::*Click)() = nullptr;  // the handler of a click or selection change
};

// The form's client area as the controls are docked in it. The form is
// wider by the preview strip to its right (FormClientSize).
inline constexpr int kFormClientWidth = 438;
inline constexpr int kFormClientHeight = 255;
// The strip beside the page control that holds the preview pane: the pane
// stands as high as the page control, the form's colour around it.
inline constexpr int kPreviewStripWidth = 185;
inline constexpr int kPreviewLeft = 440;
inline constexpr int kPreviewTop = 1;
inline constexpr int kPreviewWidth = 180;
inline constexpr int kPreviewHeight = 190;
// Panels have a raised bevel of this width, inside which their children lie.
inline constexpr int kPanelBevel = 1;
// The character height of every font (Tahoma; the free-colour button's
// ＭＳ ゴシック), in design pixels.
inline constexpr int kFontHeight = 13;
// The places above are design pixels, which are the pixels of a screen of
// this many dots per inch; at any other DPI every place, size and font
// height is scaled by DPI / 96.
inline constexpr int kDesignDpi = 96;

std::span<const LayoutRow> FormLayout();

inline ControlKind ControlKindOf(const LayoutRow& row) {
  return static_cast<ControlKind>(row.State.index());
}

// Index of the row named `name`, or -1.
int RowIndex(const char* name);
// Index of the row of one of the form's edits, or -1.
int RowIndex(EditField edit);
// Index of the row of `row`'s parent, or -1 for the form.
int ParentIndex(const LayoutRow& row);

// The caption (or text) the control shows; empty for kinds without one.
std::u16string CaptionOf(const TForm1& form, const LayoutRow& row);
// The letter after the single '&' of a caption, upper-cased; 0 for none.
char16_t MnemonicOf(const std::u16string& caption);

// Design pixels at `dpi`, rounded to the nearest pixel.
int Scaled(int pixels, int dpi);

struct Size {
  int Width = 0, Height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The client area at `dpi`: the docked controls' and the preview strip.
Size FormClientSize(int dpi);
// The preview pane's place in the form's client area at `dpi`, its edges
// scaled as the controls' are.
Rect PreviewPlace(int dpi);

// The DPI the form is laid out at: its monitor's where the system can tell
// it (0 where it cannot, as before Windows 10), else the screen's, else the
// design DPI.
int ChosenDpi(int monitorDpi, int screenDpi);

// Sizes something whose measured result is its given size and what the
// system adds around it (a window's frame, a combo box's border), which is
// not known beforehand and may change with the first correction: measures,
// and while the result is not `wanted`, gives `start` corrected by what it
// came out short or over, at most `corrections` times.
void FitByMeasure(Size start, Size wanted, int corrections, const std::function<Size()>& measure,
                  const std::function<void(Size)>& give);

struct Point {
  int X = 0, Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A stored form position (screen pixels, from the settings file, any 32-bit
// value) brought within reach of every screen, so that sums with a size stay
// in range.
Point WithinReach(int32_t left, int32_t top);
// Where a form of size `frame` stored at `at` is shown, given the work area
// of the screen nearest to it: where it was stored while the whole form lies
// in the area, else moved into it as little as needed; a form larger than
// the area keeps its upper left corner in it.
Point IntoWorkArea(Point at, Size frame, const Rect& work);

// The row of the window a control is created in: its parent's, except that a
// page lies beside its page control, over the area the tabs frame, so that
// the dialog manager walks from the tabs into the page shown and on. -1 for
// the form.
int HostIndex(const LayoutRow& row);

// The size of a caption in the form's font at the DPI being laid out.
using CaptionMeasure = std::function<Size(const std::u16string& caption)>;

// Every row's place within its host window at `dpi`, as the form designer
// docks them: the top and bottom strips of a parent in their order, then
// what they leave for its client. The edges are scaled, not the sizes, so
// that controls that touch or keep apart at 96 DPI do so at every DPI. A
// label of width 0 takes the measured size of its caption.
std::vector<Rect> Placement(const TForm1& form, int dpi, const CaptionMeasure& measure);

// The pages' area within the page control's window, in that window's
// pixels, given every row's place (as Placement gives them): the tab control
// keeps only its tabs and its frame around this area, so that the page shown
// through it takes the mouse. The pages share one place.
Rect PagesWithinTabs(const std::vector<Rect>& places);

// Whether two rows of one host overlap by design: a radio button lies on
// its group box's upper edge as its title, the pages share one place within
// the tabs' frame, and two overlaps of the form as designed are kept (the
// tilt's edit reaches 2 pixels into the group above it, the free-colour
// button 1 pixel into the check box beside it).
bool OverlapsByDesign(size_t a, size_t b);

// The page number of a TabSheet row (0 for the first page), or -1.
int PageOf(size_t row);

// Whether the control of a row is a tab stop: the controls that take input,
// and of the radio buttons of one parent only the checked one, or all of
// them while none is checked.
bool IsTabStop(const TForm1& form, size_t row);
// Whether the control of a row is enabled: neither the form took it out of
// use nor does it lie in a disabled group box. A control that is not is drawn
// disabled, and neither mouse nor keyboard reaches it.
bool IsEnabled(const TForm1& form, size_t row);
// Whether a row begins a group for the arrow keys: every control does but a
// radio button that follows one of the same parent, so that the arrows move
// between the radio buttons of one parent and nowhere else.
bool StartsGroup(size_t row);
// The rows that Tab reaches, in order from the first: the tab stops of the
// page shown, outside any disabled group box.
std::vector<int> TabOrder(const TForm1& form);

// The row whose caption has `key` as its accelerator letter (either case), or
// -1: a page's tab, or a button.
int MnemonicRow(const TForm1& form, char16_t key);

// A colour that stands for the system's face colour, which pages take.
inline constexpr int32_t kColorPageFace = -2;
// The colour a row's control is drawn on: panels money green, pages the
// face colour, a group box its own colour or else that of what it lies on,
// every other control the colour of its parent; -1 is the form.
int32_t BackgroundOf(const TForm1& form, int row);
// A disabled edit is filled silver, also in a group that is not, so that it
// shows nothing can be typed there.
inline constexpr int32_t kColorDisabledEdit = kColorSilver;
// The colour a row's control fills its own background with: a disabled edit
// kColorDisabledEdit, every other control the colour it is drawn on.
int32_t FillOf(const TForm1& form, int row);

// The contrast of two colours (RGB), from 1 for the same colour to 21 for
// black on white, by their relative luminance as WCAG reckons it.
double ContrastRatio(int32_t a, int32_t b);
// A disabled control is drawn in a grey that stands out from what it is
// drawn on by at least this much, so that it can be read, while it is the
// lightest such grey, so that it does not look enabled.
inline constexpr double kDisabledContrast = 3.5;
int32_t DisabledTextColor(int32_t background);
