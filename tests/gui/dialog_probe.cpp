// Looks at the dialog of a running Tavik.exe from outside, as Windows lays
// it out: the client area is the form's 438 x 255 and the preview strip's
// 185 x 255 scaled by the DPI, the preview pane stands in that strip, every
// control lies inside the window it belongs to (its page, its group), no two
// controls overlap but where the design lays them so, and every caption
// fits its control in the control's own font.
//
// Each list box scrolls sideways as far as its longest row.
//
//   dialog_probe.exe DPI [NEW_DPI]
//   dialog_probe.exe tip
//
// With NEW_DPI it first tells the dialog that it moved to a monitor of that
// DPI, as Windows does, and checks the layout it makes again.
// Prints what it found and exits with the number of faults (2 when there is
// no dialog to look at).
//
// With "tip" it prints the size of the dialog's tip shown ("tip WIDTH
// HEIGHT") and on the next line its text in UTF-8, and exits with 1 when no
// tip is shown.
#include <windows.h>

#include <commctrl.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "app/layout.h"
#include "app/win32/windows_numbers.h"

namespace {

int faults = 0;

void Fault(const char* what, const char* name, const RECT& r) {
  std::printf("FAULT %s: %s at %ld,%ld-%ld,%ld\n", what, name, r.left, r.top, r.right, r.bottom);
  ++faults;
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM found) {
  const int row = dialog::RowOfControlId(GetDlgCtrlID(hwnd));
  if (row >= 0) (*reinterpret_cast<std::map<int, HWND>*>(found))[row] = hwnd;
  return TRUE;
}

// `hwnd`'s place in the client area of `host`.
RECT PlaceIn(HWND hwnd, HWND host) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The size of a caption in the form's font at `dpi` (a font handle is no use
// outside the process that made it), the accelerator's '&' left out.
SIZE TextSize(HWND hwnd, int dpi) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  std::wstring shown;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'&' && p[1] != L'&') continue;
    shown += *p;
  }
  HFONT font = CreateFontW(-Scaled(kFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, L"Tahoma");
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  DeleteObject(font);
  return {size.cx, metrics.tmHeight};
}

// The text of a list box's item, asked of the process that shows it.
std::wstring ItemText(HWND list, int item) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(item), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::wcslen(text.c_str()));
  return text;
}

// A list box scrolls sideways as far as its longest item, with a scroll bar
// where that lies beyond its width.
void CheckSidewaysScroll(HWND list, const char* name, int dpi) {
  HFONT font = CreateFontW(-Scaled(kFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, L"Tahoma");
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, font);
  long widest = 0;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  for (int item = 0; item < count; ++item) {
    const std::wstring text = ItemText(list, item);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (size.cx > widest) widest = size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  DeleteObject(font);
  const LRESULT extent = SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0);
  std::printf("%s: %ld items, the longest %ld pixels, scrolls to %ld\n", name,
              static_cast<long>(count), widest, static_cast<long>(extent));
  if (extent < widest) {
    std::printf("FAULT: %s scrolls to %ld, short of its longest item's %ld\n", name,
                static_cast<long>(extent), widest);
    ++faults;
  }
  RECT client;
  GetClientRect(list, &client);
  if (extent > client.right && !(GetWindowLongPtrW(list, GWL_STYLE) & WS_HSCROLL)) {
    std::printf("FAULT: %s is %ld wide and has no horizontal scroll bar\n", name, client.right);
    ++faults;
  }
}

// The tip the dialog shows: a tooltip window owned by the form.
HWND ShownTip(HWND form) {
  struct Search {
    HWND form, tip;
  } search{form, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM p) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(p);
        wchar_t cls[64] = {};
        GetClassNameW(hwnd, cls, 64);
        if (_wcsicmp(cls, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(hwnd) &&
            GetWindow(hwnd, GW_OWNER) == s.form) {
          s.tip = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.tip;
}

int PrintTip(HWND form) {
  HWND tip = ShownTip(form);
  if (!tip) {
    std::printf("no tip\n");
    return 1;
  }
  RECT r;
  GetWindowRect(tip, &r);
  wchar_t text[512] = {};
  SendMessageW(tip, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  char utf8[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
  std::printf("tip %ld %ld\n%s\n", r.right - r.left, r.bottom - r.top, utf8);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetProcessDPIAware();  // physical pixels, as the dialog itself sees them
  HWND form = nullptr;
  for (int i = 0; i < 100 && !form; ++i, Sleep(100)) form = FindWindowW(dialog::kFormClass, nullptr);
  if (!form) {
    std::printf("FAULT: no dialog\n");
    return 2;
  }
  if (argc > 1 && std::wcscmp(argv[1], L"tip") == 0) return PrintTip(form);
  int dpi = argc > 1 ? _wtoi(argv[1]) : kDesignDpi;
  if (argc > 2) {
    const int moved = _wtoi(argv[2]);
    RECT suggested;
    GetWindowRect(form, &suggested);
    // The suggested place is read where the dialog runs: in its own memory.
    DWORD id = 0;
    GetWindowThreadProcessId(form, &id);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
    void* there = process ? VirtualAllocEx(process, nullptr, sizeof suggested,
                                           MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)
                          : nullptr;
    if (!there || !WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr)) {
      std::printf("FAULT: cannot tell the dialog of another DPI\n");
      return 2;
    }
    SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(moved, moved), reinterpret_cast<LPARAM>(there));
    VirtualFreeEx(process, there, 0, MEM_RELEASE);
    CloseHandle(process);
    dpi = moved;
  }
  RECT client;
  GetClientRect(form, &client);
  const Size wanted = FormClientSize(dpi);
  std::printf("dpi %d: client %ldx%ld (wanted %dx%d)\n", dpi, client.right, client.bottom,
              wanted.Width, wanted.Height);
  if (std::abs(client.right - wanted.Width) > 1 || std::abs(client.bottom - wanted.Height) > 1) {
    Fault("client area", "form", client);
  }

  std::map<int, HWND> controls;
  EnumChildWindows(form, Collect, reinterpret_cast<LPARAM>(&controls));
  const auto rows = FormLayout();
  if (controls.size() != rows.size()) {
    std::printf("FAULT: %zu controls of %zu\n", controls.size(), rows.size());
    ++faults;
  }
  for (const auto& [row, hwnd] : controls) {
    const char* name = rows[row].Name;
    const int hostRow = HostIndex(rows[row]);
    HWND host = hostRow < 0 ? form : controls[hostRow];
    if (GetParent(hwnd) != host) Fault("not in its host", name, RECT{});
    const RECT place = PlaceIn(hwnd, host);
    RECT area;
    GetClientRect(host, &area);
    if (place.left < 0 || place.top < 0 || place.right > area.right || place.bottom > area.bottom ||
        place.right <= place.left || place.bottom <= place.top) {
      Fault("outside its host", name, place);
    }
    for (const auto& [other, otherHwnd] : controls) {
      if (other <= row || HostIndex(rows[other]) != hostRow) continue;
      if (Overlap(place, PlaceIn(otherHwnd, host)) && !OverlapsByDesign(row, other)) {
        std::printf("FAULT overlap: %s and %s\n", name, rows[other].Name);
        ++faults;
      }
    }
    if (ControlKindOf(rows[row]) == ControlKind::ListBox) CheckSidewaysScroll(hwnd, name, dpi);
    if (ControlKindOf(rows[row]) == ControlKind::SpeedButton) continue;  // drawn in its own font
    // Captions fit: a push button's within its edges, a check box's and a
    // radio button's beside the box, a label's within its place.
    const SIZE text = TextSize(hwnd, dpi);
    const int width = place.right - place.left, height = place.bottom - place.top;
    int room = width;
    switch (ControlKindOf(rows[row])) {
      case ControlKind::Button:
        room = width - Scaled(6, dpi);
        break;
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        room = width - Scaled(16, dpi);
        break;
      case ControlKind::Label:
        break;
      default:
        continue;
    }
    if (text.cx > room || text.cy > height) {
      std::printf("FAULT clipped: %s's caption is %ldx%ld in %dx%d\n", name, text.cx, text.cy,
                  width, height);
      ++faults;
    }
  }
  // The preview pane stands in the strip the form grew by, where the layout
  // puts it, out of the keyboard's way.
  HWND pane = FindWindowExW(form, nullptr, L"TavikPreview", nullptr);
  if (!pane) {
    std::printf("FAULT: no preview pane\n");
    ++faults;
  } else {
    const RECT place = PlaceIn(pane, form);
    const Rect wanted = PreviewPlace(dpi);
    if (std::abs(place.left - wanted.Left) > 1 || std::abs(place.top - wanted.Top) > 1 ||
        std::abs(place.right - wanted.Right) > 1 || std::abs(place.bottom - wanted.Bottom) > 1) {
      Fault("not where the layout puts it", "preview pane", place);
    }
    if (GetWindowLongPtrW(pane, GWL_STYLE) & WS_TABSTOP) Fault("a tab stop", "preview pane", place);
    for (const auto& [row, hwnd] : controls) {
      if (HostIndex(rows[row]) < 0 && Overlap(place, PlaceIn(hwnd, form))) {
        Fault("overlapping the form's controls", rows[row].Name, place);
      }
    }
  }
  std::printf("dpi %d: %zu controls, %d faults\n", dpi, controls.size(), faults);
  return faults;
}
