// The rulers' labels in the pictures the widgets show, at the ratios of common screens: a label is
// drawn whole or not at all, never into its neighbour, and every label with room is drawn; apart
// from the labels left out the picture is the scale with every label. In the main window and in
// the transfer-function window's diagram frame.
#include "MainWindowRig.h"
#include "platform/Platform.h"
#include "platform/qt/QtBitmap.h"
#include "support/DenseScreens.h"
#include "surface/MMGrid.h"
#include "surface/MMRuler.h"
#include "surface/MMSurface.h"
#include "ui/fDiagram.h"

#include <QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

QScreen* ScreenFor(qreal Ratio) {
    return Ratio == 1 ? QGuiApplication::primaryScreen() : ScreenOfRatio(Ratio);
}

// A major tick's label, and where it lies along the ruler in pixels.
struct TLabel {
    std::string Text;
    int From, To;
};

// The ruler's scale drawn as plainly as it is described, both passes from world 0, with a chosen
// set of its major ticks' labels.
class TPlainScale {
public:
    TPlainScale(TMMRuler& Ruler, QWidget* Panel, QWidget* Area)
        : FRuler(Ruler), FPanel(Panel), FSurface(*Ruler.MMSurface()),
          FVertical(Ruler.RulerOrientation() == TRulerOrientation::roVertical),
          FOffset(Area->mapToGlobal(QPoint(0, 0)) - Panel->mapToGlobal(QPoint(0, 0))),
          FInc(FVertical ? FSurface.VertScalaIncrement() : FSurface.HorizScalaIncrement()) {
        const double Min = FVertical ? FSurface.YMin() : FSurface.XMin();
        const double Max = FVertical ? FSurface.YMax() : FSurface.XMax();
        std::unique_ptr<TBitmap> Measure = Platform().CreateBitmap(1, 1);
        SetFont(Measure->Canvas(), false);
        for (int Direction : {1, -1})
            for (long long V = 0; Direction > 0 ? V < Max : V > Min; V += Direction * FInc) {
                const bool Major = Direction > 0 || V != 0; // the upward pass drew zero
                FSteps.push_back({V, Direction, Major ? static_cast<int>(FLabels.size()) : -1});
                if (!Major)
                    continue;
                const std::string Text = std::to_string(V);
                const int P = Pixel(static_cast<double>(V));
                const int Width = Measure->Canvas().TextWidth(Text);
                FLabels.push_back(FVertical ? TLabel{Text, P - Width, P}
                                            : TLabel{Text, P, P + Width});
            }
    }

    const std::vector<TLabel>& Labels() const { return FLabels; }
    int Length() const { return FVertical ? FPanel->height() : FPanel->width(); }

    // The picture with the labels I for which Drawn[I] holds.
    QImage Draw(const std::vector<bool>& Drawn) const {
        std::unique_ptr<TBitmap> Picture = Platform().CreateBitmap(0, 0);
        Picture->SetPixelRatio(FPanel->devicePixelRatioF());
        Picture->SetSize(FPanel->width(), FPanel->height());
        TCanvas& C = Picture->Canvas();
        C.Brush().Color = FRuler.Color();
        C.FillRect(Rect(0, 0, FPanel->width(), FPanel->height()));
        SetFont(C, false);
        const int Thickness = FVertical ? FPanel->width() : FPanel->height();
        const int TH = std::min(C.TextHeight("0"), Thickness / 2);
        const int Ticks = Thickness - TH;
        const bool TopLeft = FRuler.ScalaOrientation() == TScalaOrientation::soTopLeft;
        const int Start = TopLeft ? 0 : Thickness;
        const int MajorEnd = TopLeft ? Ticks : TH;
        const int FifthEnd = TopLeft ? Ticks / 2 + 1 : Thickness - Ticks / 2 - 1;
        const int MinorEnd = TopLeft ? Ticks / 4 + 1 : Thickness - Ticks / 4 - 1;
        const int Band = TopLeft ? Ticks : 0;
        const auto Tick = [&](double W, int End) {
            const int P = Pixel(W);
            C.MoveTo(FVertical ? Start : P, FVertical ? P : Start);
            C.LineTo(FVertical ? End : P, FVertical ? P : End);
        };
        const bool Minors =
            LinesApart(FInc / 10.0, FVertical ? FSurface.ScaleY() : FSurface.ScaleX());
        SetFont(C, FVertical);
        for (const TStep& S : FSteps) {
            const double V = static_cast<double>(S.Value);
            if (S.Label >= 0) {
                Tick(V, MajorEnd);
                const int P = Pixel(V);
                if (Drawn[S.Label])
                    C.TextOut(FVertical ? Band : P, FVertical ? P : Band, FLabels[S.Label].Text);
            }
            for (int J = 1; Minors && J <= 9; ++J)
                Tick(V + S.Direction * (FInc * J / 10.0), J == 5 ? FifthEnd : MinorEnd);
        }
        return dynamic_cast<const TQtBitmap&>(*Picture).Image();
    }

private:
    struct TStep {
        long long Value;
        int Direction;
        int Label; // -1: none, zero of the downward pass
    };

    int Pixel(double W) const {
        return FVertical ? FSurface.MMToPixelY(W, true) + FOffset.y()
                         : FSurface.MMToPixelX(W, true) + FOffset.x();
    }
    static void SetFont(TCanvas& C, bool Rotated) {
        C.Font().Name = "arial";
        C.Font().Height = 11;
        C.Font().Escapement = Rotated ? 900 : 0;
        C.SetTextTransparent(Rotated);
    }

    TMMRuler& FRuler;
    QWidget* FPanel;
    const TMMSurface& FSurface;
    bool FVertical;
    QPoint FOffset;
    int FInc;
    std::vector<TStep> FSteps;
    std::vector<TLabel> FLabels;
};

// The device pixels where two pictures differ; a picture whose logical size times the ratio is
// not whole may have one more device pixel than the panel shows.
std::vector<QPoint> Differences(const QImage& A, const QImage& B) {
    const QSize Common = A.size().boundedTo(B.size());
    EXPECT_LE((A.size() - Common).width() + (B.size() - Common).width(), 1);
    EXPECT_LE((A.size() - Common).height() + (B.size() - Common).height(), 1);
    std::vector<QPoint> Found;
    for (int Y = 0; Y < Common.height(); ++Y)
        for (int X = 0; X < Common.width(); ++X)
            if (A.pixelColor(X, Y) != B.pixelColor(X, Y))
                Found.push_back({X, Y});
    return Found;
}

// Which labels the panel shows: those whose every pixel of ink is there.
std::vector<bool> LabelsShown(const TPlainScale& Scale, const QImage& Shown) {
    const std::size_t Count = Scale.Labels().size();
    const QImage Bare = Scale.Draw(std::vector<bool>(Count, false));
    std::vector<bool> Drawn(Count, false);
    for (std::size_t I = 0; I < Count; ++I) {
        std::vector<bool> Only(Count, false);
        Only[I] = true;
        const QImage Alone = Scale.Draw(Only);
        const std::vector<QPoint> Ink = Differences(Alone, Bare);
        Drawn[I] = !Ink.empty() && std::all_of(Ink.begin(), Ink.end(), [&](QPoint P) {
            return Shown.valid(P) && Shown.pixelColor(P) == Alone.pixelColor(P);
        });
    }
    return Drawn;
}

void ExpectLabelsWholeAndApart(TMMRuler& Ruler, QWidget* Panel, QWidget* Area) {
    const TPlainScale Scale(Ruler, Panel, Area);
    const QImage Shown = Panel->grab().toImage();
    const std::vector<bool> Drawn = LabelsShown(Scale, Shown);
    // Nothing but the labels left out differs from the plain scale.
    EXPECT_EQ(Differences(Shown, Scale.Draw(Drawn)).size(), 0u);

    std::vector<std::size_t> Order(Drawn.size());
    for (std::size_t I = 0; I < Order.size(); ++I)
        Order[I] = I;
    const std::vector<TLabel>& Labels = Scale.Labels();
    std::sort(Order.begin(), Order.end(),
              [&](std::size_t A, std::size_t B) { return Labels[A].From < Labels[B].From; });
    const TLabel* LastDrawn = nullptr;
    int Count = 0;
    for (std::size_t K = 0; K < Order.size(); ++K) {
        const TLabel& L = Labels[Order[K]];
        SCOPED_TRACE(L.Text);
        const bool Inside = L.From >= 0 && L.To <= Scale.Length();
        if (Drawn[Order[K]]) {
            ++Count;
            EXPECT_TRUE(Inside) << "cut at the ruler's end";
            if (LastDrawn) {
                EXPECT_GT(L.From, LastDrawn->To) << "runs into " << LastDrawn->Text;
            }
            LastDrawn = &L;
            continue;
        }
        // Room to spare on both sides: such a label has no reason to be left out.
        const bool Clear = (K == 0 || Labels[Order[K - 1]].To + 3 <= L.From) &&
                           (K + 1 == Order.size() || L.To + 3 <= Labels[Order[K + 1]].From);
        EXPECT_FALSE(Inside && Clear) << "left out with room";
    }
    EXPECT_GE(Count, 2);
}

// The view moved by Pixels along both axes.
void Pan(TMMSurface& S, int Pixels) {
    TMMRect V = S.ViewRect();
    const double Dx = Pixels / S.ScaleX();
    const double Dy = Pixels / S.ScaleY();
    V.Left += Dx;
    V.Right += Dx;
    V.Top += Dy;
    V.Bottom += Dy;
    S.SetMMRect(V);
}

// On the installed platform: the rulers draw into pictures the panels show.
class RulerLabelsOnDenseScreen : public ::testing::TestWithParam<qreal>, public TQtMainWindowRig {
protected:
    RulerLabelsOnDenseScreen() { Show(); }
    QWidget* MainPanel(const char* Name) { return Form->findChild<QWidget*>(Name); }
    void ExpectMainRulers() {
        ExpectLabelsWholeAndApart(Form->MMRuler1(), MainPanel("Ruler1Panel"), Form->DrawArea());
        ExpectLabelsWholeAndApart(Form->MMRuler4(), MainPanel("Ruler4Panel"), Form->DrawArea());
    }
};

TEST_P(RulerLabelsOnDenseScreen, TheMainWindowsLabelsAreWholeAndApartWherePanned) {
    MoveToScreen(*Form, ScreenFor(GetParam()), Form->size());
    ASSERT_NEAR(Form->DrawArea()->devicePixelRatioF(), GetParam(), 1e-4);
    Form->OpenFile(FourBar("four-bar.kxw"));
    // Every phase of a label against the ruler's ends.
    for (int Step = 0; Step < 12; ++Step) {
        SCOPED_TRACE(Step);
        Pan(Form->MMSurface1(), 7);
        ExpectMainRulers();
    }
}

// A view as tall as a ladder of thousands of joints: long labels closer than their width.
TEST_P(RulerLabelsOnDenseScreen, CrowdedLabelsOfAHugeViewStandApart) {
    MoveToScreen(*Form, ScreenFor(GetParam()), Form->size());
    Form->MMSurface1().SetMMRect(MMRect(-1000, 1000, 30000, -30000));
    ExpectMainRulers();
}

TEST_P(RulerLabelsOnDenseScreen, TheTransferFunctionsLabelsAreWholeAndApart) {
    TFFuncDiagram Frame;
    Frame.resize(459, 380);
    Frame.show();
    MoveToScreen(Frame, ScreenFor(GetParam()), Frame.size());
    // Gear positions 0 to 360 across the diagram, and values around them.
    for (int Step = 0; Step < 8; ++Step) {
        SCOPED_TRACE(Step);
        Frame.MMSurface().SetMMRect(MMRect(-2 - Step * 3, 120, 362 + Step, -20 - Step * 7));
        ExpectLabelsWholeAndApart(Frame.MMRuler1(), Frame.Ruler1Panel(), Frame.PaintBox1());
        ExpectLabelsWholeAndApart(Frame.MMRuler4(), Frame.Ruler4Panel(), Frame.PaintBox1());
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RulerLabelsOnDenseScreen, ::testing::Values(1.0, 1.25, 2.0));

} // namespace
