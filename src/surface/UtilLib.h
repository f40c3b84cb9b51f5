// Direction angles, rotations and two small drawing primitives (arrow head, coordinate cross)
// shared by the plot items and the mechanism parts. Angles are radians, anticlockwise, y up.
#pragma once

#include "platform/Canvas.h"
#include "platform/Types.h"
#include "surface/MMTypes.h"
#include "surface/QuadrantAngle.h"

#include <cmath>
#include <numbers>

double VectorAngle(double Y, double X);
double VectorAngleXY(double X, double Y);
// Direction from A to B.
double LineAngle(const TMMPoint& A, const TMMPoint& B);
// LineAngle(A, B) - LineAngle(A, C), not normalised: the result lies in (-2 pi, 2 pi).
double VertexAngle(const TMMPoint& A, const TMMPoint& B, const TMMPoint& C);
double VertexAnglePts(TPoint A, TPoint B, TPoint C);

// Rotations by Angle, anticlockwise in world coordinates, in polar form.
void RotateVector(double& X, double& Y, double Angle);
void RotatePoint(double& X, double& Y, double CX, double CY, double Angle);
void RotateMMPoint(const TMMPoint& Center, TMMPoint& P, double Angle);

// A filled triangle in pixels whose base of Width is centred on (X, Y) and whose tip lies Length
// pixels away along Angle (y-up sense). Sets the pen and brush colour; widths and styles stay.
void DrawArrowHead(TCanvas& Canvas, int X, int Y, int Width, int Length, double Angle,
                   TColor Color);
// Two 20-pixel axes from (X, Y) turned by Angle, each with an arrow head beyond its end.
void DrawCoordCross(TCanvas& Canvas, int X, int Y, double Angle, TColor Color);

// True when A and B differ by strictly less than 1e-9.
bool IsSameValue(double A, double B);
