// The dialog as laid out: one row per control, in tab order, with the place
// the window gives it. Each row points at the control's state in TForm1; the
// type of that state is the control's kind, and the state holds its caption
// or text. The window builds the real controls from this table and nothing
// else, so the layout can be checked without a window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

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

// The form's client area.
inline constexpr int kFormClientWidth = 438;
inline constexpr int kFormClientHeight = 255;
// Panels have a raised bevel of this width, inside which their children lie.
inline constexpr int kPanelBevel = 1;

std::span<const LayoutRow> FormLayout();

inline ControlKind KindOf(const LayoutRow& row) {
  return static_cast<ControlKind>(row.State.index());
}

// Index of the row named `name`, or -1.
int RowIndex(const char* name);
// Index of the row of `row`'s parent, or -1 for the form.
int ParentIndex(const LayoutRow& row);

// The caption (or text) the control shows; empty for kinds without one.
std::u16string CaptionOf(const TForm1& form, const LayoutRow& row);
// The letter after the single '&' of a caption, upper-cased; 0 for none.
char16_t MnemonicOf(const std::u16string& caption);
