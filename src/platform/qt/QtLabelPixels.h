// A label's device pixels held as its background and the pieces of ink between columns of
// background. The labels of a mechanism are numbers and poles: their pieces are a few glyphs met
// again and again, held once each, so that tens of thousands of labels take a fraction of their
// pixels at every device pixel ratio. A copy writes the background as a fill and each piece as
// rows of 32-bit pixels, the same pixels as the label rendered whole.
#pragma once

#include "platform/qt/QtPixelWrites.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class TQtLabelPixels {
public:
    // The rows of a run of columns that hold ink, from its topmost to its lowest ink.
    struct TTile {
        int Width;
        int Height;
        std::vector<QRgb> Pixels;
    };
    struct TPiece {
        std::shared_ptr<const TTile> Tile;
        int X;   // from the label's left
        int Top; // from the label's top
    };

    // Pieces from left to right, apart from each other; the rest of the label is Background.
    TQtLabelPixels(QSize Size, QRgb Background, std::vector<TPiece> Pieces);

    QSize Size() const { return FSize; }
    const std::vector<TPiece>& Pieces() const { return FPieces; }
    // Of a 32-bit Target with the label's top-left corner at At, which must hold all it writes;
    // of a band, only the rows within it.
    void CopyAll(const QtPixelWrites::TBand& Band, QPoint At) const;
    void CopyAll(QImage& Target, QPoint At) const;
    void CopyRuns(const QtPixelWrites::TBand& Band, QPoint At,
                  std::span<const QtPixelWrites::TRun> Runs) const;
    void CopyRuns(QImage& Target, QPoint At, std::span<const QtPixelWrites::TRun> Runs) const;
    // The label whole, as an image of Like's format and ratio.
    QImage Image(const QImage& Like) const;

private:
    // The Length pixels of row Y from X, to To and on.
    void WriteRow(QRgb* To, int Y, int X, int Length) const;

    QSize FSize;
    QRgb FBackground;
    std::vector<TPiece> FPieces;
};

// The tiles of the labels of one cache, each held once however many labels show it.
class TQtLabelTiles {
public:
    using TTile = std::shared_ptr<const TQtLabelPixels::TTile>;
    // A label, and those of its tiles that the pool does not hold yet, by their hash.
    struct TMade {
        std::shared_ptr<const TQtLabelPixels> Label;
        std::vector<std::pair<std::size_t, TTile>> New;
        std::size_t LabelBytes = 0; // what the label holds on to beside its tiles
        std::size_t NewBytes = 0;   // what its new tiles hold on to
    };
    // The label of Image (32 bits a pixel, opaque).
    TMade Make(const QImage& Image) const;
    // Its new tiles join the pool, for the labels made later.
    void Keep(TMade& Made);
    // Forgets the tiles no label holds any more; returns what they held on to.
    std::size_t DropUnused();
    void Clear() { FTiles.clear(); }

private:
    // The pixels of Piece's rows, from Top, as a tile: the pool's, one the label made already,
    // or else a new one.
    TTile Tile(const QImage& Image, const QRect& Piece, TMade& Into) const;
    static std::size_t BytesOf(const TQtLabelPixels& Label);
    static std::size_t BytesOf(const TQtLabelPixels::TTile& Tile);

    std::unordered_map<std::size_t, std::vector<TTile>> FTiles; // by a hash of their pixels
};
