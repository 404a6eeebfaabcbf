// The 48 construction routines CSolid1a .. CSolid8f: kind digit first (1-8),
// input method letter second (a centre and point, b as before, c given values,
// d three points, e enclosing rectangle, f dialog). Each builds at most one
// shape from the request's indicated points, the remembered shape or a dialog
// page, and writes it through the solid commands of JG.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "construction/shape.h"
#include "exchange/JwwGaibu.h"

// The solid kinds are numbered 1 to kSolidKinds; any other number names none.
inline constexpr int kSolidKinds = 8;
constexpr bool IsSolidKind(int kind) { return kind >= 1 && kind <= kSolidKinds; }

// What method f reads from one dialog page ("全円(&1)" or "円弧(&2)").
struct SolidPage {
  bool FlatnessMode = true;    // RBA1 / RBB1 checked: radius and flatness
  std::u16string Radius;       // EditA1 / EditB1
  std::u16string Flatness;     // EditA2 / EditB2, percent
  std::u16string XRadius;      // EditA3 / EditB3
  std::u16string YRadius;      // EditA4 / EditB4
  std::u16string Tilt;         // EditA5 / EditB5, degrees
  bool FromAxisAngle = false;  // CBA1 / CBB1
  std::u16string Inner;        // EditA6 / EditB6, rings only
  std::u16string Start;        // EditB7, degrees (arc page only)
  std::u16string End;          // EditB8, degrees (arc page only)
};

// The remembered shape that method b reuses (radians for the angles), with
// the values that stand until a run or the settings file gives its own.
struct ShapeMemory {
  double pcr = 100.0;
  double pch = 1.0;
  double pci = 50.0;
  double pka = 0.0;
  double psa = 0.0;
  double pda = 0.0;
};

class CircleSolids : public ShapeMemory {
 public:
  virtual ~CircleSolids() = default;

  // The exchange object of this run, owned here from the show event to the
  // close event.
  std::unique_ptr<TJGdata> JG;

  // Back to the remembered shape of a first run.
  void ForgetShape() { static_cast<ShapeMemory&>(*this) = ShapeMemory(); }
  // Kinds 7 and 8: 1 writes ring solids as "sg " lines, anything else "so ".
  int32_t op3 = 0;

  void CSolid1a();
  void CSolid1b();
  void CSolid1c(double p1);
  void CSolid1d();
  void CSolid1e();
  void CSolid1f();
  void CSolid2a();
  void CSolid2b();
  void CSolid2c(double p1, double p2, double p3);
  void CSolid2d();
  void CSolid2e();
  void CSolid2f();
  void CSolid3a();
  void CSolid3b();
  void CSolid3c(double p1);
  void CSolid3d();
  void CSolid3e();
  void CSolid3f();
  void CSolid4a();
  void CSolid4b();
  void CSolid4c(double p1, double p2, double p3);
  void CSolid4d();
  void CSolid4e();
  void CSolid4f();
  void CSolid5a();
  void CSolid5b();
  void CSolid5c(double p1, double p2, double p3);
  void CSolid5d();
  void CSolid5e();
  void CSolid5f();
  void CSolid6a();
  void CSolid6b();
  void CSolid6c(double p1, double p2, double p3);
  void CSolid6d();
  void CSolid6e();
  void CSolid6f();
  void CSolid7a();
  void CSolid7b();
  void CSolid7c(double p1, double p2);
  void CSolid7d();
  void CSolid7e();
  void CSolid7f();
  void CSolid8a();
  void CSolid8b();
  void CSolid8c(double p1, double p2, double p3, double p4);
  void CSolid8d();
  void CSolid8e();
  void CSolid8f();

  // Whether method f of `kind` (1 to 8) reads the arc page "円弧(&2)" rather
  // than the full-circle page "全円(&1)".
  static bool ReadsArcPage(int kind);
  // Whether `kind` (1 to 8) is a ring, with an inner radius.
  static bool HasInnerRadius(int kind);

 protected:
  // The dialog pages as they stand when OK is pressed.
  virtual SolidPage FullCirclePage() const = 0;
  virtual SolidPage ArcPage() const = 0;

 private:
  // Helpers of the construction files.
  enum class Method { CentreAndPoint, AsBefore, Given, ThreePoints, Rectangle, Dialog };
  // Kind 1 to 8 by one method: computes, writes and, except for method b,
  // remembers the shape.
  void Construct(int kind, Method method, const construction::GivenValues& given = {});
  std::optional<construction::Shape> Compute(construction::ShapeType type, Method method,
                                             const construction::GivenValues& given) const;
  construction::Shape Remembered() const;
  void Remember(const construction::Shape& s, bool ring);
};
