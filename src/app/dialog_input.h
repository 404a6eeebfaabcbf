// Which of the dialog's controls the user can reach, for the window to carry
// out; the form's other help with the values is in its own handlers.
#pragma once

#include "app/Form1.h"
#include "app/layout.h"

// Whether the control of `row` is enabled: neither the form took it out of
// use nor does it lie in a disabled group. A control that is not is drawn
// disabled, and neither mouse nor keyboard reaches it.
bool IsEnabled(const TForm1& form, const LayoutRow& row);
