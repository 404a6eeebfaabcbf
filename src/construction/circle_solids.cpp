/*
 * Turns each CSolid call into at most one solid for the host. A call picks a kind number and an
 * input method; Construct looks the kind up in a table, has Compute derive the shape from points,
 * given values, remembered values or a dialog page, and passes the result to the writer the kind
 * names. The shape is remembered only after it is written, so a later method b call can repeat it.
 * JG must be set before a call, or nothing happens.
 */
#include "construction/circle_solids.h"

#include <array>

#include "construction/methods.h"
#include "construction/writers.h"

using construction::ShapeType;
using construction::GivenValues;
using construction::Shape;
using construction::SolidCommand;

namespace {

// Only Solid uses the command and arc code of a SolidKind, and only Ring uses op3; QuarterPieces
// needs nothing but the shape.
enum class Writer { Solid, QuarterPieces, Ring };

// What sets the kinds apart: closed or arc, plain or ring, and how the shape
// reaches the host.
struct SolidKind {
  ShapeType type;
  Writer writer = Writer::Solid;
  SolidCommand command = SolidCommand::SolidC;
  // Passed through to WriteSolid. It is all that separates kind 5 (code 5) from kind 4 (code 0).
  int32_t arcCode = 0;
};

// Indexed by the kind number itself, so the order of the rows matters and row 0 is a filler: eight
// kinds make nine rows. Rows 6 to 8 leave out command and arcCode because their writers take
// neither.
constexpr std::array<SolidKind, kSolidKinds + 1> kKinds{{
    {},  // no kind 0
    {{.arc = false}, Writer::Solid, SolidCommand::SolidD, 0},
    {{.arc = true}, Writer::Solid, SolidCommand::SolidD, 0},
    {{.arc = false}, Writer::Solid, SolidCommand::SolidC, 0},
    {{.arc = true}, Writer::Solid, SolidCommand::SolidC, 0},
    {{.arc = true}, Writer::Solid, SolidCommand::SolidC, 5},
    {{.arc = true}, Writer::QuarterPieces},
    {{.arc = false, .ring = true}, Writer::Ring},
    {{.arc = true, .ring = true}, Writer::Ring},
}};

// What sets kind 1 to 8 apart; none for any other number.
const SolidKind* SolidKindOf(int kind) {
  // Refuses 0, which would find the filler row, as well as 9 and above or negative numbers, which
  // would lie outside the table.
  if (!IsSolidKind(kind)) return nullptr;
  return &kKinds[static_cast<size_t>(kind)];
}

void Write(TJGdata& jg, const SolidKind& kind, const Shape& s, int32_t op3) {
  switch (kind.writer) {
    case Writer::Solid:
      return construction::WriteSolid(jg, s, kind.command, kind.arcCode);
    case Writer::QuarterPieces:
      return construction::WriteQuarterPieces(jg, s);
    case Writer::Ring:
      return construction::WriteRing(jg, s, op3);
  }
}

}  // namespace

void CircleSolids::Construct(int kind, Method method, const GivenValues& given) {
  const SolidKind* k = SolidKindOf(kind);
  // Compute and Write both dereference JG, so this test has to come before them.
  if (!JG || !k) return;
  const std::optional<Shape> shape = Compute(k->type, method, given);
  // Input that gives no shape, such as a rectangle without width, writes nothing and leaves the
  // remembered shape alone.
  if (!shape) return;
  Write(*JG, *k, *shape, op3);
  // Method b repeats the remembered shape and leaves it as it was.
  if (method != Method::AsBefore) Remember(*shape, k->type.ring);
}

// True for kinds 2, 4, 5, 6 and 8; a number that names no kind gives false. Compute chooses the
// page by the same flag, so the two agree.
bool CircleSolids::ReadsArcPage(int kind) {
  const SolidKind* k = SolidKindOf(kind);
  return k && k->type.arc;
}

bool CircleSolids::HasInnerRadius(int kind) {
  const SolidKind* k = SolidKindOf(kind);
  return k && k->type.ring;
}

// Relies on the caller having checked JG. `given` matters to Method::Given alone.
std::optional<Shape> CircleSolids::Compute(ShapeType type, Method method,
                                            const GivenValues& given) const {
  switch (method) {
    case Method::CentreAndPoint:
      return construction::CentreAndPoint(*JG, type);
    case Method::AsBefore:
      return construction::AsBefore(*JG, Remembered(), type);
    case Method::Given:
      return construction::FromGivenValues(*JG, given, type);
    case Method::ThreePoints:
      return construction::ThreePoints(*JG, type);
    case Method::Rectangle:
      return construction::EnclosingRectangle(*JG, type);
    case Method::Dialog:
      // The page is the one ReadsArcPage names for the kind.
      return construction::FromDialogPage(*JG, type.arc ? ArcPage() : FullCirclePage(), type);
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return std::nullopt;
}

// Holds no centre: method b takes that from the first indicated point. For a closed kind it also
// replaces the remembered angles with a whole turn.
Shape CircleSolids::Remembered() const {
  return {.r = pcr, .h = pch, .ka = pka, .sa = psa, .da = pda, .ri = pci};
}

// The inner radius outlives plain shapes: after a ring of 90 and 30, then a circle of 80, method b
// for a ring starts from radius 80 and inner radius 30.
void CircleSolids::Remember(const Shape& s, bool ring) {
  pcr = s.r;
  pch = s.h;
  pka = s.ka;
  psa = s.sa;
  pda = s.da;
  // Only rings have an inner radius to remember.
  if (ring) pci = s.ri;
}

void CircleSolids::CSolid1a() { Construct(1, Method::CentreAndPoint); }
void CircleSolids::CSolid1b() { Construct(1, Method::AsBefore); }
void CircleSolids::CSolid1c(double p1) { Construct(1, Method::Given, {.radius = p1}); }
void CircleSolids::CSolid1d() { Construct(1, Method::ThreePoints); }
void CircleSolids::CSolid1e() { Construct(1, Method::Rectangle); }
void CircleSolids::CSolid1f() { Construct(1, Method::Dialog); }

void CircleSolids::CSolid2a() { Construct(2, Method::CentreAndPoint); }
void CircleSolids::CSolid2b() { Construct(2, Method::AsBefore); }
// The start and end are in degrees; FromGivenValues reduces them and turns them into radians.
void CircleSolids::CSolid2c(double p1, double p2, double p3) {
  Construct(2, Method::Given, {.radius = p1, .start = p2, .end = p3});
}
void CircleSolids::CSolid2d() { Construct(2, Method::ThreePoints); }
void CircleSolids::CSolid2e() { Construct(2, Method::Rectangle); }
void CircleSolids::CSolid2f() { Construct(2, Method::Dialog); }

void CircleSolids::CSolid3a() { Construct(3, Method::CentreAndPoint); }
void CircleSolids::CSolid3b() { Construct(3, Method::AsBefore); }
void CircleSolids::CSolid3c(double p1) { Construct(3, Method::Given, {.radius = p1}); }
void CircleSolids::CSolid3d() { Construct(3, Method::ThreePoints); }
void CircleSolids::CSolid3e() { Construct(3, Method::Rectangle); }
void CircleSolids::CSolid3f() { Construct(3, Method::Dialog); }

void CircleSolids::CSolid4a() { Construct(4, Method::CentreAndPoint); }
void CircleSolids::CSolid4b() { Construct(4, Method::AsBefore); }
void CircleSolids::CSolid4c(double p1, double p2, double p3) {
  Construct(4, Method::Given, {.radius = p1, .start = p2, .end = p3});
}
void CircleSolids::CSolid4d() { Construct(4, Method::ThreePoints); }
void CircleSolids::CSolid4e() { Construct(4, Method::Rectangle); }
void CircleSolids::CSolid4f() { Construct(4, Method::Dialog); }

void CircleSolids::CSolid5a() { Construct(5, Method::CentreAndPoint); }
void CircleSolids::CSolid5b() { Construct(5, Method::AsBefore); }
void CircleSolids::CSolid5c(double p1, double p2, double p3) {
  Construct(5, Method::Given, {.radius = p1, .start = p2, .end = p3});
}
void CircleSolids::CSolid5d() { Construct(5, Method::ThreePoints); }
void CircleSolids::CSolid5e() { Construct(5, Method::Rectangle); }
void CircleSolids::CSolid5f() { Construct(5, Method::Dialog); }

void CircleSolids::CSolid6a() { Construct(6, Method::CentreAndPoint); }
void CircleSolids::CSolid6b() { Construct(6, Method::AsBefore); }
void CircleSolids::CSolid6c(double p1, double p2, double p3) {
  Construct(6, Method::Given, {.radius = p1, .start = p2, .end = p3});
}
void CircleSolids::CSolid6d() { Construct(6, Method::ThreePoints); }
void CircleSolids::CSolid6e() { Construct(6, Method::Rectangle); }
void CircleSolids::CSolid6f() { Construct(6, Method::Dialog); }

void CircleSolids::CSolid7a() { Construct(7, Method::CentreAndPoint); }
void CircleSolids::CSolid7b() { Construct(7, Method::AsBefore); }
void CircleSolids::CSolid7c(double p1, double p2) {
  Construct(7, Method::Given, {.radius = p1, .inner = p2});
}
void CircleSolids::CSolid7d() { Construct(7, Method::ThreePoints); }
void CircleSolids::CSolid7e() { Construct(7, Method::Rectangle); }
void CircleSolids::CSolid7f() { Construct(7, Method::Dialog); }

void CircleSolids::CSolid8a() { Construct(8, Method::CentreAndPoint); }
void CircleSolids::CSolid8b() { Construct(8, Method::AsBefore); }
// The inner radius comes second, ahead of the angles, so p2 does not mean here what it means in
// the plain arc kinds.
void CircleSolids::CSolid8c(double p1, double p2, double p3, double p4) {
  Construct(8, Method::Given, {.radius = p1, .inner = p2, .start = p3, .end = p4});
}
void CircleSolids::CSolid8d() { Construct(8, Method::ThreePoints); }
void CircleSolids::CSolid8e() { Construct(8, Method::Rectangle); }
void CircleSolids::CSolid8f() { Construct(8, Method::Dialog); }
