// How a bar or coupler plate draws itself: bar, coupler lines or corner marks, dotted extensions
// out to its sliders, its joints and its labels.
#include "gear/uGearUtils.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "surface/UtilLib.h"

#include <algorithm>
#include <numbers>

namespace {

// Leaves the pen at B, which PaintBody relies on when it continues a coupler triangle with a bare
// LineTo.
void Line(TCanvas& Canvas, TPoint A, TPoint B) {
    Canvas.MoveTo(A.X, A.Y);
    Canvas.LineTo(B.X, B.Y);
}

} // namespace

// Body, extensions and labels all read joints 0 and 1 without checking, so fewer than two joints
// draws nothing at all. The joints are painted after the body and extensions so they cover the
// line ends, and the labels come last, on top of everything.
void TLink::Paint() {
    TCanvas* Canvas = PaintCanvas();
    if (!Canvas || Joints().Count() < 2)
        return;
    UseLabelBackground(*Canvas);
    if (ShowLinkCoord())
        PaintCoordCross(*Canvas);
    PaintBody(*Canvas);
    PaintExtensions(*Canvas);
    for (TJoint* Joint : Joints())
        PaintJoint(*Joint);
    PaintLabels(*Canvas);
}

TPoint TLink::PixelOf(const TJoint& Joint) const {
    return MMSurface()->MMToPixel(Joint.Position(), true);
}

void TLink::PaintCoordCross(TCanvas& Canvas) const {
    if (const TJoint* Ref = ReferenceJoint()) {
        TPoint R = PixelOf(*Ref);
        DrawCoordCross(Canvas, R.X, R.Y, Angle(), CoordColor());
    }
}

void TLink::PaintBody(TCanvas& Canvas) const {
    const TJoint& J0 = *Joints().Items(0);
    const TJoint& J1 = *Joints().Items(1);
    TPoint P0 = PixelOf(J0);
    TPoint P1 = PixelOf(J1);
    Canvas.Pen().Color = CurrentLineColor();
    Canvas.Pen().Width = LineThickness();
    Line(Canvas, P0, P1);
    // Joints from index 2 on are coupler points. Virtual ones get no body line here because
    // PaintExtensions draws them as dotted lines. A thin line thickness of zero or less suppresses
    // every coupler line.
    for (int I = 2; I < Joints().Count(); ++I) {
        const TJoint& Ji = *Joints().Items(I);
        if (Ji.IsVirtual() || ThinLineThickness() <= 0)
            continue;
        Canvas.Pen().Width = CoupleLineThickness();
        TPoint Pi = PixelOf(Ji);
        if (SolidEdges()) {
            // The mark sits at the nearer end of the bar; a tie goes to joint 1.
            bool AtJoint0 = Ji.DistanceToJoint(J1) > Ji.DistanceToJoint(J0);
            // Example: with Pi 10 mm from J0 and 30 mm from J1, AtJoint0 is true, so the mark sits
            // at P0 and the line runs from P0 to Pi.
            TPoint Corner = AtJoint0 ? P0 : P1;
            TPoint Other = AtJoint0 ? P1 : P0;
            DrawSolidEdge(Canvas, Corner, Other, Pi, 3 * std::numbers::pi / 4, Canvas.Pen().Color,
                          SolidEdgeSize());
            Line(Canvas, Corner, Pi);
        } else {
            // Without solid edges the point is joined to both ends. Line leaves the pen at Pi, so
            // the LineTo closes the triangle P0, Pi, P1.
            Line(Canvas, P0, Pi);
            Canvas.LineTo(P1.X, P1.Y);
        }
    }
}

void TLink::PaintExtensions(TCanvas& Canvas) const {
    const TJoint& J0 = *Joints().Items(0);
    const TJoint& J1 = *Joints().Items(1);
    // Extensions are one pixel wide and dotted. The style is set back to solid at the end so that
    // later painters on the same canvas do not inherit the dots.
    Canvas.Pen().Width = 1;
    UseLabelBackground(Canvas);
    Canvas.Pen().Style = TPenStyle::psDot;
    double XMax = std::max(J0.X(), J1.X());
    double XMin = std::min(J0.X(), J1.X());
    // Only x decides which end the extension starts from; joint 1 wins a tie.
    TPoint EndAtXMax = PixelOf(J0.X() > J1.X() ? J0 : J1);
    TPoint EndAtXMin = PixelOf(J0.X() < J1.X() ? J0 : J1);
    // Only virtual joints lying outside the bar's x range get a dotted line, drawn from the bar
    // end on that side; one whose x falls between the ends gets none. Example: with the ends at x
    // 0 and 50, a virtual joint at x 70 is joined to the end at 50, and one at x 20 is not joined
    // at all.
    for (int I = 1; I < Joints().Count(); ++I) {
        const TJoint& Ji = *Joints().Items(I);
        if (!Ji.IsVirtual())
            continue;
        if (Ji.X() > XMax)
            Line(Canvas, EndAtXMax, PixelOf(Ji));
        else if (Ji.X() < XMin)
            Line(Canvas, EndAtXMin, PixelOf(Ji));
    }
    Canvas.Pen().Style = TPenStyle::psSolid;
}

void TLink::PaintLabels(TCanvas& Canvas) const {
    const TJoint& J0 = *Joints().Items(0);
    const TJoint& J1 = *Joints().Items(1);
    // Both labels are centred on the bar's midpoint, computed in mm and converted once: the ID
    // goes above it and the identifier below it.
    TPoint M = MMSurface()->MMToPixel(MMPoint((J0.X() + J1.X()) / 2, (J0.Y() + J1.Y()) / 2), true);
    if (ShowID()) {
        UseLabelBackground(Canvas);
        Canvas.Font().Height = IDTextHeight();
        std::string Text = std::to_string(ID());
        // The height of "gT" spans both ascender and descender, so the ID's bottom stays 4 pixels
        // above the midpoint whatever digits it holds.
        int H = Canvas.TextHeight("gT");
        Canvas.TextOut(M.X - Canvas.TextWidth(Text) / 2, M.Y - H - 4, Text);
    }
    if (ShowIdentifier()) {
        UseLabelBackground(Canvas);
        Canvas.Font().Height = IdentifierTextHeight();
        Canvas.TextOut(M.X - Canvas.TextWidth(Identifier()) / 2, M.Y + 4, Identifier());
    }
}
