// What the window's commands do to the mechanism, its view and its animation.
#include "files/uFileManager.h"
#include "gear/uCouplerPoints.h"
#include "gear/uDrive.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"
#include "platform/Platform.h"
#include "platform/qt/QtGuard.h"
#include "ui/BusyIndicator.h"
#include "ui/fmMain.h"

#include <QEvent>
#include <QKeyEvent>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Both zoom commands pass this one factor with the canvas centre pixel, so each step zooms in or
// out about the middle of the view by the same ratio.
constexpr double ZoomFactor = 1.25;

// Runs a command when the canvas is double clicked.
class TDoubleClickFilter : public QObject {
public:
    // The filter's parent is the canvas, so Qt frees the filter with the canvas; ConnectCommands
    // creates it with new and keeps no pointer to it.
    TDoubleClickFilter(QWidget* Canvas, std::function<void()> OnDoubleClick)
        : QObject(Canvas), FOnDoubleClick(std::move(OnDoubleClick)) {
        // Installed on the canvas itself, so every event for the canvas passes through eventFilter
        // before the canvas handles it.
        Canvas->installEventFilter(this);
    }

protected:
    // Returns false for every event, the double click included, so the canvas still gets its own
    // handling; the command runs inside RunGuarded.
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::MouseButtonDblClick)
            RunGuarded(FOnDoubleClick);
        return false;
    }

private:
    std::function<void()> FOnDoubleClick;
};

} // namespace

// A double click on the draw area triggers the same aProperties action as the menu, so both paths
// share one handler and its rules.
void TFormMain::ConnectCommands() {
    FActions.Connect(*this);
    new TDoubleClickFilter(FDrawArea, [this] { FActions["aProperties"]->trigger(); });
}

// ---- modes ----

void TFormMain::aEditExecute() {
    // A part being drawn is dropped first, so switching modes never leaves a creation pending.
    CancelCreation();
    FGear->SetEditing(true);
    UpdateControls();
    UpdateStatusBar(-1, -1);
    FMMSurface1->Repaint(true);
}

void TFormMain::aAnimateExecute() {
    CancelCreation();
    // The snapshot is taken only when coming from edit mode: IsModified then reports this saved
    // flag while animating, and CountEditWhileAnimating compares later checksums against this one.
    if (FGear->Editing()) {
        FModifiedWhenAnimated = FFileManager->IsModified();
        FEditsWhenAnimated = FFileManager->CalcEditChecksum();
    }
    {
        // The inner scope ends the busy text in panel 4 as soon as SetAnimating returns, before
        // the tree, controls and status bar are refreshed.
        const TBusyIndicator Busy(*StatusPanel(4), "Animation wird vorbereitet …");
        FGear->SetAnimating(true);
    }
    // Leaving edit mode dropped the selection without a selection event.
    if (FDataViewer)
        FDataViewer->Refresh();
    UpdateControls();
    UpdateStatusBar(-1, -1);
}

void TFormMain::aToggleCanMoveExecute() {
    FGear->SetCanMoveItems(!FGear->CanMoveItems());
    UpdateControls();
}

// Does nothing when nothing is being created, so any command can call it first.
void TFormMain::CancelCreation() {
    if (FGear->PartCreator().IsCreating())
        FGear->PartCreator().CancelCreation();
}

void TFormMain::keyPressEvent(QKeyEvent* Event) {
    // Reaches the window wherever in it Escape was pressed, unless a field or editor took it.
    if (Event->key() != Qt::Key_Escape || !FGear->PartCreator().IsCreating()) {
        QMainWindow::keyPressEvent(Event);
        return;
    }
    RunGuarded([this] {
        CancelCreation();
        UpdateControls();
    });
}

// ---- creating parts ----

void TFormMain::StartCreation(TGearPartType Type, const std::string& Identifier) {
    // Cancelling first lets a new creation command replace one in progress, for example starting a
    // link while a slider is being drawn.
    CancelCreation();
    FGear->PartCreator().StartCreation(Type, Identifier);
    UpdateControls();
}

void TFormMain::aCreateLinkExecute() {
    StartCreation(TGearPartType::ptLink, "Glied");
}
void TFormMain::aCreateSliderExecute() {
    StartCreation(TGearPartType::ptSlider, "Gleitstein");
}
void TFormMain::aCreateRackPointExecute() {
    StartCreation(TGearPartType::ptRackJoint, "");
}

// ---- editing the selection ----

void TFormMain::aDeleteExecute() {
    // The tree's highlighted nodes are brought in line with the selection after the deletion.
    FGear->DeleteSelection();
    if (FDataViewer)
        FDataViewer->SyncSelection();
}

void TFormMain::aAddJointExecute() {
    TGearData& Data = FGear->GearData();
    // Needs exactly one selected link; the canvas is updated only when AddCouplerPoint reports
    // true.
    if (Data.SelectedLinks().Count() != 1)
        return;
    if (AddCouplerPoint(Data, *Data.SelectedLinks().First()))
        FMMSurface1->Update();
}

void TFormMain::aSeperateExecute() {
    FGear->GearData().SeparateSelection();
}

void TFormMain::a2ndMotionPointExecute() {
    TGearData& Data = FGear->GearData();
    if (Data.SelectedJoints().Count() != 1)
        return;
    TJoint* Joint = Data.SelectedJoints().First();
    // Applies only to a single selected joint joining exactly two links; a joint on three links
    // returns unchanged.
    if (Joint->Links().Count() != 2)
        return;
    // When the shared control points would keep their coordinates, only Yes goes on; No or closing
    // the box leaves the mechanism as it was.
    if (SecondAssemblyKeepsSharedPoints(*Joint) &&
        MessageDlg("Steuerpunkte Q=A, K() oder S() für nachgeschaltete DGB behalten ihre "
                   "Absolutkoordinaten.\n\nBewegungsbereich ändern?",
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != TModalResult::mrYes)
        return;
    MoveToSecondAssemblyPosition(Data, *Joint);
}

void TFormMain::aOriginInJointExecute() {
    TGearData& Data = FGear->GearData();
    // The && keeps MoveOriginToJoint from running unless exactly one joint is selected, and the
    // message appears only when it returns false.
    if (Data.SelectedJoints().Count() == 1 &&
        !Data.MoveOriginToJoint(Data.SelectedJoints().First()))
        MessageDlg("Der Ursprung kann nicht in dieses Gelenk gelegt werden: andere Gelenke lägen "
                   "dann außerhalb des zulässigen Bereichs.",
                   TMsgDlgType::mtInformation, mbOK);
}

void TFormMain::aPropertiesExecute() {
    // The dialogs edit the mechanism, which stands in a computed position while animating.
    if (FGear->Animating())
        return;
    TGearData& Data = FGear->GearData();
    // The dialogs write into the part themselves: "Übernehmen" raises its change at once, so
    // the window follows while the dialog is open, and its closing raises the change here.
    if (!Data.SelectedLinks().Empty()) {
        // Only the first of several selected links is edited; with a link and a joint both
        // selected, the link's dialog opens first, then the joint's.
        FSeams.EditLink(*Data.SelectedLinks().First());
        Data.DataChanged();
    }
    if (!Data.SelectedJoints().Empty()) {
        FSeams.EditJoint(*Data.SelectedJoints().First());
        Data.DataChanged();
    }
    // Runs even when nothing was selected.
    Data.ShowEdits();
}

// ---- drives ----

void TFormMain::EditNewDrive(TDrive* Drive) {
    if (!Drive)
        return;
    TGearData& Data = FGear->GearData();
    // The drive is kept only when the dialog run inside Edit returns true; otherwise it leaves the
    // drive list first, then the parts, whose removal frees it, so a cancelled dialog leaves no
    // drive behind.
    if (Data.Edit([&] { return FSeams.EditDrive(*Drive); }))
        return;
    Data.RemoveDrive(Drive);
    Data.Parts().Remove(Drive); // frees it, and its symbol leaves the canvas
}

void TFormMain::aAddRotDriveExecute() {
    TGearData& Data = FGear->GearData();
    TDrive* Drive = nullptr;
    // A single selected bar link gets the drive; failing that, a single selected joint is tried,
    // so with one slider link and one joint selected the drive goes to the joint.
    if (Data.SelectedLinks().Count() == 1 && AsBar(Data.SelectedLinks().First()))
        Drive = Data.AddRotaryDriveToLink(Data.SelectedLinks().First(), true);
    if (!Drive && Data.SelectedJoints().Count() == 1)
        Drive = Data.AddRotaryDrive(Data.SelectedJoints().First(), true);
    EditNewDrive(Drive);
    // Repaints whether or not a drive was added; EditNewDrive ignores a null drive.
    FMMSurface1->Repaint(false);
}

void TFormMain::aAddSlideDriveExecute() {
    TGearData& Data = FGear->GearData();
    // Only a single selected link that is a slider gets a sliding drive.
    if (Data.SelectedLinks().Count() == 1)
        if (auto* Slider = AsSlider(Data.SelectedLinks().First()))
            EditNewDrive(Data.AddSlidingDrive(Slider, true));
    FMMSurface1->Repaint(false);
}

// ---- coupler curves ----

void TFormMain::aLinkCurvesExecute() {
    const TGearData& Data = FGear->GearData();
    // GetCurve's result is not kept; it is called once for each coupler point of the single
    // selected link.
    if (Data.SelectedLinks().Count() == 1)
        for (TJoint* Point : CouplerPoints(*Data.SelectedLinks().First()))
            FGear->GetCurve(Point);
}

void TFormMain::aRemoveLinkCurvesExecute() {
    const TGearData& Data = FGear->GearData();
    // Removes the curves of the same points that aLinkCurvesExecute covers.
    if (Data.SelectedLinks().Count() == 1)
        for (const TJoint* Point : CouplerPoints(*Data.SelectedLinks().First()))
            FGear->Curves().RemoveCurve(Point);
}

// ---- the view ----

void TFormMain::aZoomInExecute() {
    FMMSurface1->ZoomInAtPixel(FMMSurface1->GetCenterPixel(), ZoomFactor);
}

void TFormMain::aZoomOutExecute() {
    FMMSurface1->ZoomOutAtPixel(FMMSurface1->GetCenterPixel(), ZoomFactor);
}

void TFormMain::aZoomFitExecute() {
    const TGearData& Data = FGear->GearData();
    // With at most one link there is nothing to fit and the view stays as it is.
    if (Data.Links().Count() <= 1)
        return;
    // A filled cache supplies bounds over the animation; if it has none, the view stays unchanged
    // and the joints' extent is not used as a fallback.
    if (FGear->GearCache().Filled()) {
        if (const std::optional<TMMRect> R = FGear->GearCache().GetCachedBounds())
            FMMSurface1->ZoomToMMRect(R->Left, R->Right, R->Bottom, R->Top);
        return;
    }
    // Both calls pass left, right, bottom, top: here the smallest and largest joint coordinates.
    FMMSurface1->ZoomToMMRect(Data.MinJointX(), Data.MaxJointX(), Data.MinJointY(),
                              Data.MaxJointY());
}

void TFormMain::aCenterViewExecute() {
    FMMSurface1->CenterToPixel(FGear->MousePos());
}

// ---- animation ----

void TFormMain::aAnimStartExecute() {
    FGear->Animator().Play();
}

void TFormMain::aAnimStopExecute() {
    FGear->Animator().Stop(true);
}

void TFormMain::aAnimPauseExecute() {
    // Pause refreshes only the status bar here; the controls follow from the OnPause handler set
    // in BindGearEvents.
    FGear->Animator().Pause();
    UpdateStatusBar(-1, -1);
}

void TFormMain::aAnimNextExecute() {
    // Next and Prev refresh controls and status themselves, since OnNext only refreshes the status
    // bar.
    FGear->Animator().Next();
    UpdateControls();
    UpdateStatusBar(-1, -1);
}

void TFormMain::aAnimPrevExecute() {
    FGear->Animator().Prev();
    UpdateControls();
    UpdateStatusBar(-1, -1);
}

// ---- other windows ----

void TFormMain::aOptionsExecute() {
    FSeams.ShowOptions();
}

void TFormMain::aShowGearDescriptionExecute() {
    // The author and the description are part of the document.
    FGear->GearData().Edit([this] {
        FSeams.ShowGearDescription();
        return true;
    });
}

void TFormMain::aAboutExecute() {
    FSeams.ShowAbout();
}

void TFormMain::aShowFuncExecute() {
    // Animation is stopped before the transfer functions window opens, and afterwards the cache is
    // put at position 0.
    FGear->Animator().Stop(true);
    FSeams.ShowTransferFunctions();
    FGear->GearCache().ApplyPosition(0);
}

void TFormMain::PrintMenuExecute() {
    // The menu entry triggers the aPrint action, so both paths run the same command.
    FActions["aPrint"]->trigger();
}

void TFormMain::PrinterSetupExecute() {
    FSeams.PrinterSetup();
}

void TFormMain::aPrintExecute() {
    TGearData& Data = FGear->GearData();
    // The tree and the commands follow the selection the print lets go of.
    Data.Edit([&] {
        // The selection is cleared before the view is asked for, and stays cleared even when the
        // dialog returns no view or no printer exists.
        Data.DeselectLinks();
        Data.DeselectJoints();
        if (const std::optional<int> View = FSeams.AskPrintView(); View && FMMPrinter) {
            try {
                // A failed print is caught and reported with the exception's text; the Edit call
                // still returns true.
                FMMPrinter->Print(FFileManager->GetDisplayName(), *View);
            } catch (const std::exception& E) {
                MessageDlg(std::string("Das Getriebe konnte nicht gedruckt werden.\rFehler: ") +
                               E.what(),
                           TMsgDlgType::mtError, mbOK);
            }
        }
        return true;
    });
}
