// The labels a canvas keeps stay within their bound in device bytes at every device pixel ratio;
// past it labels draw in place, and the picture is the same.
#include "platform/qt/QtTextCache.h"
#include "platform/qt/QtBitmap.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPixelWrites.h"
#include "support/QtTestApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class QtTextCacheBound : public ::testing::Test {
protected:
    static constexpr std::size_t Small = 64 << 10;
    QtTextCacheBound() { QtTestApp(); }

    static QImage Like(qreal Ratio) {
        QImage I(1, 1, QImage::Format_RGB32);
        I.setDevicePixelRatio(Ratio);
        return I;
    }
    static TFont Font(int Height) {
        TFont F;
        F.Height = Height;
        return F;
    }
    static std::string Name(int I) { return "Glied " + std::to_string(I); }
    // The labels of a repaint, in the order it looks them up.
    static std::vector<const TQtTextCache::TPixels*> Repaint(TQtTextCache& Texts, qreal Ratio,
                                                             int Count) {
        std::vector<const TQtTextCache::TPixels*> Got;
        for (int I = 0; I < Count; ++I)
            Got.push_back(Texts.Label(Font(15), clWhite, Name(I), Like(Ratio), QPoint()));
        return Got;
    }
};

// Numbered labels show the same glyphs again and again: held once each, the labels of a large
// mechanism take far less than a byte a device pixel, and every byte is counted.
TEST_F(QtTextCacheBound, CountsTheDeviceBytesOfTheLabelsItHolds) {
    for (qreal Ratio : {1.0, 1.25, 2.0, 3.0}) {
        SCOPED_TRACE(Ratio);
        TQtTextCache Texts;
        constexpr int Count = 400;
        std::set<const TQtLabelPixels::TTile*> Tiles;
        std::size_t TileBytes = 0, Area = 0;
        for (const TQtTextCache::TPixels* L : Repaint(Texts, Ratio, Count)) {
            ASSERT_NE(L, nullptr);
            Area += static_cast<std::size_t>(L->Label->Size().width() * L->Label->Size().height());
            for (const TQtLabelPixels::TPiece& P : L->Label->Pieces())
                if (Tiles.insert(P.Tile.get()).second)
                    TileBytes += P.Tile->Pixels.size() * sizeof(QRgb);
        }
        // Beside the tiles' pixels, each label and each tile has a record.
        EXPECT_GE(Texts.LabelBytes(), TileBytes + Count * sizeof(TQtLabelPixels));
        EXPECT_LE(Texts.LabelBytes(), TileBytes + (Count + Tiles.size()) * std::size_t{512});
        EXPECT_LT(Texts.LabelBytes(), Area / 2);
    }
}

// Every repaint looks up the same labels in the same order: one that pushed out the labels held
// to make room would push out each before its turn came again, and render every label anew.
TEST_F(QtTextCacheBound, PastItsBoundKeepsTheLabelsItHoldsAndDrawsTheRestInPlace) {
    for (qreal Ratio : {1.0, 1.25, 2.0, 3.0}) {
        SCOPED_TRACE(Ratio);
        TQtTextCache Texts(Small);
        constexpr int Count = 300;
        const auto First = Repaint(Texts, Ratio, Count);
        EXPECT_LE(Texts.LabelBytes(), Small);
        const auto Held = std::count_if(First.begin(), First.end(), [](auto L) { return L; });
        EXPECT_GT(Held, 0);
        EXPECT_LT(Held, Count);
        const std::size_t Bytes = Texts.LabelBytes();
        for (int Again = 0; Again < 3; ++Again)
            EXPECT_EQ(Repaint(Texts, Ratio, Count), First);
        EXPECT_EQ(Texts.LabelBytes(), Bytes);
    }
}

// Labels no picture looks up any more, such as those of a screen the window left, make room for
// new ones, once more than two pictures' labels were looked up without them.
TEST_F(QtTextCacheBound, LabelsNoPictureLooksUpAnyMoreMakeRoom) {
    TQtTextCache Texts(Small);
    Repaint(Texts, 1, 300);
    const std::size_t Area = static_cast<std::size_t>(Texts.Width(Font(15), Name(0))) *
                             static_cast<std::size_t>(Texts.Height(Font(15)));
    const std::size_t Picture = TQtTextCache::PictureLabelArea / Area;
    std::size_t LookUps = 1;
    while (!Texts.Label(Font(15), clWhite, Name(0), Like(2), QPoint()) && LookUps < 4 * Picture)
        ++LookUps;
    EXPECT_GT(LookUps, Picture);
    EXPECT_LT(LookUps, 4 * Picture);
    EXPECT_LE(Texts.LabelBytes(), Small);
    // The new label now stays among those held.
    EXPECT_NE(Texts.Label(Font(15), clWhite, Name(0), Like(2), QPoint()), nullptr);
}

// Numbers and poles of joints and links as a mechanism shows them: opaque labels in two fonts
// and colours at every phase of the device grid, overlapping, some partly outside the picture.
void Labels(TCanvas& C, int Side) {
    C.Brush().Color = clWhite;
    C.Brush().Style = TBrushStyle::bsSolid;
    C.FillRect(Rect(0, 0, Side, Side));
    C.SetTextTransparent(false);
    for (int I = 1; I <= 600; ++I) {
        C.Font().Height = I % 3 == 0 ? 13 : 8;
        C.Font().Color = I % 2 == 0 ? clBlack : clBlue;
        C.Brush().Color = I % 5 == 0 ? clYellow : clWhite;
        const int X = I * 37 % Side - 10, Y = I * 53 % Side - 5;
        C.TextOut(X, Y, "(" + std::to_string(I) + ")");
        C.TextOut(X + 3, Y + 9, std::to_string(I % 40) + "P");
    }
}

class QtTextCacheBoundAtRatio : public QtTextCacheBound,
                                public ::testing::WithParamInterface<qreal> {};

// Drawn twice, so that the second picture takes what the first one kept.
TEST_P(QtTextCacheBoundAtRatio, LabelsPastTheBoundLeaveThePictureAsItWas) {
    constexpr int Side = 200;
    auto Picture = [Ratio = GetParam()](std::optional<std::size_t> Bound) {
        TQtBitmap Bitmap(Side, Side);
        Bitmap.SetPixelRatio(Ratio);
        if (Bound)
            dynamic_cast<TQtCanvas&>(Bitmap.Canvas()).BoundLabels(*Bound);
        Labels(Bitmap.Canvas(), Side);
        Labels(Bitmap.Canvas(), Side);
        return Bitmap.Image();
    };
    const QImage Cached = Picture(std::nullopt);
    EXPECT_EQ(Picture(Small / 8), Cached);
    EXPECT_EQ(Picture(0), Cached);
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtTextCacheBoundAtRatio,
                         ::testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

} // namespace
