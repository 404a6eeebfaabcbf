// The Escape key, polled while a long re-emission runs.
#pragma once

#include <functional>

bool EscPressed();

// Replaces where EscPressed looks (tests drive it); an empty function restores
// the keyboard.
void SetEscKeySource(std::function<bool()> source);
