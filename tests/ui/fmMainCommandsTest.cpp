// What the main window's commands do to the mechanism, its view and its animation.
#include "MainWindowRig.h"
#include "gear/uGearUtils.h"
#include "gear/uPartCreator.h"

#include <QScrollBar>
#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

// The tree as the window drives it: counts what it is told, and fails on request.
struct TTreeLog {
    int Refreshes = 0;
    int Syncs = 0;
    // Depth of open updates: BeginUpdate adds one and EndUpdate takes one away, so a balanced pair
    // leaves it unchanged.
    int Updating = 0;
    // When set, every Refresh is still counted and then throws, so a test can see how a command
    // copes with a tree that fails.
    bool FailRefresh = false;
};

// Reports each tree call into a log it only refers to. The log is a fixture field, so it must
// outlive the tree that the seam hands out.
class TRecordingTree : public TGearTreeView {
public:
    explicit TRecordingTree(TTreeLog& Log) : FLog(Log) {}
    void BeginUpdate() override { ++FLog.Updating; }
    void EndUpdate() override { --FLog.Updating; }
    // The count comes before the throw, so a failed refresh still shows up in Refreshes.
    void Refresh() override {
        ++FLog.Refreshes;
        if (FLog.FailRefresh)
            throw std::runtime_error("tree broken");
    }
    void SyncSelection() override { ++FLog.Syncs; }

private:
    TTreeLog& FLog;
};

// Records each print as the title, a space and the view number. It fails for view 2, so the
// window's error report can be checked.
class TRecordingPrinter : public TViewPrinter {
public:
    explicit TRecordingPrinter(std::vector<std::string>& Log) : FLog(Log) {}
    // For the untitled document and view 1 this records "Unbenannt1.kxw 1". View 2 is recorded too
    // and then throws the message that aPrint must pass on.
    void Print(const std::string& Title, int PrintView) override {
        FLog.push_back(Title + " " + std::to_string(PrintView));
        if (PrintView == 2)
            throw std::runtime_error("Kein Papier");
    }

private:
    std::vector<std::string>& FLog;
};

// The window with a recording tree and printer.
class FormMainCommands : public TMainWindowTest {
protected:
    // The seams capture this and route both recorders into the fixture's own fields. They are set
    // before Reopen, so the window opened here can build its tree and printer through them.
    FormMainCommands() {
        Seams.MakeDataViewer = [this](QTreeWidget&, TGear&, TFormMain&) {
            return std::make_unique<TRecordingTree>(Tree);
        };
        Seams.MakePrinter = [this](TMMSurface&, TGearData&) {
            return std::make_unique<TRecordingPrinter>(Printed);
        };
        Reopen();
        // Clears whatever the tree was told while the window opened, so each test starts from zero
        // counts.
        Tree = {};
    }

    TMMSurface& Surface() const { return Form->MMSurface1(); }
    // Turns a model point in millimetres into the canvas pixel it is drawn at.
    TPoint PixelOf(double X, double Y) const { return Surface().MMToPixel(MMPoint(X, Y), true); }
    // Hands a mouse-down at the pixel of (X, Y) straight to the part creator, with no Qt event, as
    // a click while a part is being drawn.
    void Click(double X, double Y) const {
        const TPoint P = PixelOf(X, Y);
        Gear().PartCreator().MouseDown(P.X, P.Y);
    }

    TTreeLog Tree;
    std::vector<std::string> Printed;
};

// J is shared by three links, and separating takes off only the last one added, L3. J keeps L1 and
// L2, so its count goes from three to two, and the tree is refreshed.
TEST_F(FormMainCommands, SeperateSplitsAJointsFirstAndLastLinkOrTwoSelectedLinks) {
    TJoint* J = Build->Joint(0, 0);
    TLink* L1 = Build->Link({J, Build->Joint(10, 0)});
    TLink* L2 = Build->Link({J, Build->Joint(0, 10)});
    TLink* L3 = Build->Link({J, Build->Joint(-10, 0)});
    Changed();
    Select(J);
    Tree = {};
    Run("aSeperate");
    EXPECT_EQ(J->Links().Count(), 2);
    EXPECT_TRUE(J->Links().Contains(L1));
    EXPECT_TRUE(J->Links().Contains(L2));
    EXPECT_FALSE(L3->Joints().Contains(J));
    EXPECT_GE(Tree.Refreshes, 1);

    // Two selected links are separated, whichever joint they share.
    Model().SelectLink(L2, false);
    Model().SelectLink(L1, true);
    // Force asks for the command directly, whatever its enabled state, as with the disabled
    // aAddJoint below. Splitting the pair leaves J with one link and clears the link selection.
    Force("aSeperate");
    EXPECT_EQ(J->Links().Count(), 1);
    EXPECT_TRUE(Model().SelectedLinks().Empty());
}

// P belongs to the coupler alone, so moving C into its other assembly position must carry P along.
// P's coordinates in the coupler's own frame, taken before the move, match afterwards to 1e-9, and
// no question is asked.
TEST_F(FormMainCommands, SecondMotionPointMirrorsTheJointAndKeepsCouplerPointsOnTheirLinks) {
    const TCrankRocker M = CrankRocker();
    TJoint* P = Build->Joint(30, 50); // a coupler point of the coupler only
    M.Coupler->AddJoint(P);
    Changed();
    const TMMPoint Local = M.Coupler->GlobalToLocal(P->Position());
    TMMPoint Expected = M.C->Position();
    // The fixture's SecondAssemblyPosition works out in Expected where C must land, for comparison
    // after the command.
    SecondAssemblyPosition(*M.C, Expected);
    Select(M.C);
    ASSERT_TRUE(Action("a2ndMotionPoint")->isEnabled());
    Run("a2ndMotionPoint");
    ExpectAt(M.C, Expected.X, Expected.Y);
    const TMMPoint Now = M.Coupler->GlobalToLocal(P->Position());
    EXPECT_NEAR(Now.X, Local.X, 1e-9);
    EXPECT_NEAR(Now.Y, Local.Y, 1e-9);
    EXPECT_TRUE(Platform.Scripted().Asked.empty());
}

// P also carries a further link, so the command asks before changing the range. The scripted
// answers are used in order: No for the first run and Yes for the second.
TEST_F(FormMainCommands, SecondMotionPointAnsweredNoLeavesSharedCouplerPointsAlone) {
    const TCrankRocker M = CrankRocker();
    TJoint* P = Build->Joint(30, 50);
    M.Coupler->AddJoint(P);
    Build->Link({P, Build->Joint(30, 80)}); // P drives a further link
    Changed();
    Select(M.C);
    Platform.Scripted().Answers = {TModalResult::mrNo, TModalResult::mrYes};
    Run("a2ndMotionPoint");
    ASSERT_EQ(Platform.Scripted().Asked.size(), 1u);
    EXPECT_EQ(Platform.Scripted().Asked[0].Text,
              "Steuerpunkte Q=A, K() oder S() für nachgeschaltete DGB behalten ihre "
              "Absolutkoordinaten.\n\nBewegungsbereich ändern?");
    // No leaves everything in place: C stays at (60, 40) and P at (30, 50).
    ExpectAt(M.C, 60, 40);
    ExpectAt(P, 30, 50);
    // Yes: the joint moves, the shared point keeps its absolute place.
    Run("a2ndMotionPoint");
    EXPECT_NE(M.C->Position(), MMPoint(60, 40));
    ExpectAt(P, 30, 50);
}

// Without a link the fit leaves the view as it was; with the crank-rocker it changes. Once
// animated, the fit covers every cached position, not only the one shown. B starts at (0, 20) and
// reaches y = -20 in other positions, so the fitted view spans at least -20 to 40.
TEST_F(FormMainCommands, ZoomFitNeedsALinkAndFitsEveryCachedPositionWhenAnimated) {
    const TMMRect Start = Surface().ViewRect();
    Run("aZoomFit");
    EXPECT_EQ(Surface().ViewRect(), Start);

    const TCrankRocker M = CrankRocker();
    Run("aZoomFit");
    EXPECT_NE(Surface().ViewRect(), Start);
    Run("aAnimate");
    ASSERT_TRUE(Gear().GearCache().Filled());
    ExpectAt(M.B, 0, 20);
    Run("aZoomFit");
    // The crank swings down to y = -20 in positions not shown now.
    EXPECT_LE(Surface().YMin(), -20);
    EXPECT_GE(Surface().YMax(), 40);
}

// The animator's own jump-to-first option is switched off first. The return to position 0 after
// two steps can then only come from aAnimStop itself, which also stops playing.
TEST_F(FormMainCommands, AnimStopAlwaysShowsTheFirstPosition) {
    const TCrankRocker M = CrankRocker();
    Gear().Animator().SetJumpToFirstIfStoppped(false);
    Run("aAnimate");
    Run("aAnimStart");
    Gear().Animator().Next();
    Gear().Animator().Next();
    ASSERT_NE(M.B->Position(), MMPoint(0, 20));
    Run("aAnimStop");
    EXPECT_EQ(Gear().Animator().ActualGearPosition(), 0);
    ExpectAt(M.B, 0, 20);
    EXPECT_FALSE(Gear().Animator().IsPlaying());
}

TEST_F(FormMainCommands, RotaryDriveFallsBackToTheSelectedJoint) {
    const TCrankRocker M = CrankRocker();
    // A coupler gives no drive; the joint the user selects after it takes the selection over.
    Select(M.Coupler);
    Select(M.D);
    Force("aAddRotDrive");
    // The crank-rocker brings one drive of its own, so the new drive makes two. It lands on D, the
    // joint selected after the coupler, and exactly one drive dialog is shown.
    ASSERT_EQ(Model().Drives().Count(), 2);
    EXPECT_EQ(Model().Drives().Last()->Joint(), M.D);
    EXPECT_EQ(DriveDialogs, 1);
}

TEST_F(FormMainCommands, CancelledDriveDialogLeavesNoDrive) {
    const TCrankRocker M = CrankRocker();
    TSlider* S = Build->Slider(Build->Link({Build->Joint(0, 80), Build->Joint(100, 80)}), 50, 80);
    Changed();
    // The drive dialog is answered with cancel for a rotary drive on the rocker and a slide drive
    // on the slider S. Each time the drive count stays at the crank-rocker's one and no graphic
    // item is left behind, yet both dialogs were shown.
    DriveDialogAnswer = false;
    const int Items = Surface().GraphicItems().Count();
    for (TCustomLink* Link : {static_cast<TCustomLink*>(M.Rocker), static_cast<TCustomLink*>(S)}) {
        Select(Link);
        Run(Link == S ? "aAddSlideDrive" : "aAddRotDrive");
        EXPECT_EQ(Model().Drives().Count(), 1);
        EXPECT_EQ(Surface().GraphicItems().Count(), Items);
    }
    EXPECT_EQ(DriveDialogs, 2);
    // OK keeps it.
    DriveDialogAnswer = true;
    // S is still selected from the last pass of the loop, so this OK adds its slide drive as the
    // second drive.
    Run("aAddSlideDrive");
    EXPECT_EQ(Model().Drives().Count(), 2);
}

// With no view chosen, AskPrintView returns empty and nothing is printed, yet the joint selection
// is cleared and the tree refreshed once. View 1 prints under the document's name. View 2 makes
// the printer throw, and its message is shown as an error with only OK.
TEST_F(FormMainCommands, PrintAsksForTheViewAndReportsFailures) {
    const TCrankRocker M = CrankRocker();
    Select(M.B);
    std::optional<int> View;
    // The lambda holds View by reference, so each later assignment changes what the next aPrint is
    // told.
    Seams.AskPrintView = [&View] { return View; };
    Tree = {};
    Run("aPrint");
    EXPECT_TRUE(Printed.empty());
    EXPECT_TRUE(Model().SelectedJoints().Empty());
    EXPECT_EQ(Tree.Refreshes, 1);

    View = 1;
    Run("aPrint");
    EXPECT_EQ(Printed, std::vector<std::string>{"Unbenannt1.kxw 1"});
    View = 2;
    Run("aPrint");
    ASSERT_EQ(Platform.Scripted().Asked.size(), 1u);
    EXPECT_EQ(Platform.Scripted().Asked[0].Text,
              "Das Getriebe konnte nicht gedruckt werden.\rFehler: Kein Papier");
    EXPECT_EQ(Platform.Scripted().Asked[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Platform.Scripted().Asked[0].Buttons, unsigned{mbOK});
}

// For a bar from (0, 0) to (40, 0), the coupler point is placed at (20, 10): midway along the bar
// and 10 to the side. The model lists the new joint and the tree is refreshed once.
TEST_F(FormMainCommands, AddJointPlacesTheCouplerPointByTheLinkAndTellsTheModel) {
    TLink* Bar = Build->Link({Build->Joint(0, 0), Build->Joint(40, 0)});
    Changed();
    Select(Bar);
    Tree = {};
    Run("aAddJoint");
    ASSERT_EQ(Bar->Joints().Count(), 3);
    ExpectAt(Bar->Joints().Last(), 20, 10);
    EXPECT_TRUE(Model().Joints().Contains(Bar->Joints().Last()));
    EXPECT_EQ(Tree.Refreshes, 1);

    TSlider* S = Build->Slider(Bar, 20, 0);
    Changed();
    for (TCustomLink* Link :
         {static_cast<TCustomLink*>(Model().Rack()), static_cast<TCustomLink*>(S)}) {
        Select(Link);
        const int Before = Link->Joints().Count();
        // For the rack and the slider, the point goes to (50, 50) in the link's own frame. It is
        // mapped to global coordinates before the command, so the comparison uses the frame as it
        // was.
        const TMMPoint Expected = Link->LocalToGlobal(MMPoint(50, 50));
        Run("aAddJoint");
        ASSERT_EQ(Link->Joints().Count(), Before + 1);
        ExpectAt(Link->Joints().Last(), Expected.X, Expected.Y);
    }
    // The bar now carries the slider: no point is added to it, even when asked directly.
    Select(Bar);
    // With the slider on the bar the action is disabled, and forcing it adds no joint to the
    // model.
    EXPECT_FALSE(Action("aAddJoint")->isEnabled());
    const int Joints = Model().Joints().Count();
    Force("aAddJoint");
    EXPECT_EQ(Model().Joints().Count(), Joints);
}

// A click after aCreateLink adds a part to the model. Running the command again drops that
// half-drawn part but stays in creating mode with the action checked. A second half-drawn part is
// then dropped by aAnimate, which also ends creating, as does returning to aEdit from slider
// creation.
TEST_F(FormMainCommands, CreateCommandsAndModeSwitchesDiscardAHalfDrawnPart) {
    CrankRocker();
    const int Parts = Model().Parts().Count();
    Run("aCreateLink");
    Click(100, 100);
    ASSERT_GT(Model().Parts().Count(), Parts);
    Run("aCreateLink");
    EXPECT_EQ(Model().Parts().Count(), Parts);
    EXPECT_TRUE(Gear().PartCreator().IsCreating());
    EXPECT_TRUE(Action("aCreateLink")->isChecked());

    Click(100, 100);
    Run("aAnimate");
    EXPECT_EQ(Model().Parts().Count(), Parts);
    EXPECT_FALSE(Gear().PartCreator().IsCreating());
    Run("aEdit");
    Run("aCreateSlider");
    Run("aEdit");
    EXPECT_FALSE(Gear().PartCreator().IsCreating());
}

// Escape, wherever in the window it is pressed, drops a half-drawn link with its rubber band:
// the next click starts afresh instead of finishing it.
TEST_F(FormMainCommands, EscapeDiscardsAHalfDrawnLink) {
    // Each target is fetched through a lambda because Reopen replaces the window on every pass,
    // which would leave a stored pointer dangling. The targets are the canvas, the tree widget
    // found by its object name, and the window itself.
    const std::function<QWidget*()> Targets[] = {
        [&] { return Form->DrawArea(); },
        [&] { return Form->findChild<QWidget*>(QStringLiteral("tvGearData")); },
        [&] { return static_cast<QWidget*>(Form.get()); },
    };
    for (const auto& Target : Targets) {
        // A fresh window and mechanism for each target keeps the passes apart.
        Reopen();
        CrankRocker();
        SCOPED_TRACE(Target()->objectName().toStdString());
        const int Parts = Model().Parts().Count();
        const int Links = Model().Links().Count();
        const int Items = Surface().GraphicItems().Count();
        Run("aCreateLink");
        const TPoint First = PixelOf(100, 100);
        const TPoint Mouse = PixelOf(120, 80);
        // Real Qt events this time: the click places the first joint and the move draws the band
        // to the mouse, so more than one graphic item is added.
        QTest::mouseClick(Form->DrawArea(), Qt::LeftButton, {}, QPoint(First.X, First.Y));
        QTest::mouseMove(Form->DrawArea(), QPoint(Mouse.X, Mouse.Y));
        ASSERT_GT(Surface().GraphicItems().Count(), Items + 1); // the first joint and the band
        QTest::keyClick(Target(), Qt::Key_Escape);
        EXPECT_FALSE(Gear().PartCreator().IsCreating());
        EXPECT_FALSE(Action("aCreateLink")->isChecked());
        EXPECT_EQ(Model().Parts().Count(), Parts);
        EXPECT_EQ(Surface().GraphicItems().Count(), Items);
        // A click where the band ended then adds neither a link nor a part, so nothing of the
        // dropped link is left to be finished.
        QTest::mouseClick(Form->DrawArea(), Qt::LeftButton, {}, QPoint(Mouse.X, Mouse.Y));
        EXPECT_EQ(Model().Links().Count(), Links);
        EXPECT_EQ(Model().Parts().Count(), Parts);
    }
}

// In edit mode, a double-click at (30, 30), halfway between B (0, 20) and C (60, 40), edits the
// coupler. aPropertiesExecute then edits the selected joint B, and each edit is recorded as its
// kind and display text. While animating the tree still selects, but properties edit nothing, so
// Edited keeps its one entry.
TEST_F(FormMainCommands, PropertiesEditTheSelectionOnlyInEditMode) {
    const TCrankRocker M = CrankRocker();
    Select(M.Coupler);
    const TPoint OnCoupler = PixelOf(30, 30);
    QTest::mouseDClick(Form->DrawArea(), Qt::LeftButton, {}, QPoint(OnCoupler.X, OnCoupler.Y));
    EXPECT_EQ(Edited, std::vector<std::string>{"link " + M.Coupler->GetDisplayText()});
    Edited.clear();
    Select(M.B);
    Form->aPropertiesExecute();
    EXPECT_EQ(Edited, std::vector<std::string>{"joint " + M.B->GetDisplayText()});
    Run("aAnimate");
    ASSERT_TRUE(Gear().Animating());
    // The tree still selects while animating.
    Select(M.B);
    Form->aPropertiesExecute();
    EXPECT_EQ(Edited.size(), 1u);
}

TEST_F(FormMainCommands, AFailingCommandLeavesTheViewLive) {
    const TCrankRocker M = CrankRocker();
    // The delete tool button is found among the right-hand buttons by its default action. Every
    // tree refresh then throws, and TCaughtExceptions gathers what reaches the boundary.
    QToolButton* DeleteButton = nullptr;
    for (QToolButton* B : RightButtons())
        if (B->defaultAction() == Action("aDelete"))
            DeleteButton = B;
    ASSERT_NE(DeleteButton, nullptr);
    Tree.FailRefresh = true;
    TCaughtExceptions Caught;
    // The real action and the real button, again and again: the error reaches the report at the
    // boundary, and what Qt set up for the click is cleaned up each time.
    const struct {
        TLink* Link;
        std::function<void()> Command;
    } Cases[] = {
        {M.Coupler, [&] { Run("aDelete"); }},
        {M.Crank, [&] { QTest::mouseClick(DeleteButton, Qt::LeftButton); }},
        {M.Rocker, [&] { Run("aDelete"); }},
    };
    // In each case the link is deleted even though the refresh afterwards fails, and the surface
    // is left out of its updating state. All three failures arrive carrying the tree's message.
    for (const auto& C : Cases) {
        Select(C.Link);
        ASSERT_TRUE(DeleteButton->isEnabled());
        C.Command();
        EXPECT_FALSE(Surface().IsUpdating());
        EXPECT_FALSE(Model().Links().Contains(C.Link));
    }
    EXPECT_EQ(Caught.Messages, std::vector<std::string>(3, "tree broken"));
}

// The scroll bars rest at 1000. Moving the horizontal one to 1010 pans by 10 pixels, which is 10 /
// ScaleX millimetres; at 2 pixels per millimetre that is 5 mm. Setting a bar back to 1000 returns
// its edge to where it began, and each bar moves only its own axis.
TEST_F(FormMainCommands, ScrollBarsPanByTheirMove) {
    const TMMRect Start = Surface().ViewRect();
    const double MMPerPixel = 1 / Surface().ScaleX();
    Form->HorzScrollBar()->setValue(1010);
    EXPECT_NEAR(Surface().XMin() - Start.Left, 10 * MMPerPixel, 1e-6 * MMPerPixel);
    Form->VertScrollBar()->setValue(990);
    Form->HorzScrollBar()->setValue(1000);
    EXPECT_NEAR(Surface().XMin(), Start.Left, 1e-9);
    EXPECT_NE(Surface().YMin(), Start.Bottom);
    Form->VertScrollBar()->setValue(1000);
    EXPECT_NEAR(Surface().YMin(), Start.Bottom, 1e-9);
}

// Zoom in narrows the view by 1.25, for example from 200 mm to 160 mm, and zoom out restores it.
// The middle of the view stays within 1 % of the width. aCenterView then brings the model point
// under the last mouse position over the canvas, (20, 30), into the middle.
TEST_F(FormMainCommands, ZoomAndCentreWorkAboutTheViewsMiddleAndTheMouse) {
    const double Width = Surface().GetMMWidth();
    const TMMPoint Middle = Surface().PixelToMM(Surface().GetCenterPixel(), true);
    Run("aZoomIn");
    EXPECT_NEAR(Surface().GetMMWidth(), Width / 1.25, 1e-6 * Width);
    Run("aZoomOut");
    EXPECT_NEAR(Surface().GetMMWidth(), Width, 1e-6 * Width);
    const TMMPoint Still = Surface().PixelToMM(Surface().GetCenterPixel(), true);
    EXPECT_NEAR(Still.X, Middle.X, 0.01 * Width);
    EXPECT_NEAR(Still.Y, Middle.Y, 0.01 * Width);

    // Centred where the mouse last was over the canvas.
    const TPoint Mouse{20, 30};
    QTest::mouseMove(Form->DrawArea(), QPoint(Mouse.X, Mouse.Y));
    ASSERT_EQ(Gear().MousePos(), Mouse);
    const TMMPoint Target = Surface().PixelToMM(Mouse, true);
    Run("aCenterView");
    const TMMPoint Centre = Surface().PixelToMM(Surface().GetCenterPixel(), true);
    EXPECT_NEAR(Centre.X, Target.X, 0.01 * Width);
    EXPECT_NEAR(Centre.Y, Target.Y, 0.01 * Width);
}

// The coupler's curves include one for its coupler point P, and removing them takes that curve
// away. Deleting the selected coupler removes the link together with P's curve, syncs the tree's
// selection once and refreshes the tree. A selected joint is then deleted the same way.
TEST_F(FormMainCommands, DeleteTakesLinksBeforeJointsAndTheirCurvesWithThem) {
    const TCrankRocker M = CrankRocker();
    TJoint* P = Build->Joint(30, 50);
    M.Coupler->AddJoint(P);
    Changed();
    Select(M.Coupler);
    Run("aLinkCurves");
    EXPECT_TRUE(Gear().Curves().HasCurve(P));
    Run("aRemoveLinkCurves");
    EXPECT_FALSE(Gear().Curves().HasCurve(P));
    Run("aLinkCurves");
    Tree = {};
    Run("aDelete");
    EXPECT_FALSE(Model().Links().Contains(M.Coupler));
    EXPECT_EQ(Gear().Curves().FindByJoint(P), nullptr);
    EXPECT_EQ(Tree.Syncs, 1);
    EXPECT_GE(Tree.Refreshes, 1);
    Select(M.B);
    Run("aDelete");
    EXPECT_FALSE(Model().Joints().Contains(M.B));
}

// Moving the origin into D shifts every joint by D's position: D lands at (0, 0), and A, which
// lies 60 to its left, lands at (-60, 0).
TEST_F(FormMainCommands, OriginMovesIntoTheSelectedFrameJoint) {
    const TCrankRocker M = CrankRocker();
    Select(M.D);
    Run("aOriginInJoint");
    ExpectAt(M.D, 0, 0);
    ExpectAt(M.A, -60, 0);
}

// Joints that would leave the bounds of a mechanism, which a file could not hold, keep the origin.
TEST_F(FormMainCommands, TheOriginStaysWhereJointsWouldLeaveTheBounds) {
    // Moving the origin into D at 6e8 would put A at -6e8 - 6e8 = -1.2e9, outside the ±1e9 mm
    // bound named in the document tests' save message. So no joint moves, and one message explains
    // why.
    const TCrankRocker M = CrankRocker();
    M.D->SetX(6e8);
    M.A->SetX(-6e8);
    Select(M.D);
    Run("aOriginInJoint");
    ExpectAt(M.D, 6e8, 0);
    ExpectAt(M.A, -6e8, 0);
    ASSERT_EQ(Platform.Scripted().Asked.size(), 1u);
    EXPECT_EQ(Platform.Scripted().Asked[0].Text,
              "Der Ursprung kann nicht in dieses Gelenk gelegt werden: andere Gelenke lägen dann "
              "außerhalb des zulässigen Bereichs.");
}

TEST_F(FormMainCommands, ToggleCanMoveSwitchesDragging) {
    // The action is checked while items can be dragged, and each run flips both together.
    ASSERT_TRUE(Gear().CanMoveItems());
    Run("aToggleCanMove");
    EXPECT_FALSE(Gear().CanMoveItems());
    EXPECT_FALSE(Action("aToggleCanMove")->isChecked());
    Run("aToggleCanMove");
    EXPECT_TRUE(Gear().CanMoveItems());
    EXPECT_TRUE(Action("aToggleCanMove")->isChecked());
}

// Each of these windows opens through a seam that records its name; printer setup is triggered
// through its menu action directly. The transfer-function seam checks that playing has stopped,
// then applies cached position 5. After it returns, the mechanism is back in its first position,
// with B at (0, 20).
TEST_F(FormMainCommands, OtherWindowsOpenThroughTheirSeams) {
    std::vector<std::string> Shown;
    Seams.ShowOptions = [&Shown] { Shown.push_back("options"); };
    Seams.ShowAbout = [&Shown] { Shown.push_back("about"); };
    Seams.ShowGearDescription = [&Shown] { Shown.push_back("description"); };
    Seams.PrinterSetup = [&Shown] { Shown.push_back("printer"); };
    const TCrankRocker M = CrankRocker();
    Seams.ShowTransferFunctions = [&] {
        Shown.push_back("functions");
        EXPECT_FALSE(Gear().Animator().IsPlaying());
        Gear().GearCache().ApplyPosition(5);
    };
    Run("aOptions");
    Run("aAbout");
    Run("aShowGearDescription");
    Form->findChild<QAction*>(QStringLiteral("Druckereinrichten1"))->trigger();
    Run("aAnimate");
    Run("aAnimStart");
    Run("aShowFunc");
    EXPECT_EQ(Shown, (std::vector<std::string>{"options", "about", "description", "printer",
                                               "functions"}));
    ExpectAt(M.B, 0, 20);
}

} // namespace
