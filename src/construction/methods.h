// The six input methods. Each builds the shape of one solid from the request
// (indicated points 1 to 5 and the axis angle), the remembered shape, given
// values or a dialog page, of the type of shape the kind asks for, or nothing
// when the input is degenerate.
#pragma once

#include <optional>

#include "construction/circle_solids.h"
#include "construction/shape.h"
#include "exchange/JwwGaibu.h"

namespace construction {

// a: point 1 the centre, point 2 on the outline; a ring's inner point next,
// then an arc's start and end directions.
std::optional<Shape> CentreAndPoint(const TJGdata& jg, ShapeType type);
// b: the remembered shape at point 1.
std::optional<Shape> AsBefore(const TJGdata& jg, const Shape& remembered, ShapeType type);
// c: the given values at point 1; an arc's angles count from the axis angle.
std::optional<Shape> FromGivenValues(const TJGdata& jg, const GivenValues& values, ShapeType type);
// d: the arc from point 1 through point 3 to point 2; a ring's inner point 4.
std::optional<Shape> ThreePoints(const TJGdata& jg, ShapeType type);
// e: the ellipse that fills the rectangle with the opposite corners 1 and 2,
// whose sides run along and across the axis angle; a ring's inner point next,
// then an arc's start and end directions.
std::optional<Shape> EnclosingRectangle(const TJGdata& jg, ShapeType type);
// f: the values of a dialog page at point 1.
std::optional<Shape> FromDialogPage(const TJGdata& jg, const SolidPage& page, ShapeType type);

}  // namespace construction
