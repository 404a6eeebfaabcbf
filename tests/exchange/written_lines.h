// Cases of commands and the exact lines they write: each case runs on a
// freshly reset attribute state (S_Init), may first set what the host
// reported, and is compared with the whole output buffer.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exchange/case_name.h"
#include "exchange/probe.h"

using Lines = std::vector<std::u16string>;

struct LinesCase {
  const char* name;
  void (*run)(JGProbe&);
  Lines lines;
};

// Keeps the test list readable: a case shows as its name.
inline void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

inline void ExpectWrittenLines(const LinesCase& c) {
  JGProbe jg;
  jg.S_Init();
  c.run(jg);
  EXPECT_EQ(jg.Lines(), c.lines);
}
