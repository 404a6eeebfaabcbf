/*
 * Turns the window model's terms into Win32 numbers and back, with no window touched and no state
 * kept. On the way out, WindowStyleOf gives the class and styles a control is made with and
 * ControlId gives its id. On the way in, RowOfControlId finds the row a WM_COMMAND speaks of,
 * NoticeOf names its code and KeyStrokeOf names a key message. Ids are worked out from the layout
 * table, so a row's place there and its style flags decide them.
 */
#include "app/win32/windows_numbers.h"

#include <commctrl.h>

#include <iterator>

namespace dialog {

// The flags are tested before the row is used, so OK is IDOK wherever it stands in the layout; row
// 7 with neither flag gets 107. `row` is not checked and must lie within FormLayout().
int ControlId(size_t row) {
  const unsigned style = FormLayout()[row].Style;
  if (style & kDefaultButton) return IDOK;
  if (style & kCancelButton) return IDCANCEL;
  return kFirstControlId + static_cast<int>(row);
}

// Asks ControlId for each row instead of subtracting kFirstControlId, since OK and Cancel lie
// outside that run of numbers.
int RowOfControlId(int id) {
  const size_t rows = FormLayout().size();
  for (size_t i = 0; i < rows; ++i) {
    if (ControlId(i) == id) return static_cast<int>(i);
  }
  return -1;
}

WindowStyle WindowStyleOf(ControlKind kind, const ControlMaking& making) {
  // Each ControlKind's class and the styles that make it behave as its kind,
  // in its order.
  constexpr WindowStyle kKinds[] = {
      {kFormClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},                           // Panel
      {WC_TABCONTROLW, WS_CLIPSIBLINGS, 0},                                          // PageControl
      {kFormClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},                           // TabSheet
      {kFormClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT},                           // GroupBox
      {WC_STATICW, SS_NOPREFIX, 0},                                                  // Label
      {WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},                                 // Edit
      {WC_BUTTONW, BS_PUSHBUTTON, 0},                                                // Button
      {WC_BUTTONW, BS_AUTOCHECKBOX, 0},                                              // CheckBox
      {WC_BUTTONW, BS_AUTORADIOBUTTON, 0},                                           // RadioButton
      {WC_COMBOBOXW, WS_VSCROLL, 0},                                                 // ComboBox
      {WC_LISTBOXW, WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE},  // ListBox
      {WC_BUTTONW, BS_OWNERDRAW, 0},                                                 // SpeedButton
  };
  // Catches a kind added without its line in the table, as long as SpeedButton stays the last
  // kind; it can't catch two lines in the wrong order.
  static_assert(std::size(kKinds) == static_cast<size_t>(ControlKind::SpeedButton) + 1);
  WindowStyle style = kKinds[static_cast<size_t>(kind)];
  style.Style |= WS_CHILD;
  if (making.Visible) style.Style |= WS_VISIBLE;
  if (!making.Enabled) style.Style |= WS_DISABLED;
  if (making.TabStop) style.Style |= WS_TABSTOP;
  if (making.StartsGroup) style.Style |= WS_GROUP;
  // The low style bits mean something else in each class: SS_CENTER and BS_DEFPUSHBUTTON are both
  // 1. So Centred belongs to labels and DefaultButton to push buttons.
  if (making.Centred) style.Style |= SS_CENTER;
  if (making.DefaultButton) style.Style |= BS_DEFPUSHBUTTON;
  if (making.ScrollsSideways) style.Style |= WS_HSCROLL;
  if (kind == ControlKind::ComboBox) {
    // One or the other, never both: CBS_DROPDOWNLIST (3) already contains the bit of CBS_DROPDOWN
    // (2).
    style.Style |= making.Editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
  }
  return style;
}

// The tables are static, so the pointer stays good and nobody frees it. Their entries follow the
// order of ListMessages' fields.
const ListMessages* ListMessagesOf(ControlKind kind) {
  static constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_GETTOPINDEX,
                                         LB_SETTOPINDEX,  LB_GETCURSEL, LB_SETCURSEL};
  static constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_GETTOPINDEX,
                                          CB_SETTOPINDEX,  CB_GETCURSEL, CB_SETCURSEL};
  switch (kind) {
    case ControlKind::ListBox:
      return &kListBox;
    case ControlKind::ComboBox:
      return &kComboBox;
    default:
      return nullptr;
  }
}

// The kind is asked first because the codes overlap: 4 is CBN_KILLFOCUS from a combo box but
// LBN_SETFOCUS from a list box.
std::optional<Notice> NoticeOf(ControlKind kind, int code) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::SpeedButton:
      if (code == BN_CLICKED) return Notice::Clicked;
      break;
    case ControlKind::ListBox:
      if (code == LBN_SELCHANGE) return Notice::SelectionChanged;
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) return Notice::SelectionChanged;
      if (code == CBN_EDITCHANGE) return Notice::Typed;
      if (code == CBN_KILLFOCUS) return Notice::FocusLeft;
      break;
    case ControlKind::Edit:
      if (code == EN_CHANGE) return Notice::Typed;
      if (code == EN_KILLFOCUS) return Notice::FocusLeft;
      break;
    case ControlKind::PageControl:
      // TCN_SELCHANGE is an unsigned constant that wraps below zero; the cast makes it the same
      // negative int that OnMessage passes for a WM_NOTIFY code.
      if (code == static_cast<int>(TCN_SELCHANGE)) return Notice::TabChosen;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// wParam is a virtual key in the key-down messages but a character in the others, so only the
// field that fits is filled: 0x28 is VK_DOWN in one and "(" in the other.
KeyStroke KeyStrokeOf(UINT message, WPARAM wParam) {
  const auto key = [wParam] {
    switch (wParam) {
      case VK_TAB:
        return NamedKey::Tab;
      case VK_DOWN:
        return NamedKey::Down;
      case VK_F4:
        return NamedKey::F4;
      default:
        return NamedKey::Other;
    }
  };
  const auto character = static_cast<char16_t>(wParam);
  switch (message) {
    case WM_KEYDOWN:
      return {.Message = KeyMessage::KeyDown, .Key = key()};
    case WM_SYSKEYDOWN:
      return {.Message = KeyMessage::AltKeyDown, .Key = key()};
    case WM_CHAR:
      return {.Message = KeyMessage::Char, .Character = character};
    case WM_SYSCHAR:
      return {.Message = KeyMessage::AltChar, .Character = character};
    // Key releases, for one, come here, since PreTranslate hands over the whole range of key
    // messages.
    default:
      return {.Message = KeyMessage::Other};
  }
}

BYTE CharsetOf(FontCharset charset) {
  return charset == FontCharset::Japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
}

}  // namespace dialog
