/*
 * Holds the model of one mechanism: the lists of joints, links and drives, one revision counter
 * shared by them and the mechanism info, number indexes that hand out the smallest free joint and
 * link numbers, and the surface parts are drawn on. Parts are made in the part store and then, as
 * a TPlacement asks, put on the surface and listed in the model. A frame always goes to the front
 * of the link list and holds number 1. Drives are found and made from the joints and links they
 * connect. Changes are reported through DataChanged, which TChangeScope and Edit hold back until
 * the outermost scope closes, after the fixed link has been renumbered.
 */
#include "gear/uGearData.h"

#include "gear/kinematics/uFrameJoints.h"
#include "gear/uDrive.h"
#include "gear/uGearPrefs.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uRack.h"
#include "gear/uSlider.h"
#include "platform/Platform.h"
#include "surface/MMSurface.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_set>

namespace {

// The extremes of a mechanism without joints.
constexpr double NoExtreme = 1e20;

// The coordinate of the joints that beats all others, Start without joints.
template <class Beats>
double JointExtreme(const TJointList& Joints, double (TJoint::*Coordinate)() const, double Start,
                    Beats Better) {
    // The search starts from Start, so without joints the result is Start itself: MaxJointX gives
    // -1e20 and MinJointX gives 1e20.
    double Best = Start;
    for (const TJoint* J : Joints)
        if (Better((J->*Coordinate)(), Best))
            Best = (J->*Coordinate)();
    return Best;
}

// A part taken out of the model's list leaves the listing, and its number the index of numbers
// in use.
void Unlisted(TGearPart& Part, TPartNumbers& Numbers) {
    // The listing is cleared and the number freed, so that number can be handed out again.
    Part.SetListing(nullptr);
    Numbers.Remove(Part.ID());
}

// Takes every part of Parts out of the model's list, in one pass.
template <class TList>
void Unlist(TList& List, TPartNumbers& Numbers, const std::unordered_set<const TGearPart*>& Parts) {
    // Each part of the list that is in Parts is unlisted first, and then all of them are removed
    // in one RemoveIf rather than one removal per part.
    auto Leaves = [&Parts](const TGearPart* Part) { return Parts.count(Part) != 0; };
    for (TGearPart* Part : List)
        if (Leaves(Part))
            Unlisted(*Part, Numbers);
    List.RemoveIf(Leaves);
}

} // namespace

// The info and all three lists count their changes in the one FRevision.
TGearData::TGearData(TComponent* AOwner) : TComponent(AOwner) {
    FGearInfo.SetRevision(&FRevision);
    FJoints.SetRevision(&FRevision);
    FLinks.SetRevision(&FRevision);
    FDrives.SetRevision(&FRevision);
}

TGearData::~TGearData() {
    // The handlers are cleared first, so clearing the model while it is freed raises no events.
    // The surface is let go last.
    OnJointSelected = nullptr;
    OnLinkSelected = nullptr;
    OnDataChanged = nullptr;
    Clear(false);
    SetMMSurface(nullptr);
}

void TGearData::SetMMSurface(TMMSurface* Surface) {
    FMMSurface = Surface;
}

TRack* TGearData::Rack() const {
    // The frame, when there is one, is the first link, where AddRack keeps it; otherwise nullptr.
    return FLinks.Empty() ? nullptr : AsRack(FLinks.First());
}

// Creation

TJoint* TGearData::NewJoint(TPlacement Where, double X, double Y) {
    // The number is the smallest free joint number at the time of making, taken before the joint
    // is listed, and it is the number AddJoint records when Where.InModel.
    TJoint* Joint = FParts.AddNew<TJoint>();
    Joint->SetX(X);
    Joint->SetY(Y);
    Joint->SetID(NextFreeJointID());
    ApplyToJoint(*Joint);
    if (Where.OnSurface)
        Joint->SetMMSurface(FMMSurface);
    if (Where.InModel)
        AddJoint(Joint);
    Joint->Paint();
    return Joint;
}

TLink* TGearData::NewLink(TPlacement Where, const std::string& Identifier) {
    TLink* Link = FParts.AddNew<TLink>();
    ApplyToLink(*Link);
    Link->SetIdentifier(Identifier);
    Link->SetID(NextFreeLinkID());
    if (Where.OnSurface)
        Link->SetMMSurface(FMMSurface);
    if (Where.InModel)
        AddLink(Link);
    return Link;
}

TRack* TGearData::NewRack(TPlacement Where, const std::string& Identifier) {
    TRack* Frame = FParts.AddNew<TRack>();
    ApplyToLink(*Frame);
    Frame->SetIdentifier(Identifier);
    // The frame always takes number 1 instead of a free one.
    Frame->SetID(1);
    if (Where.OnSurface)
        Frame->SetMMSurface(FMMSurface);
    if (Where.InModel)
        AddRack(Frame);
    return Frame;
}

TSlider* TGearData::NewSlider(TPlacement Where, const std::string& Identifier,
                              bool WithVirtualJoint) {
    TSlider* Slider = FParts.AddNew<TSlider>();
    ApplyToLink(*Slider);
    Slider->SetIdentifier(Identifier);
    Slider->SetID(NextFreeLinkID());
    // The virtual joint is made with the same placement, at the origin, and belongs to the slider
    // before the slider is listed. AddLink then finds it already listed and keeps its number.
    if (WithVirtualJoint) {
        TJoint* Virtual = NewJoint(Where, 0, 0);
        Virtual->SetIsVirtual(true);
        Slider->AddJoint(Virtual);
    }
    if (Where.OnSurface)
        Slider->SetMMSurface(FMMSurface);
    if (Where.InModel)
        AddLink(Slider);
    return Slider;
}

TDrive* TGearData::NewDrive(TPlacement Where) {
    // Drives are adopted as owned objects rather than made in the store, and they get no number.
    TDrive* Drive = FParts.AdoptDrive(std::make_unique<TDrive>());
    ApplyToDrive(*Drive);
    if (Where.OnSurface)
        Drive->SetMMSurface(FMMSurface);
    if (Where.InModel)
        AddDrive(Drive);
    return Drive;
}

// Adding

void TGearData::AddJoint(TJoint* Joint) {
    ListJoint(Joint);
    // A part already bound to a surface keeps it; only an unbound one gets the model's surface.
    if (!Joint->MMSurface())
        Joint->SetMMSurface(FMMSurface);
}

void TGearData::AddLink(TCustomLink* Link) {
    // A frame goes through AddRack, which puts it first and replaces any earlier frame.
    if (auto* Frame = AsRack(Link)) {
        AddRack(Frame);
        return;
    }
    // Appended first, so that the joint's own provisional number counts as taken.
    for (TJoint* Joint : Link->Joints())
        if (!FJoints.Contains(Joint)) {
            ListJoint(Joint);
            Joint->SetID(NextFreeJointID());
        }
    // Ordinary links are appended at the end, behind the frame.
    ListLink(Link, FLinks.Count());
    if (!Link->MMSurface())
        Link->SetMMSurface(FMMSurface);
}

void TGearData::AddRack(TRack* Frame) {
    // The bracket groups the redraws of the frame swap into one.
    TMMUpdateBracket Bracket(FMMSurface);
    TRack* Old = Rack();
    // A link listed before its frame stays in the model: the frame goes in front of it.
    ListLink(Frame, 0);
    // The old frame is detached from its joints and freed, and the drives this leaves invalid are
    // dropped.
    if (Old) {
        DetachAllJoints(Old);
        FreeLink(Old);
        RemoveInvalidDrives();
    }
    // The frame must hold number 1. A link after the frame that holds 1 is first given the
    // smallest free number, and then the frame takes 1. The search starts at index 1 so that the
    // new frame itself is skipped.
    if (Frame->ID() != 1) {
        auto Holder = std::find_if(FLinks.begin() + 1, FLinks.end(),
                                   [](const TCustomLink* L) { return L->ID() == 1; });
        if (Holder != FLinks.end())
            (*Holder)->SetID(NextFreeLinkID());
        Frame->SetID(1);
    }
    if (!Frame->MMSurface())
        Frame->SetMMSurface(FMMSurface);
}

void TGearData::AddDrive(TDrive* Drive) {
    ListDrive(Drive);
    if (!Drive->MMSurface())
        Drive->SetMMSurface(FMMSurface);
}

void TGearData::AttachJointToRack(TJoint* Joint) {
    // Needs a frame: debug builds stop at the assert, and other builds leave the joint untouched.
    // A joint that is not yet listed is listed before it is attached.
    TRack* Frame = Rack();
    assert(Frame && "a frame joint needs a frame");
    if (!Frame)
        return;
    if (!FJoints.Contains(Joint))
        ListJoint(Joint);
    Frame->AddJoint(Joint);
}

// Numbering and lookup

int TGearData::NextFreeJointID() const {
    // Debug builds check the number index against the list itself, and a mismatch means a number
    // changed without the index seeing it.
    const int ID = FJointNumbers.SmallestFree();
    assert(!JointIDExists(ID) && "a joint changed its number unseen");
    return ID;
}

int TGearData::NextFreeLinkID() const {
    const int ID = FLinkNumbers.SmallestFree();
    assert(!LinkIDExists(ID) && "a link changed its number unseen");
    return ID;
}

// The listing, the number and the back-pointer to the listing go together. UnlistJoint undoes all
// three, and only for a joint that is actually in the list.
void TGearData::ListJoint(TJoint* Joint) {
    FJoints.Add(Joint);
    FJointNumbers.Add(Joint->ID());
    Joint->SetListing(&FJointListing);
}

void TGearData::UnlistJoint(TJoint* Joint) {
    if (FJoints.Remove(Joint) >= 0)
        Unlisted(*Joint, FJointNumbers);
}

// Clears every back-pointer first, then empties the list and the numbers together.
void TGearData::UnlistAllJoints() {
    for (TJoint* Joint : FJoints)
        Joint->SetListing(nullptr);
    FJoints.Clear();
    FJointNumbers.Clear();
}

// Index 0 is used for a frame and the list count for the end.
void TGearData::ListLink(TCustomLink* Link, int Index) {
    FLinks.Insert(Index, Link);
    FLinkNumbers.Add(Link->ID());
    Link->SetListing(&FLinkListing);
}

void TGearData::UnlistLink(TCustomLink* Link) {
    if (FLinks.Remove(Link) >= 0)
        Unlisted(*Link, FLinkNumbers);
}

void TGearData::UnlistParts(const std::unordered_set<const TGearPart*>& Parts) {
    Unlist(FJoints, FJointNumbers, Parts);
    Unlist(FLinks, FLinkNumbers, Parts);
}

void TGearData::UnlistAllLinks() {
    for (TCustomLink* Link : FLinks)
        Link->SetListing(nullptr);
    FLinks.Clear();
    FLinkNumbers.Clear();
}

// Drives have no listing or number; they share the model's revision instead, which RemoveDrive
// takes away again.
void TGearData::ListDrive(TDrive* Drive) {
    FDrives.Add(Drive);
    Drive->SetRevision(&FRevision);
}

bool TGearData::JointIDExists(int ID) const {
    return FJoints.FindByID(ID) != nullptr;
}

bool TGearData::LinkIDExists(int ID) const {
    return FLinks.FindByID(ID) != nullptr;
}

// A frame joint is any joint on a rack link.
bool TGearData::IsFrameJoint(const TJoint* Joint) const {
    const TLinkList& Links = Joint->Links();
    return std::any_of(Links.begin(), Links.end(),
                       [](const TCustomLink* L) { return AsRack(L) != nullptr; });
}

// A slide link is a link other than a slider that carries a virtual joint, the joint a slider
// rides on.
bool TGearData::IsSlideLink(const TCustomLink* Link) const {
    if (AsSlider(Link))
        return false;
    const TJointList& Joints = Link->Joints();
    return std::any_of(Joints.begin(), Joints.end(),
                       [](const TJoint* J) { return J->IsVirtual(); });
}

TSlider* TGearData::FindSliderOfJoint(const TJoint* Joint) const {
    for (TCustomLink* Link : Joint->Links())
        if (auto* Slider = AsSlider(Link))
            return Slider;
    return nullptr;
}

// Takes the slider's first virtual joint and returns the first other link on it. Gives nullptr
// when the slider has no virtual joint or nothing else is on that joint.
TCustomLink* TGearData::FindSlideLink(const TSlider* Slider) const {
    const TJointList& Joints = Slider->Joints();
    auto Virtual =
        std::find_if(Joints.begin(), Joints.end(), [](const TJoint* J) { return J->IsVirtual(); });
    if (Virtual == Joints.end())
        return nullptr;
    for (TCustomLink* Link : (*Virtual)->Links())
        if (Link != Slider)
            return Link;
    return nullptr;
}

TJoint* TGearData::FindCommonJoint(const TCustomLink* LinkA, const TCustomLink* LinkB) const {
    if (!LinkA || !LinkB)
        return nullptr;
    const TJointList& Joints = LinkA->Joints();
    // Searched from LinkA's last joint downward, so when the links share several joints the last
    // one in LinkA's order wins.
    for (int I = Joints.Count() - 1; I >= 0; --I)
        if (LinkB->Joints().Contains(Joints.Items(I)))
            return Joints.Items(I);
    return nullptr;
}

TCustomLink* TGearData::FindCommonLink(const TJoint* JointA, const TJoint* JointB) const {
    if (!JointA || !JointB)
        return nullptr;
    for (TCustomLink* Link : JointA->Links())
        if (JointB->Links().Contains(Link))
            return Link;
    return nullptr;
}

bool TGearData::HasRotaryDrive(const TJoint* Joint) const {
    int I = FDrives.IndexOfJoint(Joint);
    return I >= 0 && FDrives.Items(I)->DriveType() == dtRotary;
}

// The positions come from the first drive's intervals; without a drive there is only the present
// position.
int TGearData::PositionCount() const {
    return FDrives.Empty() ? 1 : FDrives.First()->Intervals();
}

double TGearData::MaxJointX() const {
    return JointExtreme(FJoints, &TJoint::X, -NoExtreme, std::greater<>());
}

double TGearData::MaxJointY() const {
    return JointExtreme(FJoints, &TJoint::Y, -NoExtreme, std::greater<>());
}

double TGearData::MinJointX() const {
    return JointExtreme(FJoints, &TJoint::X, NoExtreme, std::less<>());
}

double TGearData::MinJointY() const {
    return JointExtreme(FJoints, &TJoint::Y, NoExtreme, std::less<>());
}

// Drives

bool TGearData::CanAddRotaryDrive(const TJoint* Joint, bool Flag) const {
    // Only the joint's first two links count: one must be the frame and the other a bar. A set
    // Flag, a missing joint, fewer than two links or an existing rotary drive all refuse.
    if (Flag || !Joint || Joint->Links().Count() < 2 || HasRotaryDrive(Joint))
        return false;
    const TCustomLink* L0 = Joint->Links().Items(0);
    const TCustomLink* L1 = Joint->Links().Items(1);
    return (AsRack(L0) && AsBar(L1)) || (AsRack(L1) && AsBar(L0));
}

bool TGearData::CanAddDriveToLink(const TCustomLink* Link, bool IsSlider) const {
    // A link that already has a drive gets no second one. A slider must sit on a slide link. Any
    // other link needs a joint shared with the frame, which also fails when there is no frame.
    if (!Link || FDrives.FindByLink(Link))
        return false;
    if (IsSlider) {
        return IsSliderOnSlideLink(Link);
    }
    return FindCommonJoint(Rack(), Link) != nullptr;
}

TDrive* TGearData::AddRotaryDrive(TJoint* Joint, bool AddToData) {
    // Link0 and Link1 are the joint's first two links in list order. AddToData chooses between
    // CreateDrive and CreateDriveOnSurface.
    if (!Joint || HasRotaryDrive(Joint) || Joint->Links().Count() < 2)
        return nullptr;
    TDrive* Drive = AddToData ? CreateDrive() : CreateDriveOnSurface();
    Drive->SetDriveType(dtRotary);
    Drive->SetJoint(Joint);
    Drive->SetLink0(Joint->Links().Items(0));
    Drive->SetLink1(Joint->Links().Items(1));
    return Drive;
}

TDrive* TGearData::AddRotaryDriveToLink(TCustomLink* Link, bool AddToData) {
    // The drive turns Link against the frame around the joint FindCommonJoint picks for the pair,
    // and none is made when they share no joint.
    TJoint* Common = FindCommonJoint(Rack(), Link);
    if (!Common)
        return nullptr;
    TDrive* Drive = AddToData ? CreateDrive() : CreateDriveOnSurface();
    Drive->SetDriveType(dtRotary);
    Drive->SetLink0(Rack());
    Drive->SetLink1(Link);
    Drive->SetJoint(Common);
    return Drive;
}

TDrive* TGearData::AddSlidingDrive(TSlider* Slider, bool AddToData) {
    // Without a slider, or without a slide link under it, the user gets an information message and
    // no drive is made.
    TCustomLink* SlideLink = Slider ? FindSlideLink(Slider) : nullptr;
    if (!SlideLink) {
        MessageDlg("Der Gleitstein befindet sich auf keiner Schubgeraden.",
                   TMsgDlgType::mtInformation, mbOK);
        return nullptr;
    }
    TDrive* Drive = AddToData ? CreateDrive() : CreateDriveOnSurface();
    Drive->SetDriveType(dtSliding);
    Drive->SetLink0(Slider);
    Drive->SetLink1(SlideLink);
    return Drive;
}

void TGearData::RemoveDrive(TDrive* Drive) {
    // Only a drive that was in the list loses the shared revision.
    if (FDrives.Remove(Drive) >= 0)
        Drive->SetRevision(nullptr);
}

// Change notification

void TGearData::UpdateFrameLink() {
    // Each non-rack link that TFrameJoints finds fixed takes number 1 and the frame name. A link
    // holding 1 that is no longer fixed gets the smallest free number and the link name. Racks are
    // left as they are.
    const TFrameJoints Frame(*this);
    bool Renumbered = false;
    for (TCustomLink* Link : FLinks) {
        if (AsRack(Link))
            continue;
        const bool Fixed = Frame.IsFixed(*Link);
        if (Fixed && Link->ID() != 1) {
            Link->SetID(1);
            Link->SetIdentifier("Gestell");
            Renumbered = true;
        } else if (!Fixed && Link->ID() == 1) {
            Link->SetID(NextFreeLinkID());
            Link->SetIdentifier("Glied");
            Renumbered = true;
        }
    }
    // The pole labels of the link's joints show its number too.
    if (Renumbered)
        ShowEdits();
}

void TGearData::DataChanged() {
    // While any change scope is open the change only waits, and it is raised once when the
    // outermost scope closes.
    if (FChangeScopes > 0) {
        FChangeWaiting = true;
        return;
    }
    // The fixed link is renumbered before the handlers run, so they see the numbers as they will
    // be drawn.
    UpdateFrameLink();
    Raise(OnDataChanged, this);
}

TGearData::TChangeScope::TChangeScope(TGearData& Data)
    : FData(Data), FExceptions(std::uncaught_exceptions()) {
    ++FData.FChangeScopes;
}

TGearData::TChangeScope::~TChangeScope() noexcept(false) {
    // Only the outermost scope acts, and only when a change is waiting. The flag is cleared first,
    // so the raise itself is not held back. A scope left by an exception thrown inside it drops
    // the change, and noexcept(false) lets an exception from the handlers leave the destructor.
    if (--FData.FChangeScopes > 0 || !FData.FChangeWaiting)
        return;
    FData.FChangeWaiting = false;
    if (std::uncaught_exceptions() == FExceptions)
        FData.DataChanged();
}

// Steps run inside a scope, so the change is raised once when this scope closes, or when an
// enclosing one does. The repaint comes after the scope closes, and a Steps that throws raises
// nothing and skips the repaint.
bool TGearData::Edit(const std::function<bool()>& Steps) {
    bool Made = false;
    {
        const TChangeScope Scope(*this);
        Made = Steps();
        if (Made)
            DataChanged();
    }
    if (Made)
        ShowEdits();
    return Made;
}

void TGearData::RenamePart(TGearPart& Part, const std::string& Identifier) {
    // The change waits while a scope is open, but the repaint happens at once.
    Part.SetIdentifier(Identifier);
    DataChanged();
    ShowEdits();
}

void TGearData::ShowEdits() {
    // Without a surface nothing is repainted.
    if (FMMSurface)
        FMMSurface->Repaint(false);
}
