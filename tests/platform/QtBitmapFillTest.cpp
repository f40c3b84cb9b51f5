// Every device pixel of a picture is written: where the width in pixels times the ratio is not
// whole, the buffer's last device column (or row) is only partly a pixel's, and a clear fills it
// too, on a picture drawn on before, on a new one taken while the picture before is shown, and
// where only the drawn-on part needs the fill.
#include "platform/qt/QtBitmap.h"
#include "support/QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

const TColor Ground = RGBColor(10, 200, 30);

void ClearAll(TQtBitmap& B, TColor Colour) {
    B.Canvas().Brush().Color = Colour;
    B.Canvas().Brush().Style = TBrushStyle::bsSolid;
    B.Canvas().FillRect(Rect(0, 0, B.Width(), B.Height()));
}

int NotOf(const QImage& Picture, TColor Colour) {
    const QRgb Expected = TQtCanvas::ToQColor(Colour).rgb();
    int N = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            N += Picture.pixel(X, Y) != Expected;
    return N;
}

class QtBitmapFillAtRatio : public ::testing::TestWithParam<qreal> {
protected:
    QtBitmapFillAtRatio() { QtTestApp(); }
};

TEST_P(QtBitmapFillAtRatio, AClearWritesEveryDevicePixel) {
    TQtBitmap B(413, 37);
    B.SetPixelRatio(GetParam());
    std::vector<QImage> Shown;
    for (int Repaint = 0; Repaint < 4; ++Repaint) {
        SCOPED_TRACE(Repaint);
        // Drawn on up to the last pixel, then shown, as a surface presents it.
        B.Canvas().Brush().Color = clRed;
        B.Canvas().FillRect(Rect(400, 30, 413, 37));
        B.Canvas().Pen().Color = clBlue;
        B.Canvas().MoveTo(0, 36);
        B.Canvas().LineTo(413, 36);
        Shown.push_back(B.Image());
        ClearAll(B, Ground);
        EXPECT_EQ(NotOf(B.Image(), Ground), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtBitmapFillAtRatio, ::testing::Values(1.0, 1.25, 1.5, 1.75));

} // namespace
