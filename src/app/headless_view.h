// The view of a run without a window. A direct run never asks it for
// anything; where no dialog can be shown, the form closes as Cancel does, so
// the host gets the answer of a cancelled dialog and never its own request.
#pragma once

#include "app/Form1.h"

class HeadlessView final : public FormView {
 public:
  void ShowModal(TForm1& form) override { form.Button2Click(); }
  bool ChooseColor(int32_t&) override { return false; }
  void Close() override {}
};
