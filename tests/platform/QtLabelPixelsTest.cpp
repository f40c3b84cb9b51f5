// A label held as its background and shared pieces of ink gives back its pixels exactly, whole
// or in runs, and holds each piece once.
#include "platform/qt/QtLabelPixels.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr QRgb Cell = 0xFFFFFFFF;
constexpr QRgb Ink = 0xFF102030;
constexpr QRgb Edge = 0xFF8090A0;

// Rows of characters: '.' the cell, '#' ink, '+' an antialiased edge, 'o' a second cell colour.
QImage Drawn(const std::vector<std::string>& Rows) {
    QImage I(static_cast<int>(Rows[0].size()), static_cast<int>(Rows.size()), QImage::Format_RGB32);
    for (int Y = 0; Y < I.height(); ++Y)
        for (int X = 0; X < I.width(); ++X) {
            const char C = Rows[Y][X];
            I.setPixel(X, Y, C == '#' ? Ink : C == '+' ? Edge : C == 'o' ? 0xFFFFFF00 : Cell);
        }
    return I;
}

struct TCase {
    const char* Name;
    std::vector<std::string> Rows;
    std::size_t Pieces;
    std::size_t Tiles;
};

const TCase Cases[] = {
    // Two glyphs alike and one apart; ink on every edge of the label.
    {"glyphs", {"#+..#+....#", "#+..#+..+.#", "...........", "#+..#+..+.."}, 4, 3},
    {"one glyph", {"....", ".#+.", "...."}, 1, 1},
    {"no ink", {"...", "..."}, 0, 0},
    // Mostly of another colour, with the cell's colour among the ink.
    {"other cell", {"oooo.", "o#ooo", "ooooo"}, 2, 2},
    {"ink across", {"#+#+", "+#+#"}, 1, 1},
};

TEST(QtLabelPixels, GivesBackItsPixelsWholeAndInRuns) {
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const QImage Source = Drawn(C.Rows);
        TQtLabelTiles Tiles;
        TQtLabelTiles::TMade Made = Tiles.Make(Source);
        EXPECT_EQ(Made.Label->Pieces().size(), C.Pieces);
        EXPECT_EQ(Made.New.size(), C.Tiles);
        EXPECT_EQ(Made.Label->Image(Source), Source);

        // Into a larger picture, run by run, each row in two parts: nothing else is written.
        QImage Target(Source.width() + 4, Source.height() + 4, QImage::Format_RGB32);
        Target.fill(0xFF00FF00);
        QImage Expected = Target.copy();
        const QPoint At(2, 3);
        std::vector<QtPixelWrites::TRun> Runs;
        for (int Y = 0; Y < Source.height(); ++Y) {
            const int Split = (Y * 3) % Source.width();
            if (Split > 0)
                Runs.push_back({Y, 0, Split});
            if (Y % 2 == 0)
                Runs.push_back({Y, Split, Source.width() - Split});
        }
        for (const QtPixelWrites::TRun& R : Runs)
            for (int X = R.X; X < R.X + R.Length; ++X)
                Expected.setPixel(At.x() + X, At.y() + R.Y, Source.pixel(X, R.Y));
        Made.Label->CopyRuns(Target, At, Runs);
        EXPECT_EQ(Target, Expected);
    }
}

TEST(QtLabelPixels, HoldsEachPieceOnceForAllLabels) {
    TQtLabelTiles Tiles;
    const QImage First = Drawn({"#+..#+..", "#+..#+.."});
    const QImage Second = Drawn({"...#+.", "...#+."});
    TQtLabelTiles::TMade A = Tiles.Make(First);
    EXPECT_EQ(A.New.size(), 1u);
    EXPECT_GT(A.NewBytes, 0u);
    Tiles.Keep(A);
    TQtLabelTiles::TMade B = Tiles.Make(Second);
    EXPECT_TRUE(B.New.empty());
    EXPECT_EQ(B.NewBytes, 0u);
    EXPECT_EQ(B.Label->Pieces()[0].Tile, A.Label->Pieces()[1].Tile);
    EXPECT_EQ(B.Label->Image(Second), Second);

    // A tile stays while a label shows it.
    A.Label.reset();
    EXPECT_EQ(Tiles.DropUnused(), 0u);
    B.Label.reset();
    EXPECT_EQ(Tiles.DropUnused(), A.NewBytes);
    EXPECT_EQ(Tiles.Make(Second).New.size(), 1u);
}

} // namespace
