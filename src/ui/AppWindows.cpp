/*
 * Builds the program's windows in the order their links need: the tree and printer factories in
 * the seams, the main window that is handed those seams, the dialogs that take the main window's
 * mechanism, then the seams that reach the dialogs. Each seam is a lambda capturing this, so a
 * seam called later finds whatever member it names at that time. Last, it takes over the
 * application's exception reporter, and the destructor hands the former one back.
 */
#include "ui/AppWindows.h"

#include "files/Preferences.h"
#include "files/uFileManager.h"
#include "gear/uGear.h"
#include "gear/uGearLimits.h"
#include "platform/qt/QtPrinter.h"
#include "ui/ModalSeam.h"
#include "ui/ViewPrinter.h"
#include "ui/fmAbout_new.h"
#include "ui/fmDriveEdit.h"
#include "ui/fmFunc.h"
#include "ui/fmGearDesc.h"
#include "ui/fmJointEdit.h"
#include "ui/fmLinkEdit.h"
#include "ui/fmMain.h"
#include "ui/fmOptions.h"
#include "ui/fmPrintOptions.h"
#include "ui/fmSelFill.h"
#include "ui/fmStartKoplar.h"
#include "ui/uDataViewer.h"

#include <QAction>

#include <filesystem>
#include <system_error>
#include <utility>

TAppWindows::TAppWindows(TQtApplication& App, const std::vector<std::string>& Arguments)
    : FApp(App), FPrinter(std::make_unique<TQtPrinter>()) {
    ConnectMainWindowParts();
    FFormMain = std::make_unique<TFormMain>(FSeams);
    FFormMain->SetCommandLineFile(CommandLineFile(Arguments));
    // Follows the main window, whose mechanism the dialogs are given.
    CreateDialogs();
    ConnectDialogs();
    // Set only once FFormMain exists, since the handler calls into it; std::exchange keeps the
    // former reporter for the destructor.
    FFormerReporter = std::exchange(FApp.OnException, [this](const std::string& Message) {
        FFormMain->ApplicationException(Message);
    });
}

TAppWindows::~TAppWindows() {
    // Runs in the body, before any member is freed, so no exception is sent to a main window that
    // is already gone.
    FApp.OnException = std::move(FFormerReporter);
}

void TAppWindows::ConnectMainWindowParts() {
    FSeams.MakeDataViewer = [this](QTreeWidget& Tree, TGear& Gear, TFormMain& Form) {
        return std::make_unique<TDataViewer>(
            Tree, Gear,
            TDataViewer::TActions{[&Form] { Form.Action("aProperties")->trigger(); },
                                  [this](TDrive& Drive) { return FSeams.EditDrive(Drive); },
                                  [&Form] { Form.UpdateControls(); }});
    };
    // Printing enlarges the sizes in the settings and puts them back; the views follow each.
    FSeams.MakePrinter = [this](TMMSurface& Surface, TGearData& Data) {
        return MakeViewPrinter(Surface, Data, *FPrinter, Preferences(), [this] {
            // Guards calls made while FFormMain does not hold the window.
            if (FFormMain)
                FFormMain->ApplySettings();
        });
    };
}

void TAppWindows::CreateDialogs() {
    TFormMain* Main = FFormMain.get();
    TGear& Gear = *Main->Gear();
    FFormOptions = std::make_unique<TFormOptions>([Main] { Main->ApplySettings(); }, Main);
    FFormSelFill = std::make_unique<TFormSelFill>(Main);
    // Borrows the fill dialog, which is therefore made first and, being declared before it, is
    // freed after it.
    FFormDriveEdit = std::make_unique<TFormDriveEdit>(*FFormSelFill, Main);
    // Asks the mechanism at each call, so the intervals follow the drives as they are then.
    FFormDriveEdit->OtherDrivesIntervals = [&Gear](const TDrive& Drive) {
        return DriveIntervals(Gear.GearData(), &Drive);
    };
    FFormLinkEdit = std::make_unique<TFormLinkEdit>(
        Gear, [this](TDrive& Drive) { return FSeams.EditDrive(Drive); }, Main);
    FFormJointEdit = std::make_unique<TFormJointEdit>(Gear, Main);
    FFormPrintOptions = std::make_unique<TFormPrintOptions>(Main);
    FFormFunc = std::make_unique<TFormFunc>(Gear, Main);
    FFormGearDescription = std::make_unique<TFormGearDescription>(Main);
    FFormAbout_New = std::make_unique<TFormAbout_New>(Main);
}

void TAppWindows::ConnectDialogs() {
    TFormMain* Main = FFormMain.get();
    FSeams.EditDrive = [this](TDrive& Drive) { return FFormDriveEdit->Edit(Drive); };
    FSeams.EditLink = [this](TCustomLink& Link) {
        FFormLinkEdit->SetLink(&Link);
        RunModal(*FFormLinkEdit);
    };
    FSeams.EditJoint = [this](TJoint& Joint) {
        FFormJointEdit->SetJoint(&Joint);
        RunModal(*FFormJointEdit);
    };
    FSeams.ShowOptions = [this] { RunModal(*FFormOptions); };
    FSeams.ShowGearDescription = [this, Main] {
        FFormGearDescription->Execute(Main->Gear()->GearData().GearInfo(),
                                      Main->FileManager()->GetFileInfo());
    };
    FSeams.ShowAbout = [this] { RunModal(*FFormAbout_New); };
    FSeams.StartWindowEndsProgram = [Main] { return StartWindowEndsProgram(Main); };
    FSeams.ShowTransferFunctions = [this] { FFormFunc->Execute(); };
    FSeams.AddApplyTargets = [this](TApplyTargets& Targets) {
        FFormFunc->AddApplyTargets(Targets);
    };
    FSeams.AskPrintView = [this] { return FFormPrintOptions->Ask(); };
    // From the print dialog the printer setup opens over that dialog; from the main window, over
    // the main window.
    FFormPrintOptions->OnPrinterSetup = [this] {
        ShowPrinterSetup(*FPrinter, FFormPrintOptions.get());
    };
    FSeams.PrinterSetup = [this, Main] { ShowPrinterSetup(*FPrinter, Main); };
}

// Arguments[0] is the program, and an empty second argument counts as none. When absolute fails,
// the given path is normalised as it stands. Example: with the current directory /work/gears,
// "../d/./f.gear" becomes "/work/d/f.gear".
std::string CommandLineFile(const std::vector<std::string>& Arguments) {
    if (Arguments.size() < 2 || Arguments[1].empty())
        return {};
    const std::filesystem::path Given(Arguments[1]);
    std::error_code Error;
    const std::filesystem::path Absolute = std::filesystem::absolute(Given, Error);
    return (Error ? Given : Absolute).lexically_normal().string();
}
