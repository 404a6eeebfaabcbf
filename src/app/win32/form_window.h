// The dialog window of Tavik.exe: shows TForm1 with real controls. It is
// created only when the form asks for the dialog, so a direct run never
// makes a window.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "app/Form1.h"

class FormWindow final : public FormView {
 public:
  FormWindow();
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  // Builds the window from the form's layout and state and runs its message
  // loop until the form has closed.
  void ShowModal(TForm1& form) override;
  // The system colour dialog, owned by the form's window.
  bool ChooseColor(int32_t& color) override;
  // Takes the window off the screen and ends the message loop; the window is
  // destroyed as soon as the message being handled is done with.
  void Close() override;
  // The question in a message box of the system's, its No button the default.
  bool Confirm(const std::u16string& question) override;

 private:
  class Window;
  std::unique_ptr<Window> window_;  // exists while the dialog is shown
  // The colour dialog's custom colours, kept for the run.
  std::array<COLORREF, 16> customColors_;
};
