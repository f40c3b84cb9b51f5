/*
 * Builds new gear parts from mouse clicks and hands them on. StartCreation records the type and
 * identifier. On the first click MouseDown asks the data model for the part, then adds a joint at
 * each clicked point and finishes once the type's click count is reached. Between a link's clicks,
 * MouseMove keeps a rubber band running from its first joint. FinishCreation passes the part to
 * OnPartCreated, which may call AddToModel, or discards it when there is no handler. Discarding
 * takes the part and its placed joints out of the model's part list inside one update bracket.
 */
#include "gear/uPartCreator.h"

#include "gear/uGearData.h"
#include "gear/uGearLimits.h"
#include "gear/uGearPrefs.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"
#include "surface/MMSurface.h"
#include "xml/XMLPrefs.h"

#include <limits>
#include <vector>

namespace {

// The band has the colour of new links.
TColor BandColor() {
    // Read on every band show, so a changed preference applies from the next mouse move.
    return static_cast<TColor>(PreferenceStore().GetInteger("Links", "LineColor"));
}

} // namespace

// --- TRubberBand

TRubberBand::TRubberBand() {
    // Above everything, as if drawn on the screen.
    SetOrder(std::numeric_limits<int>::max());
    SetVisible(true);
}

void TRubberBand::Show(TMMSurface& Surface, TJoint& From, TPoint To, TColor Color) {
    FFrom = &From;
    FTo = To;
    FColor = Color;
    if (MMSurface() == &Surface)
        Changed();
    else
        SetMMSurface(&Surface); // repaints
}

void TRubberBand::Hide() {
    SetMMSurface(nullptr);
    FFrom = nullptr;
}

bool TRubberBand::DrawsFrom(TItemSources& Sources) const {
    if (!FFrom)
        return true;
    Sources.Add(FFrom);
    return FFrom->DrawsFrom(Sources);
}

void TRubberBand::Paint() {
    TMMSurface* Surface = MMSurface();
    // A band belongs on the screen, never on a printed page.
    if (!Visible() || !FFrom || !Surface || !Surface->GetCanvas() || Surface->Printing())
        return;
    TCanvas& Canvas = *Surface->GetCanvas();
    const TPoint P0 = Surface->MMToPixel(FFrom->Position(), true);
    // The whole pen is replaced (one pixel, solid) so that widths or dot styles left by earlier
    // painters do not carry over.
    Canvas.Pen() = TPen{FColor, 1, TPenStyle::psSolid};
    Canvas.MoveTo(P0.X, P0.Y);
    Canvas.LineTo(FTo.X, FTo.Y);
    // The band crosses the joint it starts at.
    FFrom->Paint();
}

// --- TGearPartCreator

TGearPartCreator::TGearPartCreator(TGearData& GearData) : FGearData(GearData) {}

TGearPartCreator::~TGearPartCreator() {
    // Cancelling here frees a part still under construction together with the joints placed for
    // it.
    CancelCreation();
}

void TGearPartCreator::StartCreation(TGearPartType PartType, const std::string& Identifier) {
    FPartType = PartType;
    FIdentifier = Identifier;
    // FPart is left as it is. A part still under construction must be cancelled before this call,
    // or the next first click replaces it.
    FClickCount = 0;
    FIsCreating = true;
}

void TGearPartCreator::CancelCreation() {
    // The band's removal and the discard reach the surface as one batched update.
    TMMUpdateBracket Batch(FGearData.MMSurface());
    FBand.Hide();
    if (FPart.Get())
        DiscardPartUnderConstruction();
    Reset();
}

void TGearPartCreator::MouseDown(int X, int Y) {
    TMMSurface* Surface = FGearData.MMSurface();
    if (!Surface)
        return;
    // A view zoomed far out may show points beyond the bounds of a mechanism.
    const double WX = ClampCoordinate(Surface->PixelToMMX(X, true));
    const double WY = ClampCoordinate(Surface->PixelToMMY(Y, true));
    // The model may have freed a part under construction (a new mechanism): start afresh.
    if (!FPart.Get())
        FClickCount = 0;
    // The first click creates the bare part: a frame joint at the origin, which is moved to the
    // click below, or a link or slider with no joints yet. For ptJoint and ptSolidLink nothing is
    // created, so none of the branches below acts.
    if (FClickCount == 0) {
        switch (FPartType) {
        case TGearPartType::ptNone:
            Reset();
            break;
        case TGearPartType::ptRackJoint:
            FPart = FGearData.CreateJointOnSurface(0, 0);
            break;
        case TGearPartType::ptLink:
            FPart = FGearData.CreateLinkOnSurface(FIdentifier);
            break;
        case TGearPartType::ptSlider:
            FPart = FGearData.CreateSliderOnSurface(FIdentifier, true);
            break;
        case TGearPartType::ptJoint:
        case TGearPartType::ptSolidLink:
            break;
        }
    }
    TMMUpdateBracket Batch(Surface);
    if (FPartType == TGearPartType::ptRackJoint) {
        if (auto* Joint = dynamic_cast<TJoint*>(FPart.Get())) {
            Joint->SetX(WX);
            Joint->SetY(WY);
            FinishCreation();
        }
    } else if (FPartType == TGearPartType::ptLink) {
        // Each click adds a joint at the clicked point. Example: the first click makes the count 1
        // and the band starts from that joint; the second makes it 2, which finishes the bar.
        if (auto* Link = AsBar(FPart.Get())) {
            Link->AddJoint(FGearData.CreateJointOnSurface(WX, WY));
            if (++FClickCount >= 2)
                FinishCreation();
        }
    } else if (FPartType == TGearPartType::ptSlider) {
        if (auto* Slider = AsSlider(FPart.Get())) {
            // Puts the virtual joint on the pin.
            Slider->AddJoint(FGearData.CreateJointOnSurface(WX, WY));
            // A slider is finished on its first click, which places its one joint at the clicked
            // point.
            if (++FClickCount >= 1)
                FinishCreation();
        }
    }
}

void TGearPartCreator::MouseMove(int X, int Y) {
    TMMSurface* Surface = FGearData.MMSurface();
    // The band shows only during a creation with a part in hand, and only on a surface that has a
    // control canvas.
    if (!FIsCreating || !FPart.Get() || !Surface || !Surface->GetControlCanvas())
        return;
    // BandStart returns a joint only between a link's first and second click, so frame joints and
    // sliders never show a band.
    if (TJoint* From = BandStart())
        FBand.Show(*Surface, *From, TPoint{X, Y}, BandColor());
}

void TGearPartCreator::FinishCreation() {
    FIsCreating = false;
    // Before the handler: it may free the joint the band starts at.
    FBand.Hide();
    // The handler takes the part over. Reset then only clears FPart and does not free it.
    if (OnPartCreated)
        OnPartCreated(this, FPart.Get(), FPartType);
    else if (FPart.Get())
        DiscardPartUnderConstruction();
    Reset();
}

void TGearPartCreator::Reset() {
    FBand.Hide();
    FPart = nullptr;
    FClickCount = 0;
    FPartType = TGearPartType::ptNone;
    FIsCreating = false;
    FIdentifier.clear();
}

TJoint* TGearPartCreator::BandStart() const {
    const auto* Link = AsBar(FPart.Get());
    // A click count of 0 means no joint has been placed yet.
    if (!Link || FClickCount == 0 || Link->Joints().Empty())
        return nullptr;
    return Link->Joints().First();
}

void TGearPartCreator::DiscardPartUnderConstruction() {
    // The joints are collected first because the link's list cannot be read once the link is
    // freed.
    std::vector<TJoint*> Placed;
    if (const auto* Link = AsLink(FPart.Get()))
        Placed.assign(Link->Joints().begin(), Link->Joints().end());
    // One repaint once all are gone, so none paints with a freed neighbour.
    TMMUpdateBracket Batch(FGearData.MMSurface());
    DiscardPart(FPart.Get());
    FPart = nullptr;
    for (TJoint* Joint : Placed)
        DiscardPart(Joint);
}

void TGearPartCreator::DiscardPart(TGearPart* Part) {
    FGearData.Parts().Remove(Part); // frees it
}

void TGearPartCreator::AddToModel(TGearPart* Part, TGearPartType PartType) {
    auto* Joint = dynamic_cast<TJoint*>(Part);
    auto* Link = AsLink(Part);
    // A frame joint is attached only while the model has a frame. Otherwise, and for any other
    // type or a part that fails its cast, the part is discarded. DataChanged is raised in every
    // case, even for a null part.
    if (PartType == TGearPartType::ptRackJoint && Joint && FGearData.Rack())
        FGearData.AttachJointToRack(Joint);
    else if ((PartType == TGearPartType::ptLink || PartType == TGearPartType::ptSlider) && Link)
        FGearData.AddLink(Link);
    else if (Part)
        DiscardFinished(*Part);
    FGearData.DataChanged();
}

void TGearPartCreator::DiscardFinished(TGearPart& Part) {
    std::vector<TJoint*> Placed;
    TMMUpdateBracket Batch(FGearData.MMSurface());
    if (auto* Link = AsLink(&Part))
        for (TJoint* Joint : Link->Joints()) {
            // A joint of the model forgets the link; the others go with it.
            Joint->RemoveLink(Link);
            if (!FGearData.Joints().Contains(Joint))
                Placed.push_back(Joint);
        }
    // As in DiscardPartUnderConstruction, the part is freed before its leftover joints, all within
    // the same bracket.
    DiscardPart(&Part);
    for (TJoint* Joint : Placed)
        DiscardPart(Joint);
}
