/*
 * Finds the slide link through the links on joint 0 and keeps the pin on joint 0 after every move.
 * It builds the block outline in pixels from the pin, the two sizes and the slide link's
 * direction. Paint caches that outline in FCorners for DrawConnection, while DistanceTo recomputes
 * it for the current mapping.
 */
#include "gear/uSlider.h"

#include "gear/uGearUtils.h"
#include "gear/uJoint.h"
#include "gear/uLinkKind.h"
#include "platform/Round.h"
#include "surface/UtilLib.h"

#include <cmath>
#include <numbers>

TSlider::TSlider(TComponent* AOwner) : TCustomLink(AOwner) {
    SetOrder(30);
}

TLink* TSlider::SlideLink() const {
    if (Joints().Empty())
        return nullptr;
    const TLinkList& Links = Joints().Items(0)->Links();
    // With fewer than two links on joint 0 there is no slide link; otherwise the first bar in the
    // list is taken.
    if (Links.Count() < 2)
        return nullptr;
    for (TCustomLink* Link : Links)
        if (auto* Slide = AsBar(Link))
            return Slide;
    return nullptr;
}

double TSlider::GetSlideDistance() const {
    TLink* Slide = SlideLink();
    if (!Slide)
        return 0.0;
    TJoint* Reference = Slide->ReferenceJoint();
    if (!Reference)
        return 0.0;
    // An unsigned straight-line distance: it is the same on either side of the reference joint.
    return Joints().Items(0)->DistanceToJoint(*Reference);
}

double TSlider::Angle() const {
    TLink* Slide = SlideLink();
    return Slide ? Slide->Angle() : 0.0;
}

void TSlider::JointMoved(TObject* Source, TJoint* Joint) {
    // Moves the block made itself carry Source == this and are ignored, so the joint updates in
    // Move do not set off another Move.
    if (Source == this)
        return;
    int Index = Joints().IndexOf(Joint);
    // Only joint 0 or 1 drags the block, to that joint's absolute position; moved coupler points
    // are ignored.
    if (Index != 0 && Index != 1)
        return;
    MoveUpdating(this, false, Joint->X(), Joint->Y());
}

void TSlider::Move(TObject* /*Source*/, bool Relative, double X, double Y) {
    if (Joints().Empty())
        return;
    TJoint* Virtual = Joints().Items(0);
    if (Relative)
        Virtual->MoveBy(this, X, Y);
    else
        Virtual->SetPosition(this, X, Y);
    // The pin is set onto the virtual joint after it moves, so the two stay together.
    if (Joints().Count() >= 2)
        Joints().Items(1)->SetPosition(this, Virtual->X(), Virtual->Y());
}

void TSlider::AddJoint(TJoint* Joint) {
    TCustomLink::AddJoint(Joint);
    if (Joints().Count() == 2) {
        TJoint* Virtual = Joints().Items(0);
        TJoint* Pin = Joints().Items(1);
        Virtual->SetX(Pin->X());
        Virtual->SetY(Pin->Y());
    }
}

void TSlider::RemoveJoint(TJoint* Joint) {
    RemoveFromJoints(Joint);
}

TSlider::TCorners TSlider::CalcCorners() const {
    TCorners C{};
    if (!MMSurface() || Joints().Count() < 2)
        return C;
    TPoint P = MMSurface()->MMToPixel(Joints().Items(1)->Position(), true);
    int HX = SizeX() / 2;
    int HY = SizeY() / 2;
    // With Theta at pi/2, U is (0, -1) on screen: the block's long side points up.
    double Theta = std::numbers::pi / 2; // upright without a slide link
    TLink* Slide = SlideLink();
    if (Slide && Slide->Joints().Count() >= 2)
        Theta =
            LineAngle(Slide->Joints().Items(0)->Position(), Slide->Joints().Items(1)->Position());
    // Screen vectors (y down): U along the slide link, N across it.
    double UX = std::cos(Theta), UY = -std::sin(Theta);
    double NX = std::sin(Theta), NY = std::cos(Theta);
    // E1 and E2 are corner offsets from the pin, and the other two corners are their negatives.
    // Example: upright with HX 15 and HY 8 gives U (0, -1), N (1, 0), E1 (8, 15) and E2 (-8, 15),
    // a block 16 pixels wide and 30 tall.
    TPoint E1{Round(-HX * UX + HY * NX), Round(-HX * UY + HY * NY)};
    TPoint E2{Round(-HX * UX - HY * NX), Round(-HX * UY - HY * NY)};
    C[0] = TPoint{P.X + E1.X, P.Y + E1.Y};
    C[1] = TPoint{P.X + E2.X, P.Y + E2.Y};
    C[2] = TPoint{P.X - E1.X, P.Y - E1.Y};
    C[3] = TPoint{P.X - E2.X, P.Y - E2.Y};
    // The repeated first corner closes the outline, so the edges K to K+1 for K from 0 to 3 cover
    // all four sides.
    C[4] = C[0];
    return C;
}

double TSlider::DistanceTo(double X, double Y) const {
    double Best = 1e20;
    auto Take = [&Best, X, Y](TMMPoint A, TMMPoint B) {
        double D = PointSegmentDistance(A.X, A.Y, B.X, B.Y, X, Y);
        if (D < Best)
            Best = D;
    };
    // The outline of the current view, not of the last paint: a zoom or a print since then
    // would otherwise leave the hit test on a stale or foreign outline.
    if (MMSurface() && Joints().Count() >= 2) {
        TCorners C = CalcCorners();
        for (int K = 0; K < 4; ++K)
            Take(MMSurface()->PixelToMM(C[K], true), MMSurface()->PixelToMM(C[K + 1], true));
    }
    // Coupler points are hit along segments from joint 0, not from the block's corners.
    for (int I = 2; I < Joints().Count(); ++I)
        Take(Joints().Items(0)->Position(), Joints().Items(I)->Position());
    return Best;
}

bool TSlider::DrawsFrom(TItemSources& Sources) const {
    // The slide link and its joints are added on top of the base's sources, and the base's answer
    // is returned unchanged.
    const bool Known = TCustomLink::DrawsFrom(Sources);
    if (const TLink* Slide = SlideLink()) {
        Sources.Add(Slide);
        for (const TJoint* Joint : Slide->Joints())
            Sources.Add(Joint);
    }
    return Known;
}

void TSlider::DrawConnection(TCanvas& Canvas, TPoint Q) const {
    auto Dist2 = [Q](TPoint C) {
        double DX = C.X - Q.X, DY = C.Y - Q.Y;
        return DX * DX + DY * DY;
    };
    int K = 0;
    // Takes the nearest of the four corners by squared distance; a tie keeps the lower index. This
    // reads FCorners, so Paint must fill it first.
    for (int I = 1; I < 4; ++I)
        if (Dist2(FCorners[I]) < Dist2(FCorners[K]))
            K = I;
    TPoint Corner = FCorners[K];
    Canvas.Pen().Width = CoupleLineThickness();
    Canvas.MoveTo(Corner.X, Corner.Y);
    Canvas.LineTo(Q.X, Q.Y);
    // The mark lies in the block's edge that makes the smaller angle with the line. The raw
    // direction difference would measure across the wrap at 0 and put the mark against the edge
    // on the far side, where the block hides it.
    auto Apart = [](double Difference) {
        return std::fabs(std::remainder(Difference, 2 * std::numbers::pi));
    };
    // (K + 3) % 4 wraps from corner 0 back to corner 3, and Next for K = 3 reads the closing copy
    // of corner 0.
    TPoint Prev = FCorners[(K + 3) % 4];
    TPoint Next = FCorners[K + 1];
    // std::remainder maps the difference into [-pi, pi] and fabs then into [0, pi]. Example: a
    // difference of 350 degrees becomes -10, then 10.
    bool PrevSide = Apart(VertexAnglePts(Corner, Prev, Q)) < Apart(VertexAnglePts(Corner, Q, Next));
    DrawSolidEdge(Canvas, Corner, Q, PrevSide ? Prev : Next, std::numbers::pi, Canvas.Pen().Color,
                  SolidEdgeSize());
}

void TSlider::Paint() {
    TCanvas* Canvas = PaintCanvas();
    if (!Canvas || Joints().Count() < 2)
        return;
    TMMSurface& Surface = *MMSurface();
    Canvas->Pen().Color = CurrentLineColor();
    // The corner marks and the block are solid, whatever the canvas was left with.
    Canvas->Brush().Style = TBrushStyle::bsSolid;
    // Recomputed on every paint so that the connections and the polygon use this paint's mapping.
    FCorners = CalcCorners();
    for (int I = 2; I < Joints().Count(); ++I)
        DrawConnection(*Canvas, Surface.MMToPixel(Joints().Items(I)->Position(), true));

    // The block goes over the ends of the connection lines.
    Canvas->Pen().Width = LineThickness();
    Canvas->Brush().Color = CurrentFillColor();
    // All five points are passed, the repeated first one included.
    Canvas->Polygon(std::vector<TPoint>(FCorners.begin(), FCorners.end()));

    for (TJoint* Joint : Joints())
        PaintJoint(*Joint);
    PaintLabels(*Canvas);
}

void TSlider::PaintLabels(TCanvas& Canvas) const {
    TPoint P0 = MMSurface()->MMToPixel(Joints().Items(0)->Position(), true);
    if (ShowID()) {
        UseLabelBackground(Canvas);
        Canvas.Font().Height = IDTextHeight();
        std::string Text = std::to_string(ID());
        int H = Canvas.TextHeight("gT");
        // The ID sits above the block's upper right, lifted by its own height plus half the block
        // height plus 4 pixels.
        Canvas.TextOut(P0.X + SizeX() / 2 + Canvas.TextWidth(Text) / 2, P0.Y - H - SizeY() / 2 - 4,
                       Text);
    }
    if (ShowIdentifier()) {
        UseLabelBackground(Canvas);
        Canvas.Font().Height = IdentifierTextHeight();
        Canvas.TextOut(P0.X - Canvas.TextWidth(Identifier()) / 2, P0.Y + SizeY() / 2 + 4,
                       Identifier());
    }
    if (ShowLinkCoord())
        DrawCoordCross(Canvas, P0.X, P0.Y, Angle(), CoordColor());
}
