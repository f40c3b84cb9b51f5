// The mechanism component's handling of the surface's mouse: selecting, creating, dragging,
// merging on drop, and tracking the part under the mouse.
#include "gear/uGear.h"

#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"
#include "surface/MMSurface.h"

// Turns surface mouse events into selection, part creation, dragging and hover tracking for the
// mechanism. Each handler first raises the matching public event and then acts only in edit mode.
// A press either feeds an active part creator or selects the joint or link under the pointer, and
// it arms the link mover when items may move. A move updates the hovered parts, their enter and
// exit events and the cursor, then drives creation or the drag. A release ends the drag and, only
// when the press hit a part, tries to merge the dragged joint or connect a dragged slider.
// FDownHitPart carries the press result to the release.
void TGear::SurfaceMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y,
                             double MMX, double MMY) {
    Raise(OnMouseDown, this, Button, Shift, X, Y, MMX, MMY);
    if (!FEditing)
        return;
    if (FPartCreator->IsCreating()) {
        FPartCreator->MouseDown(X, Y);
        return;
    }
    const bool Add = Shift.Contains(TShiftState::ssCtrl);
    // The parts whose selection changes tell the surface themselves.
    const TMMUpdateBracket Batch(FMMSurface, TMMUpdateBracket::Reported);
    TCustomLink* Link = nullptr;
    // Joints are tested before links, so a press on a joint lying on a link selects the joint.
    // Link stays nil when a joint is hit, and a nil link from an empty spot is still passed to
    // SelectLink.
    TJoint* Joint = FGearData->FindJointAt(X, Y);
    if (Joint)
        FGearData->SelectJoint(Joint, Add);
    else {
        Link = FGearData->FindLinkAt(X, Y);
        FGearData->SelectLink(Link, Add);
    }
    if (FCanMoveItems) {
        FLinkMover->MouseDown(X, Y);
        // Example: a press on empty space stores false, so the later release ends the drag but
        // returns before any merge or connection.
        FDownHitPart = Joint || Link;
    }
}

void TGear::SurfaceMouseMove(TObject*, TShiftState Shift, int X, int Y, double MMX, double MMY) {
    Raise(OnMouseMove, this, Shift, X, Y, MMX, MMY);
    FMousePos = TPoint{X, Y};
    // Hover is tracked even outside edit mode, so enter and exit events also fire while only
    // viewing.
    TJoint* Joint = FGearData->FindJointAt(X, Y);
    TCustomLink* Link = FGearData->FindLinkAt(X, Y);
    HoverJointAt(Joint, X, Y, MMX, MMY);
    HoverLinkAt(Link, X, Y, MMX, MMY);
    UpdateCursor();
    if (!FEditing)
        return;
    if (FPartCreator->IsCreating())
        FPartCreator->MouseMove(X, Y);
    else if (FLinkMover->Moving())
        FLinkMover->MouseMove(Shift, X, Y);
}

void TGear::SurfaceMouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y,
                           double MMX, double MMY) {
    Raise(OnMouseUp, this, Button, Shift, X, Y, MMX, MMY);
    // A release does nothing unless a move drag is running; a part creation in progress gets no
    // mouse-up here.
    if (!FEditing || !FLinkMover->Moving())
        return;
    const bool Drop = FDownHitPart;
    EndDrag();
    if (!Drop)
        return;
    // A drop that merges or connects nothing changes nothing.
    TMMUpdateBracket Batch(FMMSurface, TMMUpdateBracket::Reported);
    // When any joint is selected, the first one is dropped as a joint and sliders are not tried;
    // otherwise the first selected link may connect as a slider.
    const bool Changed = !FGearData->SelectedJoints().Empty()
                             ? DropJoint(Button, Shift, X, Y, MMX, MMY)
                             : DropSlider();
    if (Changed) {
        // A curve or plane position may have lost its joint or link.
        FCurves->RemoveOrphans();
        FPlanes->RemoveOrphans();
        FGearData->ShowEdits();
    }
}

bool TGear::DropJoint(TMouseButton Button, TShiftState Shift, int X, int Y, double MMX,
                      double MMY) {
    TJoint* Dragged = FGearData->SelectedJoints().First();
    TJoint* Target = FGearData->FindSnapJoint(Dragged);
    if (!Target)
        return false;
    bool Accept = true;
    // Accept starts true, so a handler that leaves it alone lets the merge go ahead; setting it
    // false cancels the drop.
    Raise(OnAcceptJointConnection, this, Button, Shift, X, Y, MMX, MMY, Dragged, Target, Accept);
    if (!Accept)
        return false;
    FGearData->MergeJoints(Dragged, Target);
    return true;
}

bool TGear::DropSlider() {
    if (FGearData->SelectedLinks().Empty())
        return false;
    // A first selected link that is not a slider makes the drop change nothing.
    auto* Slider = AsSlider(FGearData->SelectedLinks().First());
    if (!Slider)
        return false;
    TCustomLink* Target = FGearData->FindSnapLink(Slider);
    if (!Target)
        return false;
    bool Accept = true;
    Raise(OnAcceptLinkConnection, this, Slider, Target, Accept);
    if (!Accept)
        return false;
    FGearData->ConnectSliderToLink(Slider, Target);
    return true;
}

// ---- hover ----

void TGear::HoverJointAt(TJoint* Joint, int X, int Y, double MMX, double MMY) {
    // Staying on the same part, or staying on nothing, raises no events, so enter fires once per
    // visit. The old part's exit is raised before the new part's enter.
    if (Joint == FHoverJoint)
        return;
    if (TJoint* Old = FHoverJoint) {
        SetHoverJoint(nullptr);
        Raise(OnMouseExitJoint, this, Old, X, Y, MMX, MMY);
    }
    if (Joint) {
        SetHoverJoint(Joint);
        Raise(OnMouseEnterJoint, this, Joint, X, Y, MMX, MMY);
    }
}

void TGear::HoverLinkAt(TCustomLink* Link, int X, int Y, double MMX, double MMY) {
    if (Link == FHoverLink)
        return;
    if (TCustomLink* Old = FHoverLink) {
        SetHoverLink(nullptr);
        Raise(OnMouseExitLink, this, Old, X, Y, MMX, MMY);
    }
    if (Link) {
        SetHoverLink(Link);
        Raise(OnMouseEnterLink, this, Link, X, Y, MMX, MMY);
    }
}

void TGear::SetHoverJoint(TJoint* Joint) {
    FHoverJoint = Joint;
}

void TGear::SetHoverLink(TCustomLink* Link) {
    FHoverLink = Link;
}

// Clears both hovers without raising exit events.
void TGear::DropHovers() {
    SetHoverJoint(nullptr);
    SetHoverLink(nullptr);
    UpdateCursor();
}

void TGear::UpdateCursor() const {
    if (!FMMSurface || !FMMSurface->Control())
        return;
    // The move cursor shows only when a hovered part could actually be dragged.
    const bool Move = FEditing && FCanMoveItems && (FHoverJoint || FHoverLink);
    FMMSurface->Control()->SetCursor(Move ? TCursor::crSizeAll : TCursor::crDefault);
}
