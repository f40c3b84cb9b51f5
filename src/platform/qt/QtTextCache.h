// What a canvas keeps of its text so that a label drawn again costs a copy: the Qt font of each
// canvas font, text widths and line heights, and opaque labels rendered once. Shaping and
// rasterising text are most of a repaint's cost, and the same labels come back every repaint.
#pragma once

#include "platform/Canvas.h"
#include "platform/qt/QtLabelPixels.h"
#include "platform/qt/QtTextTable.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TQtTextCache {
public:
    // Past MaxTexts texts or MaxFonts fonts the cache starts afresh, so that it stays bounded
    // however many texts pass. The labels' device bytes stay within a bound, at every device
    // pixel ratio: the default holds the labels of the largest mechanism a file may hold
    // (10,000 joints and 10,000 links, each with its number and poles), their glyphs held once.
    // Past the bound a label draws in place; room is made only from labels that no picture drawn
    // lately has looked up: every repaint looks up the same labels in the same order, and pushing
    // out the oldest would push out each one just before its turn came again.
    static constexpr std::size_t MaxTexts = 1 << 16;
    static constexpr std::size_t MaxLabelBytes = 48 << 20;
    static constexpr std::size_t MaxFonts = 64;
    // The area in pixels of the labels that one picture of the largest mechanism looks up,
    // with room to spare: a label not looked up while twice that passed is drawn no more.
    static constexpr std::size_t PictureLabelArea = 48 << 20;

    explicit TQtTextCache(std::size_t LabelBound = MaxLabelBytes) : FLabelBound(LabelBound) {}

    // The Qt font for the canvas font's name, height and style.
    const QFont& Font(const TFont& F);
    // As QFontMetrics of that font measures them.
    int Width(const TFont& F, const std::string& Text);
    int Height(const TFont& F);
    // A label's device pixels, and where they go from the device anchor of the text's point.
    struct TPixels {
        std::shared_ptr<const TQtLabelPixels> Label;
        QPoint Offset;
    };
    // The text on its box in Background, exactly as drawing it at a point of that phase on Like
    // (an image of the same format, resolution and device pixel ratio) gives those pixels;
    // nullptr when some of its ink falls outside the box, which only drawing it in place gets
    // right, when the image's grid has no period, or when the labels held fill the bound.
    const TPixels* Label(const TFont& F, TColor Background, const std::string& Text,
                         const QImage& Like, QPoint Phase);

    // Text with its top-left corner at the painter's origin, on its cell in the colour Cell
    // (none: on what lies beneath), as a label and text drawn in place both draw it.
    static void DrawLabel(QPainter& P, const QString& S, const QFontMetrics& M,
                          std::optional<QColor> Cell, QColor Ink);

    std::size_t TextCount() const { return FTexts; }
    std::size_t LabelBytes() const { return FLabelBytes; } // in device bytes, as held

private:
    // Larger ones draw in place: in device pixels, and in bytes held.
    static constexpr std::size_t MaxLabelArea = MaxLabelBytes / 256;
    static constexpr std::size_t MaxLabelSize = MaxLabelBytes / 256;

    struct TLabel {
        TColor Foreground;
        TColor Background;
        QImage::Format Format;
        int DotsPerMeter;
        qreal Ratio;
        QPoint Phase;
        TPixels Pixels;         // no label when the ink leaves the box or the label is too large
        std::size_t Bytes;      // of the label, beside the tiles it shares
        std::size_t LastLookUp; // the clock at its last look-up
        std::size_t Wanted;     // when it found no room: the bytes it would hold on to
    };
    struct TText {
        int Width = -1; // not measured yet
        std::vector<TLabel> Labels;
    };
    struct TFontEntry {
        std::string Name;
        int Height;
        unsigned Style;
        QFont Font;
        int LineHeight = -1; // not measured yet
        TQtTextTable<TText> Texts;
        // The texts met last, looked at before the map: a label's text is measured and then
        // drawn, and "v" and "gT" place every label.
        std::array<std::pair<const std::string*, TText*>, 4> Recent{};
        std::size_t NextRecent = 0;
    };

    TFontEntry& Entry(const TFont& F);
    static int WidthOf(const TFontEntry& E, TText& T, const std::string& Text);
    static int HeightOf(TFontEntry& E);
    void StartAfresh();
    // The text's record, counted in when new (the cache starts afresh first when full).
    TText& Text(TFontEntry& E, const std::string& Text);
    static QImage Render(const QFont& Font, TColor Foreground, TColor Background,
                         const std::string& Text, const QImage& Like, QPoint Phase, QPoint& Offset);
    // The label's device pixels, as a copy of its pixels would take.
    static std::size_t DeviceArea(int Width, int Height, qreal Ratio);
    // Whether Bytes more fit within the bound, once labels no picture looks up any more have
    // made room.
    bool Room(std::size_t Bytes);
    void DropStaleLabels();

    TQtLabelTiles FTiles;
    std::deque<TFontEntry> FFonts; // stays where it is: the recent texts point into it
    std::size_t FLast = 0; // the entry found last: labels of one font often follow each other
    std::size_t FTexts = 0;
    std::size_t FLabelBound;
    std::size_t FLabelBytes = 0;
    // The area of all labels looked up, as a clock that runs as fast as pictures are drawn.
    std::size_t FLookedUp = 0;
    std::size_t FLastDrop = 0; // the clock when stale labels were last dropped
};
