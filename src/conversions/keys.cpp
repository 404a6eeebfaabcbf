/*
 * Polls Escape through one shared, replaceable source, else the keyboard.
 */
#include "conversions/keys.h"

#include "conversions/platform.h"

namespace {

// Constructed on first call, whatever the order of static initialisation.
std::function<bool()>& EscSource() {
  static std::function<bool()> source;
  return source;
}

}  // namespace

bool EscPressed() { return EscSource() ? EscSource()() : KeyboardEscDown(); }

void SetEscKeySource(std::function<bool()> source) { EscSource() = std::move(source); }
