// A construction object whose dialog pages are plain values, with a fresh
// exchange object, and helpers to set the request and read the answer.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "construction/circle_solids.h"
#include "exchange/JwwGaibu.h"

class TestSolids : public CircleSolids {
 public:
  SolidPage full;
  SolidPage arc;

 protected:
  SolidPage FullCirclePage() const override { return full; }
  SolidPage ArcPage() const override { return arc; }
};

// A page in the radius-and-flatness mode, the rest at the dialog's design values.
inline SolidPage FlatnessPage(const std::u16string& radius, const std::u16string& flatness) {
  SolidPage page;
  page.Radius = radius;
  page.Flatness = flatness;
  page.XRadius = page.YRadius = u"100";
  page.Tilt = u"0";
  page.Inner = u"50";
  page.Start = u"0";
  page.End = u"360";
  return page;
}

// The remembered shape as a value, to compare it whole.
struct RememberedShape {
  double pcr, pch, pci, pka, psa, pda;
  bool operator==(const RememberedShape&) const = default;
};

inline RememberedShape RememberedOf(const CircleSolids& s) {
  return {s.pcr, s.pch, s.pci, s.pka, s.psa, s.pda};
}

inline void PrintTo(const RememberedShape& m, std::ostream* os) {
  *os << "pcr " << m.pcr << " pch " << m.pch << " pci " << m.pci << " pka " << m.pka << " psa "
      << m.psa << " pda " << m.pda;
}

// A case's arrange or act step that does nothing.
inline void Nothing(TestSolids&) {}

using PointList = std::vector<std::pair<double, double>>;

class SolidsTest : public testing::Test {
 protected:
  SolidsTest() { solids.JG = std::make_unique<TJGdata>(); }

  // Indicated points 1, 2, ... in order.
  void SetPoints(const PointList& points) {
    int n = 1;
    for (const auto& [x, y] : points) {
      solids.JG->IPoints[n].x = x;
      solids.JG->IPoints[n].y = y;
      ++n;
    }
  }
  void SetAxisAngle(double degrees) { solids.JG->Jikukaku = degrees; }
  void SetRemembered(const RememberedShape& m) {
    solids.pcr = m.pcr;
    solids.pch = m.pch;
    solids.pci = m.pci;
    solids.pka = m.pka;
    solids.psa = m.psa;
    solids.pda = m.pda;
  }

  std::vector<std::u16string> Lines() const {
    const TJGdata& jg = *solids.JG;
    return {jg.t_Mem.begin(), jg.t_Mem.begin() + jg.t_MemN};
  }

  TestSolids solids;
};
