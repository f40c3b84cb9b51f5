// The status bar, the caption and the handlers of the model's events.
#include "files/uFileManager.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "platform/FormatNumber.h"
#include "platform/Platform.h"
#include "ui/StatusPanel.h"
#include "ui/fmMain.h"

#include <QLabel>

#include <string>
#include <vector>

namespace {

bool HasSeveralLinks(const TJoint& Joint) {
    return Joint.Links().Count() > 1;
}

std::string Millimetres(double Value) {
    return FormatFixed(Value, 3) + " mm";
}

} // namespace

// Play, Stop and Pause share one handler that refreshes controls and status bar; OnNext refreshes
// only the status bar.
void TFormMain::BindGearEvents() {
    FGear->OnMouseMove = [this](TObject*, TShiftState, int X, int Y, double, double) {
        UpdateStatusBar(X, Y);
    };
    FGear->OnAcceptJointConnection = [this](TObject*, TMouseButton, TShiftState Shift, int, int,
                                            double, double, TJoint* Joint1, TJoint* Joint2,
                                            bool& Accept) {
        // The verdict goes back through the Accept reference, which the event's raiser reads after
        // the handler returns.
        Accept = GearAcceptJointConnection(Shift, *Joint1, *Joint2);
    };
    FGear->PartCreator().OnPartCreated = [this](TObject*, TGearPart* Part, TGearPartType Type) {
        GearPartCreated(Part, Type);
    };
    TGearData& Data = FGear->GearData();
    Data.OnDataChanged = [this](TObject*) { GearDataChanged(); };
    Data.OnLinkSelected = [this](TObject*) { GearSelectionChanged(); };
    Data.OnJointSelected = [this](TObject*) { GearSelectionChanged(); };
    TAnimator& Animator = FGear->Animator();
    Animator.OnNext = [this](TObject*) { UpdateStatusBar(-1, -1); };
    const TNotifyEvent StateChanged = [this](TObject*) {
        UpdateControls();
        UpdateStatusBar(-1, -1);
    };
    Animator.OnPlay = StateChanged;
    Animator.OnStop = StateChanged;
    Animator.OnPause = StateChanged;
}

void TFormMain::GearDataChanged() {
    CountEditWhileAnimating();
    if (FDataViewer)
        FDataViewer->Refresh();
    // Also where a drag has just moved the parts that the mouse's move showed before.
    UpdateControls();
}

void TFormMain::GearSelectionChanged() {
    UpdateControls();
    if (FDataViewer)
        FDataViewer->SyncSelection();
}

void TFormMain::GearPartCreated(TGearPart* Part, TGearPartType PartType) {
    FGear->PartCreator().AddToModel(Part, PartType);
}

bool TFormMain::GearAcceptJointConnection(TShiftState Shift, TJoint& Joint1, TJoint& Joint2) {
    // Refused while Ctrl is held or when the two joints already share a link; the link lookup is
    // skipped when Ctrl is held.
    bool Accept =
        !Shift.Contains(TShiftState::ssCtrl) && !FGear->GearData().FindCommonLink(&Joint1, &Joint2);
    // Joining a joint that already sits on more than one link needs the user's Yes.
    if (Accept && (HasSeveralLinks(Joint1) || HasSeveralLinks(Joint2)))
        Accept = MessageDlg("Sollen die folgenden Punkte miteinander verbunden werden?\r\n     " +
                                Joint1.GetDisplayText() + "\r\n     " + Joint2.GetDisplayText(),
                            TMsgDlgType::mtConfirmation, mbYes | mbNo) == TModalResult::mrYes;
    // Every refusal, by rule or by answer, shows the no-entry cursor on the surface.
    if (!Accept)
        FMMSurface1->Control()->SetCursor(TCursor::crNo);
    return Accept;
}

void TFormMain::UpdateStatusBar(int X, int Y) {
    if (FInitializing || FClosing)
        return;
    // Without a mouse position the panels that depend on it keep what the last move wrote.
    const bool AtMouse = X != NoMousePosition || Y != NoMousePosition;

    SetPanel(4, ModeText(FGear->Animating(), FGear->Animator().ActualGearPosition()));
    // Skips the pixel conversion while the surface's horizontal scale is zero.
    if (AtMouse && FMMSurface1->ScaleX() != 0) {
        // Kept in model units so ShowModelAtMouse can map it back to pixels after the view or the
        // parts change.
        FMouseWorld = MMPoint(FMMSurface1->PixelToMMX(X, true), FMMSurface1->PixelToMMY(Y, true));
        SetPanel(1, "x=" + Millimetres(FMouseWorld->X) + "  y=" + Millimetres(FMouseWorld->Y));
    }
    ShowSelection();
    if (AtMouse)
        ShowPartAt(X, Y);
    UpdateCaption();
}

void TFormMain::ShowModelAtMouse() {
    ShowSelection();
    // The stored point is turned back into pixels because zoom or panning may have moved it since
    // the last mouse move.
    if (FMouseWorld && FMMSurface1->ScaleX() != 0) {
        const TPoint At = FMMSurface1->MMToPixel(*FMouseWorld, true);
        ShowPartAt(At.X, At.Y);
    }
}

void TFormMain::ShowPartAt(int X, int Y) {
    const TGearData& Data = FGear->GearData();
    // Joints are tested before links, so a joint lying on a link is reported as the joint.
    if (const TJoint* Joint = Data.FindJointAt(X, Y))
        SetPanel(3, "Gelenk: " + Joint->GetDisplayText());
    else if (const TCustomLink* Link = Data.FindLinkAt(X, Y))
        SetPanel(3, "Glied: " + Link->GetDisplayText());
    else
        SetPanel(3, "");
}

void TFormMain::ShowSelection() {
    const TGearData& Data = FGear->GearData();
    const TCustomLink* L =
        Data.SelectedLinks().Count() == 1 ? Data.SelectedLinks().First() : nullptr;
    const TJoint* J = Data.SelectedJoints().Count() == 1 ? Data.SelectedJoints().First() : nullptr;
    // A link's form needs a point: the one panel 1 shows. Another part's text never stays.
    if (L && FMouseWorld) {
        const TMMPoint Local = L->GlobalToLocal(*FMouseWorld);
        const std::string ID = std::to_string(L->ID());
        SetPanel(2, "x(" + ID + ")=" + Millimetres(Local.X) + "  y(" + ID +
                        ")=" + Millimetres(Local.Y));
    } else if (J && !L) {
        SetPanel(2, "x=" + Millimetres(J->X()) + "  y=" + Millimetres(J->Y()));
    } else {
        SetPanel(2, "");
    }
}

void TFormMain::SetPanel(int Index, const std::string& Text) {
    FStatusPanels[Index]->setText(QString::fromUtf8(Text));
}

void TFormMain::UpdateCaption() {
    if (!FileManager())
        return;
    const std::string Name = FFileManager->GetDisplayName();
    // The asterisk follows IsModified, which while animating reports the snapshot taken on
    // entering animation.
    setWindowTitle(QString::fromUtf8("KOPLAR für Windows - " + Name + (IsModified() ? "*" : "")));
}
