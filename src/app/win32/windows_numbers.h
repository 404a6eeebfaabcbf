// What the window model says in its own terms, in Windows' numbers: the
// controls' ids, the window class and styles each control is made with, the
// messages that fill its list, its notifications, the key messages and keys
// the window answers, and the fonts' character sets.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

#include "app/layout.h"
#include "app/window_model.h"

namespace dialog {

// The window class of the form and of its containers.
inline constexpr wchar_t kFormClass[] = L"TavikForm";

// OK and Cancel carry the ids that the dialog manager sends for Enter and
// Escape (IDOK and IDCANCEL); every other control its row after
// kFirstControlId.
inline constexpr int kFirstControlId = 100;
int ControlId(size_t row);
// The row of the control with `id`, or -1.
int RowOfControlId(int id);

// The window class and styles a control is made with. Containers are of the
// form's own class and are control parents, which the dialog manager walks
// into.
struct WindowStyle {
  const wchar_t* Class;
  DWORD Style;
  DWORD ExStyle;
};
WindowStyle WindowStyleOf(ControlKind kind, const ControlMaking& making);

// The messages that fill a list box or the list of a combo box, keep it
// scrolled and read and set its selection (LB_RESETCONTENT, LB_ADDSTRING,
// LB_GETTOPINDEX, LB_SETTOPINDEX, LB_GETCURSEL, LB_SETCURSEL, or the CB_ ones
// of the same names).
struct ListMessages {
  UINT Reset, Add, GetTop, SetTop, GetSelection, SetSelection;
};
// Those of a list box or a combo box; nullptr for any other control.
const ListMessages* ListMessagesOf(ControlKind kind);

// A notification of a control of `kind`, the code of WM_COMMAND or of
// WM_NOTIFY, as the window model names it; none for the codes it does not
// name. The same code means different things from controls of different
// classes.
std::optional<Notice> NoticeOf(ControlKind kind, int code);

// A key message of the message loop, its key or character; the window adds
// the modifiers and the control the key is for.
KeyStroke KeyStrokeOf(UINT message, WPARAM wParam);

// The character set a font is made with.
BYTE CharsetOf(FontCharset charset);

}  // namespace dialog
