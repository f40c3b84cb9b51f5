/*
 * Defines every main-window command as one constexpr table row: name, caption, hint, icon,
 * handler, enable and check rules, and up to three places on menus and bars. Static asserts reject
 * duplicate names, places shared by two entries, and any use of the file menu slot kept for recent
 * files. TMainActions makes one QAction per row in table order, so FActions[I] always pairs with
 * Commands[I]. Connect, Update and On all depend on that pairing. The window takes site entries
 * from On to build its menus and bars, and passes a fresh TCommandState to Update on each refresh.
 */
#include "ui/fmMainActions.h"

#include "gear/uCouplerPoints.h"
#include "gear/uGear.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uLinkKind.h"
#include "gear/uSlider.h"
#include "platform/qt/QtGuard.h"
#include "ui/fmMain.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using enum TCommandSite;

// ---- enable and check rules ----

bool Editing(const TCommandState& S) {
    return S.Editing;
}
bool Animating(const TCommandState& S) {
    return S.Animating;
}
bool Modified(const TCommandState& S) {
    return S.Modified;
}
// Reads the mechanism itself rather than a snapshot flag, so the move button's check follows the
// mechanism's own setting.
bool CanMoveItems(const TCommandState& S) {
    return S.Gear.CanMoveItems();
}
bool EditingOneLink(const TCommandState& S) {
    // Link is non-null only when exactly one link is selected, so this is false for zero links or
    // for two.
    return S.Editing && S.Link;
}
bool CanDelete(const TCommandState& S) {
    // Any mix of selections counts; for example 0 links and 2 joints still enables delete.
    return S.Editing && (S.SelectedJoints > 0 || S.SelectedLinks > 0);
}
bool CanAddJoint(const TCommandState& S) {
    // A slide link gets no added joint even when it is the only selection.
    return EditingOneLink(S) && !S.Data.IsSlideLink(S.Link);
}
bool CanMoveOrigin(const TCommandState& S) {
    return S.Editing && S.Joint && S.Data.IsFrameJoint(S.Joint);
}
// A selected bar is driven itself; otherwise the one selected joint is.
bool CanAddRotaryDrive(const TCommandState& S) {
    // With one bar selected, the link check's answer is final, even when it is false; the joint
    // branch is tried only when no single bar is selected. The false argument asks for a rotary
    // drive, while the sliding rule passes true.
    if (EditingOneLink(S) && AsBar(S.Link))
        return S.Data.CanAddDriveToLink(S.Link, false);
    return S.Editing && S.Joint && S.Data.CanAddRotaryDrive(S.Joint, false);
}
bool CanAddSlidingDrive(const TCommandState& S) {
    return EditingOneLink(S) && AsSlider(S.Link) && S.Data.CanAddDriveToLink(S.Link, true);
}
// A joint joined to fewer than two links has nothing to separate.
bool CanSeparate(const TCommandState& S) {
    return S.Editing && S.Joint && S.Joint->Links().Count() >= 2;
}
bool CanChangeAssembly(const TCommandState& S) {
    return S.Editing && S.Joint && HasSecondAssemblyPosition(*S.Joint);
}
// Each part type makes its own instantiation, so every creating command gets a distinct function
// that fits TCommandRule.
template <TGearPartType Type> bool Creating(const TCommandState& S) {
    const TGearPartCreator& Creator = S.Gear.PartCreator();
    return Creator.IsCreating() && Creator.PartType() == Type;
}
bool CanPlay(const TCommandState& S) {
    // Play and stop are mutually exclusive: once animating and animatable, exactly one of them is
    // enabled, decided by IsPlaying.
    return S.Animating && S.Gear.CanAnimate() && !S.Gear.Animator().IsPlaying();
}
bool CanStop(const TCommandState& S) {
    return S.Animating && S.Gear.CanAnimate() && S.Gear.Animator().IsPlaying();
}
bool CanPause(const TCommandState& S) {
    const TAnimator& Animator = S.Gear.Animator();
    // Offered both while playing and while paused, and unlike play and stop it does not ask
    // CanAnimate.
    return S.Animating && (Animator.IsPlaying() || Animator.IsPaused());
}
bool CanStep(const TCommandState& S) {
    // Stepping is allowed whenever play would be, or while paused, but not while playing.
    return CanPlay(S) || (S.Animating && S.Gear.Animator().IsPaused());
}

// ---- the commands ----

// One row of the table, its columns set by name; what is not set is off or empty.
class TRow {
public:
    // A new row is not checkable, has no icon and no rules, and all three places start at None
    // from the default-built array.
    constexpr TRow(const char* Name, const char* Caption, const char* Hint,
                   void (TFormMain::*Execute)())
        : FCommand{Name, Caption, Hint, false, "", Execute, nullptr, nullptr, {}} {}
    // The implicit conversion lets the chained rows stand directly as elements of the TCommand
    // array.
    constexpr operator TCommand() const { return FCommand; }

    // Its image is the program's one of the command's name.
    constexpr TRow Icon() const {
        // Every modifier returns a changed copy, so chains build values inside constant
        // expressions without mutation.
        TRow R = *this;
        R.FCommand.Icon = FCommand.Name;
        return R;
    }
    constexpr TRow Enabled(TCommandRule Rule) const {
        TRow R = *this;
        R.FCommand.Enabled = Rule;
        return R;
    }
    // A checkable command, checked as Rule says.
    constexpr TRow Checked(TCommandRule Rule) const {
        TRow R = *this;
        // Checked also makes the action checkable; Enabled alone does not.
        R.FCommand.Checkable = true;
        R.FCommand.Checked = Rule;
        return R;
    }
    constexpr TRow At(TCommandSite Site, int Order, int GapBefore = 0) const {
        return Place({Site, Order, GapBefore});
    }
    // A right-hand button, with a hint of its own or the command's.
    constexpr TRow Right(int Order, const char* Hint = "") const {
        return Place({TCommandSite::RightBar, Order, 0, Hint});
    }
    // A mode button, named for those who look for it.
    constexpr TRow Mode(int Order, int GapBefore, const char* Button) const {
        return Place({TCommandSite::ModeBar, Order, GapBefore, "", Button});
    }

private:
    // Fills the first free place of the three. Throwing in constant evaluation is not allowed, so
    // a fourth At or Right on a row stops compilation; aZoomIn already uses all three places.
    constexpr TRow Place(TCommandPlace P) const {
        TRow R = *this;
        for (TCommandPlace& Free : R.FCommand.Places)
            if (Free.Site == None) {
                Free = P;
                return R;
            }
        throw "a command has more places than a row holds";
    }

    TCommand FCommand;
};

using F = TFormMain;

// The order is the command list's; captions and hints are the users' familiar texts, kept
// letter for letter. The menus' own items come last.
constexpr TCommand Commands[] = {
    TRow("aAbout", "Info ...", "", &F::aAboutExecute).At(HelpMenu, 1),
    TRow("aEdit", "Bearbeiten", "Editiermodus", &F::aEditExecute)
        .Icon()
        .Checked(Editing)
        .Mode(0, 0, "tbEdit"),
    TRow("aAnimate", "Animation", "Animationsmodus", &F::aAnimateExecute)
        .Icon()
        .Checked(Animating)
        .Mode(2, 2, "tbAnimate"),
    TRow("aCreateLink", "Getriebeglied erstellen", "Getriebeglied erstellen",
         &F::aCreateLinkExecute)
        .Icon()
        .Enabled(Editing)
        .Checked(Creating<TGearPartType::ptLink>)
        .At(EditMenu, 0)
        .Right(2),
    TRow("aCreateSlider", "Gleitstein erstellen", "Gleitstein erstellen", &F::aCreateSliderExecute)
        .Icon()
        .Enabled(Editing)
        .Checked(Creating<TGearPartType::ptSlider>)
        .At(EditMenu, 1)
        .Right(1),
    TRow("aCreateRackPoint", "Gestellpunkt erstellen", "Gestellpunkt erstellen",
         &F::aCreateRackPointExecute)
        .Icon()
        .Enabled(Editing)
        .Checked(Creating<TGearPartType::ptRackJoint>)
        .At(EditMenu, 2)
        .Right(0),
    TRow("aAddRotDrive", "Drehenden Antrieb hinzufügen", "Ausgewähltes Glied als Antrieb",
         &F::aAddRotDriveExecute)
        .Icon()
        .Enabled(CanAddRotaryDrive)
        .At(EditMenu, 4)
        .Right(5, "Kurbel als Antrieb ..."),
    TRow("aAddJoint", "Koppelpunkt hinzufügen", "Koppelpunkt hinzufügen", &F::aAddJointExecute)
        .Icon()
        .Enabled(CanAddJoint)
        .At(EditMenu, 3, 1)
        .Right(3),
    TRow("aFileNew", "Neu", "Neue Datei", &F::aFileNewExecute)
        .Icon()
        .At(FileMenu, 0)
        .At(FileBar, 0),
    TRow("aFileOpen", "Öffnen", "Datei öffnen", &F::aFileOpenExecute)
        .Icon()
        .At(FileMenu, 1)
        .At(FileBar, 1),
    TRow("aFileSave", "Speichern", "Datei speichern", &F::aFileSaveExecute)
        .Icon()
        .Enabled(Modified)
        .At(FileMenu, 3, 1)
        .At(FileBar, 2),
    TRow("aFileSaveAs", "Speichern unter ...", "Datei speichern unter ...", &F::aFileSaveAsExecute)
        .At(FileMenu, 4),
    TRow("aClose", "Beenden", "Programm beenden", &F::aCloseExecute).At(FileMenu, 7, 1),
    TRow("aDelete", "Löschen", "Objekt löschen", &F::aDeleteExecute)
        .Icon()
        .Enabled(CanDelete)
        .At(EditMenu, 6, 1)
        .Right(11),
    TRow("aSeperate", "Trennen", "Verbindung in gewähltem Gelenk trennen", &F::aSeperateExecute)
        .Icon()
        .Enabled(CanSeparate)
        .At(EditMenu, 7)
        .Right(8, "Gelenk trennen"),
    TRow("a2ndMotionPoint", "2. Bewegungsbereich", "Zweiten Bewegungsbereich anzeigen",
         &F::a2ndMotionPointExecute)
        .Icon()
        .Enabled(CanChangeAssembly)
        .At(EditMenu, 9)
        .Right(9, "Bewegungsbereich ändern"),
    TRow("aOriginInJoint", "Ursprung in Gelenk setzen",
         "Koordinatenursprung in gewähltes Gelenk legen", &F::aOriginInJointExecute)
        .Icon()
        .Enabled(CanMoveOrigin)
        .At(EditMenu, 10)
        .Right(10),
    TRow("aLinkCurves", "Koppelkurven löschen", "Alle Koppelkurven von gewähltem Glied zeichnen",
         &F::aLinkCurvesExecute)
        .Icon()
        .Enabled(EditingOneLink)
        .At(EditMenu, 8, 1)
        .Right(6, "Koppelkurven aller Punkte"),
    TRow("aZoomIn", "Vergrössern", "Ansicht vergrössern", &F::aZoomInExecute)
        .Icon()
        .At(ViewMenu, 1)
        .At(ViewBar, 0)
        .At(CanvasMenu, 1),
    TRow("aZoomOut", "Verkleinern", "Ansicht verkleinern", &F::aZoomOutExecute)
        .Icon()
        .At(ViewMenu, 2)
        .At(ViewBar, 1)
        .At(CanvasMenu, 2),
    TRow("aZoomFit", "Anpassen", "Ansicht anpassen", &F::aZoomFitExecute)
        .Icon()
        .At(ViewMenu, 0)
        .At(ViewBar, 2)
        .At(CanvasMenu, 3),
    TRow("aAnimStart", "Start", "Animation Starten", &F::aAnimStartExecute)
        .Icon()
        .Enabled(CanPlay)
        .At(AnimationMenu, 0)
        .At(AnimationBar, 0),
    TRow("aAnimStop", "Stop", "Stopp", &F::aAnimStopExecute)
        .Icon()
        .Enabled(CanStop)
        .At(AnimationMenu, 1)
        .At(AnimationBar, 2),
    TRow("aAnimPause", "Pause", "Pause", &F::aAnimPauseExecute)
        .Icon()
        .Enabled(CanPause)
        .At(AnimationMenu, 2)
        .At(AnimationBar, 1),
    TRow("aAnimNext", "Nächster", "Vor", &F::aAnimNextExecute)
        .Icon()
        .Enabled(CanStep)
        .At(AnimationMenu, 3)
        .At(AnimationBar, 3),
    TRow("aAnimPrev", "Zurück", "Zurück", &F::aAnimPrevExecute)
        .Icon()
        .Enabled(CanStep)
        .At(AnimationMenu, 4)
        .At(AnimationBar, 4),
    TRow("aOptions", "Einstellungen ...", "Einstellungen ...", &F::aOptionsExecute)
        .Icon()
        .At(ViewMenu, 5)
        .At(FileBar, 3, 1),
    TRow("aProperties", "Eigenschaften", "", &F::aPropertiesExecute),
    TRow("aAddSlideDrive", "Schiebenden Antrieb hinzufügen",
         "Macht den gewählten Gleitstein zum Antrieb", &F::aAddSlideDriveExecute)
        .Icon()
        .Enabled(CanAddSlidingDrive)
        .At(EditMenu, 5)
        .Right(4, "Gleitstein als Antrieb..."),
    TRow("aRemoveLinkCurves", "aRemoveLinkCurves",
         "Alle Koppelkurven von gewähltem Glied entfernen", &F::aRemoveLinkCurvesExecute)
        .Icon()
        .Enabled(EditingOneLink)
        .Right(7, "Koppelkurven entfernen"),
    TRow("aToggleCanMove", "Bewegen", "Aktiviert das Bewegen von Gliedern",
         &F::aToggleCanMoveExecute)
        .Icon()
        .Checked(CanMoveItems)
        .At(ModeBar, 1),
    TRow("aCenterView", "Zentrieren", "Zentriert die aktuelle Ansicht", &F::aCenterViewExecute)
        .At(CanvasMenu, 0),
    TRow("aShowGearDescription", "Getriebeinformationen ...",
         "Zeigt Informationen zu dem Getriebe an", &F::aShowGearDescriptionExecute)
        .Icon()
        .At(ViewMenu, 4)
        .At(FileBar, 4),
    TRow("aPrint", "Drucken ...", "", &F::aPrintExecute),
    TRow("aShowFunc", "Übertragungsfunktionen ...", "Übertragungsfunktionen ...",
         &F::aShowFuncExecute)
        .Icon()
        .Enabled(Animating)
        .At(ViewMenu, 3, 1)
        .At(ModeBar, 3),
    // The menu names printing shorter than the command does elsewhere.
    TRow("Drucken1", "Drucken", "", &F::PrintMenuExecute).At(FileMenu, 5, 1),
    TRow("Druckereinrichten1", "Drucker einrichten...", "", &F::PrinterSetupExecute)
        .At(FileMenu, 6),
    TRow("Startbildschirm1", "Startbildschirm", "", &F::StartWindowExecute).At(HelpMenu, 0),
};

// Compares every pair once; string_view compares the text rather than the pointers, so equal names
// in separate literals still clash.
constexpr bool EachNameOnce() {
    for (std::size_t I = 0; I < std::size(Commands); ++I)
        for (std::size_t J = I + 1; J < std::size(Commands); ++J)
            if (std::string_view(Commands[I].Name) == Commands[J].Name)
                return false;
    return true;
}
static_assert(EachNameOnce(), "two commands share a name");

// For every used place, counts the entries across the whole table that share its site and order.
constexpr bool EachPlaceOnce() {
    for (const TCommand& A : Commands)
        for (const TCommandPlace& P : A.Places) {
            if (P.Site == None)
                continue;
            // File menu order 2 stays free for the recent files list; the file menu's commands use
            // orders 0, 1 and 3 to 7.
            if (P.Site == FileMenu && P.Order == RecentFilesOrder)
                return false;
            // The count includes the place itself, so 1 means no other entry shares it. Each bool
            // comparison adds 0 or 1.
            int Taken = 0;
            for (const TCommand& B : Commands)
                for (const TCommandPlace& Q : B.Places)
                    Taken += Q.Site == P.Site && Q.Order == P.Order;
            if (Taken != 1)
                return false;
        }
    return true;
}
static_assert(EachPlaceOnce(), "two entries share a place");

} // namespace

std::span<const TCommand> MainCommands() {
    return Commands;
}

// Actions are parented to Owner, so Qt deletes them with it. Push order matches the table index
// that Connect and Update rely on.
TMainActions::TMainActions(QObject* Owner) {
    for (const TCommand& C : Commands) {
        // Captions and hints are read as UTF-8 for their umlauts; names are ASCII and read as
        // Latin-1.
        auto* Action = new QAction(QString::fromUtf8(C.Caption), Owner);
        Action->setObjectName(QString::fromLatin1(C.Name));
        // The hint is the tool tip only: the status bar's panels carry the model's state.
        if (*C.Hint)
            Action->setToolTip(QString::fromUtf8(C.Hint));
        Action->setCheckable(C.Checkable);
        // Captions such as "Info ..." hold no accelerator marks; none is derived either.
        Action->setIconVisibleInMenu(false);
        FActions.push_back(Action);
        // EachNameOnce guarantees that no insert replaces an earlier action under the same key.
        FByName.insert(Action->objectName(), Action);
    }
}

QAction* TMainActions::operator[](const char* Name) const {
    // QHash::value gives nullptr for a missing key, so an unknown name falls through to the throw;
    // for example "aFoo" throws "unknown command aFoo".
    if (QAction* Action = FByName.value(QString::fromLatin1(Name)))
        return Action;
    throw std::invalid_argument(std::string("unknown command ") + Name);
}

void TMainActions::Connect(TFormMain& Window) const {
    // Whether a command raised the model's change or not, the window follows what it did.
    for (std::size_t I = 0; I < FActions.size(); ++I)
        GuardedConnect(FActions[I], &QAction::triggered, &Window,
                       [&Window, Execute = Commands[I].Execute] {
                           (Window.*Execute)();
                           // Runs after every handler, so enable and check states are refreshed
                           // even when the handler changed nothing the mechanism reports.
                           Window.UpdateControls();
                       });
}

void TMainActions::Update(const TCommandState& State) const {
    for (std::size_t I = 0; I < FActions.size(); ++I) {
        // A null rule leaves the action's state untouched, so commands without a Checked rule keep
        // whatever check state Qt gives them on a trigger.
        if (Commands[I].Enabled)
            FActions[I]->setEnabled(Commands[I].Enabled(State));
        if (Commands[I].Checked)
            FActions[I]->setChecked(Commands[I].Checked(State));
    }
}

// Scans all three places of each row, so a command appears once for each place it has on this
// site.
std::vector<TSiteEntry> TMainActions::On(TCommandSite Site) const {
    std::vector<TSiteEntry> Entries;
    for (std::size_t I = 0; I < FActions.size(); ++I)
        for (const TCommandPlace& P : Commands[I].Places)
            if (P.Site == Site)
                Entries.push_back({FActions[I], &Commands[I], &P});
    // Orders are unique per site by the static assert, so the unstable sort still gives a fixed
    // result. Gaps in the orders are kept; the file menu yields 0, 1, 3 and so on.
    std::sort(Entries.begin(), Entries.end(), [](const TSiteEntry& A, const TSiteEntry& B) {
        return A.Place->Order < B.Place->Order;
    });
    return Entries;
}
