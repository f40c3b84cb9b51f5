/*
 * The frame: a fixed base whose joints are drawn as bearings. Moves leave it where it is. Its
 * distance is the distance to its nearest joint. Local and global coordinates differ only by the
 * reference joint's offset, with no rotation.
 */
#include "gear/uRack.h"

#include "gear/uJoint.h"

TRack::TRack(TComponent* AOwner) : TCustomLink(AOwner) {
    SetOrder(40);
}

// The body is empty, so the frame stays put whatever tries to move it.
void TRack::Move(TObject* /*Source*/, bool /*Relative*/, double /*X*/, double /*Y*/) {}

void TRack::RemoveJoint(TJoint* Joint) {
    // Checked before removal because ReferenceJoint may no longer find the joint afterwards. A
    // removed reference falls back to 0, or to -1 once no joints remain.
    bool WasReference = Joint && ReferenceJoint() == Joint;
    if (RemoveFromJoints(Joint) < 0)
        return;
    if (WasReference)
        SetReferenceJointID(Joints().Empty() ? -1 : 0);
}

double TRack::DistanceTo(double X, double Y) const {
    // 1e20 is what a frame without joints returns.
    double Best = 1e20;
    for (const TJoint* Joint : Joints()) {
        double D = Joint->DistanceTo(X, Y);
        if (D < Best)
            Best = D;
    }
    return Best;
}

TMMPoint TRack::GlobalToLocal(TMMPoint P) const {
    const TJoint* Reference = ReferenceJoint();
    return Reference ? MMPoint(P.X - Reference->X(), P.Y - Reference->Y()) : P;
}

TMMPoint TRack::LocalToGlobal(TMMPoint P) const {
    const TJoint* Reference = ReferenceJoint();
    return Reference ? MMPoint(P.X + Reference->X(), P.Y + Reference->Y()) : P;
}

void TRack::Paint() {
    TCanvas* Canvas = PaintCanvas();
    if (!Canvas)
        return;
    for (TJoint* Joint : Joints())
        PaintBearing(*Canvas, *Joint);
}

void TRack::PaintBearing(TCanvas& Canvas, TJoint& Joint) const {
    TPoint P = MMSurface()->MMToPixel(Joint.Position(), true);
    int S = Size();
    int H = S / 2;
    Canvas.Pen().Color = CurrentLineColor();
    Canvas.Pen().Width = LineThickness();
    // The joint sits at the apex; the base lies S pixels below it.
    Canvas.MoveTo(P.X, P.Y);
    Canvas.LineTo(P.X - S, P.Y + S);
    Canvas.LineTo(P.X + S, P.Y + S);
    Canvas.LineTo(P.X, P.Y);
    // Three hatch strokes hang down and to the left from the base, at its middle and at both ends,
    // each H pixels across and H pixels down.
    for (int BaseX : {P.X, P.X - S, P.X + S}) {
        Canvas.MoveTo(BaseX, P.Y + S);
        Canvas.LineTo(BaseX - H, P.Y + S + H);
    }
    PaintJoint(Joint);
    if (ShowID()) {
        Canvas.Font().Height = IDTextHeight();
        Canvas.Font().Color = clBlack;
        UseLabelBackground(Canvas);
        std::string Text = std::to_string(ID());
        // The ID is drawn to the left of the joint, clear of its radius plus 8 pixels.
        Canvas.TextOut(P.X - Canvas.TextWidth(Text) - Joint.Radius() - 8, P.Y, Text);
    }
}
