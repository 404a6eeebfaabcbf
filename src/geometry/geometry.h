// Plane geometry of the construction routines. Angles grow counter-clockwise.
#pragma once

// Lengths and angles this close are equal, everywhere in the program: here,
// in the guards that decide what is drawable and in the constructions. (The
// reader's fold of solid corners is finer; see exchange/drawability.h.)
inline constexpr double kTolerance = 1e-10;

// Turns (x, y) about (cx, cy) by `ang` degrees.
void RotatePoint(double x, double y, double cx, double cy, double ang, double& rx, double& ry);
// The y coordinate of (x, y) turned about (cx, cy) by `a` radians.
double RotatedY(double x, double y, double cx, double cy, double a);
// Direction of (dx, dy) in radians, in [0, 2pi); 0 for the zero vector.
double VectorAngle(double dx, double dy);
double PointDist(double x1, double y1, double x2, double y2);
bool NearlyEqual(double a, double b);
// Distance of (x, y) from the line through (x1, y1) and (x2, y2).
double PointLineDist(double x1, double y1, double x2, double y2, double x, double y);
// The circle through three points, points 1 and 3 being the ends of the arc
// and point 2 a point on it; sa and ea are the arc's ends seen from the centre.
bool CircleBy3Points(double x1, double y1, double x2, double y2, double x3, double y3,
                     double& cx, double& cy, double& r, double& sa, double& ea, bool& ccw);
