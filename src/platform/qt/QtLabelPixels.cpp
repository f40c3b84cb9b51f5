/*
 * Splits an opaque label image into one background colour and pieces of ink, and writes the label
 * back as a fill of that colour plus a row copy of each piece. Make takes the background from the
 * top and bottom rows, marks each column that holds any other colour, and makes one piece of each
 * run of marked columns, trimmed to its first and last inked row. Tile finds an equal tile by a
 * hash of its rows, first in the pool and then among the label's own new tiles, and copies the
 * pixels only when neither has one. A label's new tiles are found by later labels only once Keep
 * has moved them into the pool. DropUnused later frees the pooled tiles that only the pool still
 * holds.
 */
#include "platform/qt/QtLabelPixels.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// What the heap keeps beside each block it hands out.
constexpr std::size_t BlockOverhead = 16;
// A block made by make_shared: the object and its counts.
constexpr std::size_t SharedBlock = 16 + BlockOverhead;

// Rows are stepped by bytesPerLine, so any padding at the end of a row is passed over; the image
// must be 32 bits a pixel.
const QRgb* Row(const QImage& Image, int Y) {
    return reinterpret_cast<const QRgb*>(Image.constBits() + Y * Image.bytesPerLine());
}

// The commonest colour of the top and bottom rows: the cell the text is drawn on shows there
// above and below the glyphs. Were it ink, the pieces would only be larger.
QRgb Edges(const QImage& Image) {
    // Each distinct colour is found by a linear search of the colours met so far.
    std::vector<std::pair<QRgb, int>> Count;
    // For an image one row high, both values are 0, and that row is counted twice.
    for (int Y : {0, Image.height() - 1})
        for (int X = 0; X < Image.width(); ++X) {
            const QRgb P = Row(Image, Y)[X];
            auto It =
                std::find_if(Count.begin(), Count.end(), [P](auto C) { return C.first == P; });
            if (It == Count.end())
                Count.emplace_back(P, 1);
            else
                ++It->second;
        }
    // Of equal counts, max_element keeps the first, so the colour met first wins the tie; the top
    // row is read before the bottom one, each from left to right.
    return std::max_element(Count.begin(), Count.end(),
                            [](auto A, auto B) { return A.second < B.second; })
        ->first;
}

// Whether the tile holds the pixels of Piece of Image.
bool Holds(const TQtLabelPixels::TTile& Tile, const QImage& Image, const QRect& Piece) {
    // The sizes are checked first, so that memcmp only reads rows of equal width.
    if (Tile.Width != Piece.width() || Tile.Height != Piece.height())
        return false;
    const std::size_t Bytes = static_cast<std::size_t>(Tile.Width) * sizeof(QRgb);
    // The rows are compared one by one because a tile's rows are packed with no padding, while an
    // image's rows may be padded.
    for (int Y = 0; Y < Tile.Height; ++Y)
        if (std::memcmp(Tile.Pixels.data() + Y * Tile.Width,
                        Row(Image, Piece.top() + Y) + Piece.left(), Bytes) != 0)
            return false;
    return true;
}

} // namespace

// The pieces are kept as given; WriteRow relies on their order from left to right.
TQtLabelPixels::TQtLabelPixels(QSize Size, QRgb Background, std::vector<TPiece> Pieces)
    : FSize(Size), FBackground(Background), FPieces(std::move(Pieces)) {}

void TQtLabelPixels::WriteRow(QRgb* To, int Y, int X, int Length) const {
    // One fill and a copy a piece: a label's row holds few pieces, each a few pixels across.
    std::fill_n(To, Length, FBackground);
    const int End = X + Length;
    for (const TPiece& P : FPieces) {
        // The pieces are ordered by X, so once one starts at or past End, none of the rest reaches
        // the span.
        if (P.X >= End)
            break;
        // For example, X 5 and Length 10 give End 15. A piece at X 12 of width 6 gives From 12 and
        // Until 15, so 3 pixels from its column 0 go to To + 7. A piece whose rows miss Y leaves
        // the background.
        const int TileRow = Y - P.Top;
        const int From = std::max(X, P.X);
        const int Until = std::min(End, P.X + P.Tile->Width);
        if (TileRow < 0 || TileRow >= P.Tile->Height || From >= Until)
            continue;
        std::memcpy(To + (From - X), P.Tile->Pixels.data() + TileRow * P.Tile->Width + (From - P.X),
                    static_cast<std::size_t>(Until - From) * sizeof(QRgb));
    }
}

void TQtLabelPixels::CopyAll(const QtPixelWrites::TBand& Band, QPoint At) const {
    // Band rows are turned into label rows. With band Top 100 and At.y() 90, the copy starts at
    // label row 10 and stops at the label's or the band's last row, whichever comes first.
    const int Last = std::min(FSize.height() - 1, Band.Bottom - At.y());
    for (int Y = std::max(0, Band.Top - At.y()); Y <= Last; ++Y)
        WriteRow(Band.Row(At.y() + Y) + At.x(), Y, 0, FSize.width());
}

void TQtLabelPixels::CopyAll(QImage& Target, QPoint At) const {
    CopyAll(QtPixelWrites::WholeOf(Target), At);
}

void TQtLabelPixels::CopyRuns(const QtPixelWrites::TBand& Band, QPoint At,
                              std::span<const QtPixelWrites::TRun> Runs) const {
    // Runs are in label coordinates. Only a run's row is checked against the band; its columns
    // must lie within the target.
    for (const QtPixelWrites::TRun& R : Runs)
        if (const int Y = At.y() + R.Y; Y >= Band.Top && Y <= Band.Bottom)
            WriteRow(Band.Row(Y) + At.x() + R.X, R.Y, R.X, R.Length);
}

void TQtLabelPixels::CopyRuns(QImage& Target, QPoint At,
                              std::span<const QtPixelWrites::TRun> Runs) const {
    CopyRuns(QtPixelWrites::WholeOf(Target), At, Runs);
}

QImage TQtLabelPixels::Image(const QImage& Like) const {
    QImage I(FSize, Like.format());
    I.setDotsPerMeterX(Like.dotsPerMeterX());
    I.setDotsPerMeterY(Like.dotsPerMeterY());
    I.setDevicePixelRatio(Like.devicePixelRatio());
    // CopyAll goes through WholeOf, which reads rows of 4-byte pixels, so Like must have a 32-bit
    // format.
    CopyAll(I, QPoint(0, 0));
    return I;
}

// Make only reads the pool: the tiles it creates wait in Made.New until Keep.
TQtLabelTiles::TMade TQtLabelTiles::Make(const QImage& Image) const {
    TMade Made;
    const QRgb Background = Edges(Image);
    const int Width = Image.width(), Height = Image.height();
    // A column counts as ink if any of its pixels, in any row, differs from the background.
    std::vector<char> Ink(static_cast<std::size_t>(Width), 0);
    for (int Y = 0; Y < Height; ++Y) {
        const QRgb* Line = Row(Image, Y);
        for (int X = 0; X < Width; ++X)
            Ink[X] |= Line[X] != Background;
    }
    std::vector<TQtLabelPixels::TPiece> Pieces;
    // Each run of ink columns becomes one piece. Pieces therefore come out from left to right,
    // with at least one background column between them, as the label's constructor expects.
    for (int X = 0; X < Width;) {
        if (!Ink[X]) {
            ++X;
            continue;
        }
        const int Left = X;
        while (X < Width && Ink[X])
            ++X;
        auto Inked = [&](int Y) {
            return std::any_of(Row(Image, Y) + Left, Row(Image, Y) + X,
                               [Background](QRgb P) { return P != Background; });
        };
        // Both loops stop, because the run's columns hold at least one pixel that is not
        // background.
        int Top = 0, Bottom = Height - 1;
        while (!Inked(Top))
            ++Top;
        while (!Inked(Bottom))
            --Bottom;
        // The two corners are inclusive, so the piece is X - Left columns wide.
        const QRect Piece(QPoint(Left, Top), QPoint(X - 1, Bottom));
        Pieces.push_back({Tile(Image, Piece, Made), Left, Top});
    }
    // Shrinking makes the capacity, which BytesOf counts, equal to the number of pieces.
    Pieces.shrink_to_fit();
    Made.Label =
        std::make_shared<const TQtLabelPixels>(Image.size(), Background, std::move(Pieces));
    Made.LabelBytes = BytesOf(*Made.Label);
    return Made;
}

void TQtLabelTiles::Keep(TMade& Made) {
    // One hash may hold several tiles with different pixels. NewBytes is left as it was.
    for (auto& [Hash, Tile] : Made.New)
        FTiles[Hash].push_back(std::move(Tile));
    Made.New.clear();
}

TQtLabelTiles::TTile TQtLabelTiles::Tile(const QImage& Image, const QRect& Piece,
                                         TMade& Into) const {
    const std::size_t RowBytes = static_cast<std::size_t>(Piece.width()) * sizeof(QRgb);
    // The hash is seeded with the width, and each row's hash is folded in with a factor of 31.
    // Equal hashes are still checked with Holds, so a collision costs only a compare.
    std::size_t Hash = static_cast<std::size_t>(Piece.width());
    for (int Y = Piece.top(); Y <= Piece.bottom(); ++Y)
        Hash =
            Hash * 31 + std::hash<std::string_view>{}(std::string_view(
                            reinterpret_cast<const char*>(Row(Image, Y) + Piece.left()), RowBytes));
    auto Same = [&](const TTile& T) { return Holds(*T, Image, Piece); };
    if (auto It = FTiles.find(Hash); It != FTiles.end())
        if (auto Found = std::find_if(It->second.begin(), It->second.end(), Same);
            Found != It->second.end())
            return *Found;
    // A label may show the same glyph twice.
    for (const auto& [NewHash, T] : Into.New)
        if (NewHash == Hash && Same(T))
            return T;
    // The rows are appended without padding, Width pixels each, as Holds and WriteRow read them.
    TQtLabelPixels::TTile Made{Piece.width(), Piece.height(), {}};
    Made.Pixels.reserve(static_cast<std::size_t>(Made.Width) * Made.Height);
    for (int Y = Piece.top(); Y <= Piece.bottom(); ++Y)
        Made.Pixels.insert(Made.Pixels.end(), Row(Image, Y) + Piece.left(),
                           Row(Image, Y) + Piece.left() + Piece.width());
    auto Kept = std::make_shared<const TQtLabelPixels::TTile>(std::move(Made));
    Into.NewBytes += BytesOf(*Kept);
    Into.New.emplace_back(Hash, Kept);
    return Kept;
}

// This is an estimate: the make_shared block, the label object, the heap block of its pieces, and
// the pieces' capacity.
std::size_t TQtLabelTiles::BytesOf(const TQtLabelPixels& Label) {
    return SharedBlock + sizeof(TQtLabelPixels) + BlockOverhead +
           Label.Pieces().capacity() * sizeof(TQtLabelPixels::TPiece);
}

std::size_t TQtLabelTiles::BytesOf(const TQtLabelPixels::TTile& Tile) {
    // With its place in the pool.
    return SharedBlock + sizeof(TQtLabelPixels::TTile) + BlockOverhead +
           Tile.Pixels.capacity() * sizeof(QRgb) + 2 * sizeof(void*) + 48;
}

std::size_t TQtLabelTiles::DropUnused() {
    std::size_t Freed = 0;
    for (auto It = FTiles.begin(); It != FTiles.end();) {
        std::erase_if(It->second, [&Freed](const auto& T) {
            // A count of 1 means only the pool holds the tile: no label and no unkept TMade refers
            // to it.
            const bool Unused = T.use_count() == 1;
            if (Unused)
                Freed += BytesOf(*T);
            return Unused;
        });
        // Emptied hashes are erased, so that Tile's find misses them.
        It = It->second.empty() ? FTiles.erase(It) : std::next(It);
    }
    return Freed;
}
