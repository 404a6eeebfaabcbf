// The numbers the window model gives by Windows' names (ids, styles,
// notifications, list messages, key messages, keys, character sets) are
// those of Windows' own headers. Checked where the headers are at hand, when
// the Windows tree compiles the tests; the native tree tests the model by
// these names alone.
#ifdef _WIN32
#include <windows.h>

#include <commctrl.h>

#include "app/window_model.h"

namespace {

static_assert(kIdOk == IDOK && kIdCancel == IDCANCEL);

static_assert(kWsChild == WS_CHILD && kWsVisible == WS_VISIBLE && kWsDisabled == WS_DISABLED &&
              kWsClipSiblings == WS_CLIPSIBLINGS &&
              kWsVScroll == WS_VSCROLL && kWsGroup == WS_GROUP && kWsTabStop == WS_TABSTOP &&
              kWsExControlParent == WS_EX_CONTROLPARENT && kWsExClientEdge == WS_EX_CLIENTEDGE);
static_assert(kSsCenter == SS_CENTER && kSsNoPrefix == SS_NOPREFIX &&
              kEsAutoHScroll == ES_AUTOHSCROLL && kBsPushButton == BS_PUSHBUTTON &&
              kBsDefPushButton == BS_DEFPUSHBUTTON && kBsAutoCheckBox == BS_AUTOCHECKBOX &&
              kBsAutoRadioButton == BS_AUTORADIOBUTTON && kBsOwnerDraw == BS_OWNERDRAW);
static_assert(kCbsDropDown == CBS_DROPDOWN && kCbsDropDownList == CBS_DROPDOWNLIST &&
              kCbsAutoHScroll == CBS_AUTOHSCROLL && kLbsNotify == LBS_NOTIFY &&
              kLbsNoIntegralHeight == LBS_NOINTEGRALHEIGHT);

static_assert(kNoticeClicked == BN_CLICKED && kNoticeSelectionChanged == LBN_SELCHANGE &&
              kNoticeComboTyped == CBN_EDITCHANGE && kNoticeEditTyped == EN_CHANGE &&
              kNoticeEditLeft == EN_KILLFOCUS &&
              kNoticeTabChosen == static_cast<int>(TCN_SELCHANGE));

constexpr bool Same(const ListMessages& m, UINT reset, UINT add, UINT getTop, UINT setTop,
                    UINT getSelection, UINT setSelection) {
  return m.Reset == reset && m.Add == add && m.GetTop == getTop && m.SetTop == setTop &&
         m.GetSelection == getSelection && m.SetSelection == setSelection;
}
static_assert(Same(kListBoxMessages, LB_RESETCONTENT, LB_ADDSTRING, LB_GETTOPINDEX, LB_SETTOPINDEX,
                   LB_GETCURSEL, LB_SETCURSEL));
static_assert(Same(kComboBoxMessages, CB_RESETCONTENT, CB_ADDSTRING, CB_GETTOPINDEX,
                   CB_SETTOPINDEX, CB_GETCURSEL, CB_SETCURSEL));

static_assert(kKeyTab == VK_TAB && kKeyDown == VK_DOWN && kKeyF4 == VK_F4);
static_assert(KeyMessage::KeyDown == KeyMessage{WM_KEYDOWN} &&
              KeyMessage::Char == KeyMessage{WM_CHAR} &&
              KeyMessage::AltKeyDown == KeyMessage{WM_SYSKEYDOWN} &&
              KeyMessage::AltChar == KeyMessage{WM_SYSCHAR});

static_assert(kFonts[0].Charset == DEFAULT_CHARSET && kFonts[1].Charset == SHIFTJIS_CHARSET);

}  // namespace
#endif
