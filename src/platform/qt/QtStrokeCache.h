// Solid lines that run off the axes, drawn once per run and rise, pen, phase and device pixel
// ratio, and copied from then on: the cranks and bearings of a mechanism repeat a few slopes, and
// the painter's stroke of a wide line, or of a thin one it must clip, costs many times a copy.
#pragma once

#include "platform/qt/QtPixelWrites.h"

#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class TQtStrokeCache {
public:
    // Past this many shapes the cache starts afresh.
    static constexpr std::size_t MaxShapes = 256;
    // Lines longer than this along either axis draw in place: few of them repeat.
    static constexpr int MaxSpan = 128;

    struct TShape {
        std::vector<QtPixelWrites::TRun> Runs; // device pixels, from the anchor of the start
        QRect Box;                             // around all of them
    };

    // How the caller strokes a line on an unantialiased painter that holds its pen.
    using TDraw = std::function<void(QPainter&, QPoint From, QPoint To)>;

    // The device pixels that Draw fills with Pen from From to To on a device of Grid; nullptr
    // when only drawing it in place is sure to give them. Draw must give the same pixels, moved
    // by whole device pixels, for lines a whole period apart. The shape stays valid until the
    // next call.
    const TShape* Get(QPoint From, QPoint To, const QPen& Pen,
                      const QtPixelWrites::TDeviceGrid& Grid, const TDraw& Draw);

    std::size_t Count() const { return FShapes.size(); }

private:
    struct TKey {
        QPoint Delta;
        QPoint Phase;
        int Width;
        int Cap;
        int Join;
        qreal Ratio;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& K) const;
    };
    static std::optional<TShape> Render(const TKey& Key, const QPen& Pen,
                                        const QtPixelWrites::TDeviceGrid& Grid, const TDraw& Draw);

    std::unordered_map<TKey, std::optional<TShape>, TKeyHash> FShapes;
};
