// A mechanism component on a real Qt surface of a given device pixel ratio, for the tests of the
// repaint of parts: mouse gestures in pixels, the picture shown and the picture a whole repaint
// of the same state gives, and a count of the whole passes and the passes over parts. A message
// box (a mechanism that cannot animate, say) is answered at once.
#pragma once

#include "files/uFileManager.h"
#include "gear/uGear.h"
#include "gear/uGearData.h"
#include "platform/qt/QtBitmap.h"
#include "support/DenseScreens.h"
#include "support/PreferencesFixture.h"
#include "support/QtSurfaceRig.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>

// Reaches from corner to corner of the picture, so that every pass paints it, and counts the
// whole passes and the passes over parts.
class TPassCounter : public TMMGraphicItem {
public:
    int Whole = 0;
    int Parts = 0;
    bool DrawsFrom(TItemSources&) const override { return true; }
    void Paint() override {
        TCanvas* C = MMSurface()->GetCanvas();
        const TCanvasWatch* Watch = C->Watch();
        if (!Watch || !Watch->Measuring)
            ++(Watch && !Watch->Areas.empty() ? Parts : Whole);
        C->SetPixel(0, 0, clWhite);
        C->SetPixel(MMSurface()->GetPixelWidth() - 1, MMSurface()->GetPixelHeight() - 1, clWhite);
    }
};

// The pixels where two pictures differ; all of them when their sizes differ.
inline int DifferingPixels(const QImage& A, const QImage& B) {
    if (A.size() != B.size())
        return A.width() * A.height();
    int N = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X)
            N += A.pixel(X, Y) != B.pixel(X, Y);
    return N;
}

class TAnsweringMessages : public TMessageService {
public:
    TModalResult MessageDlg(const std::string&, TMsgDlgType, TMsgDlgButtons) override {
        return TModalResult::mrOk;
    }
};

class TAnsweringPlatform : public TQtPlatform {
public:
    TMessageService& Messages() override { return FAnswers; }

private:
    TAnsweringMessages FAnswers;
};

struct TRepaintRig {
    TRepaintRig(qreal Ratio, int Width, int Height, const TMMRect& Shown)
        : View(Width, Height, Shown, true) {
        MoveToScreen(View.Widget, ScreenOfRatio(Ratio), QSize(Width, Height));
        Gear->SetMMSurface(View.Surface.get());
        Gear->Clear();
        Passes.SetOrder(1000);
        Passes.SetMMSurface(View.Surface.get());
        View.Surface->SetMMRect(Shown);
    }
    ~TRepaintRig() { Passes.SetMMSurface(nullptr); }
    TRepaintRig(const TRepaintRig&) = delete;
    TRepaintRig& operator=(const TRepaintRig&) = delete;

    TGearData& Data() { return Gear->GearData(); }
    QPoint PixelOf(TMMPoint P) const {
        const TPoint Pixel = View.Surface->MMToPixel(P, true);
        return {Pixel.X, Pixel.Y};
    }
    void Press(QPoint At) { QTest::mousePress(&View.Widget, Qt::LeftButton, {}, At); }
    void MoveTo(QPoint At) {
        QMouseEvent Move(QEvent::MouseMove, At, View.Widget.mapToGlobal(At), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(&View.Widget, &Move);
    }
    void Release(QPoint At) { QTest::mouseRelease(&View.Widget, Qt::LeftButton, {}, At); }

    QImage Picture() { return static_cast<TQtBitmap&>(View.Surface->Buffer()).Image().copy(); }
    QImage WholeRepaint() {
        View.Surface->Clear();
        View.Surface->Repaint(false);
        return Picture();
    }
    // The pixels where the picture shown differs from a whole repaint of the same state, which
    // the picture is then.
    int StalePixels() {
        const QImage Shown = Picture();
        return DifferingPixels(Shown, WholeRepaint());
    }

    TPreferencesFixture Settings;
    TQtSurfaceRig<> View;
    TAnsweringPlatform Platform;
    TScopedService<TPlatform> Answering{PlatformSlot(), Platform};
    std::unique_ptr<TGear> Gear = std::make_unique<TGear>(
        nullptr, [](TGearData& D) { return std::make_unique<TFileManager>(D); });
    TPassCounter Passes;
};
