// How densely the long value sweeps walk their ranges. The native and Windows
// builds walk every value; the sanitizer build looks for memory faults and
// undefined behaviour, which a sixteenth of the values reach as well, and
// runs the code several times slower.
#pragma once

#ifdef TAVIK_SANITIZED
inline constexpr int kSweepStride = 16;
#else
inline constexpr int kSweepStride = 1;
#endif
