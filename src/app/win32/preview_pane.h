// The dialog's preview pane: a window of its own class beside the page
// control that paints the picture it is given (app/preview.h), drawn whole
// into a bitmap first so that it never flickers. It takes neither the focus
// nor a place in the keyboard's order.
#pragma once

#include <windows.h>

#include "app/preview.h"

class PreviewPane {
 public:
  PreviewPane() = default;
  PreviewPane(const PreviewPane&) = delete;
  PreviewPane& operator=(const PreviewPane&) = delete;

  // Made in `form` at `place` (the form's client pixels).
  bool Create(HWND form, const Rect& place);
  void Place(const Rect& place);
  // The picture to paint, in the pane's client pixels, and the font of its
  // texts; painted anew when it differs from the one shown.
  void Show(PreviewPicture picture, HFONT font);
  HWND Handle() const { return hwnd_; }
  Size ClientSize() const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint(HDC dc, const RECT& area) const;

  HWND hwnd_ = nullptr;  // a child of the form, which destroys it
  PreviewPicture picture_;
  HFONT font_ = nullptr;
};
