/*
 * Caches the device pixels that an opaque, unantialiased stroke fills, keyed by its delta, start
 * phase, width, cap, join and ratio. Get screens out lines a copy cannot match and calls Render
 * once per key. Render draws the line in black on a transparent image laid out in whole periods,
 * and keeps its runs relative to the start's device anchor.
 */
#include "platform/qt/QtStrokeCache.h"

#include <QImage>

#include <cstdlib>
#include <functional>

std::size_t TQtStrokeCache::TKeyHash::operator()(const TKey& K) const {
    std::size_t H = std::hash<int>()(K.Delta.x());
    for (int Part : {K.Delta.y(), K.Phase.x(), K.Phase.y(), K.Width, K.Cap, K.Join})
        H = H * 1000003 + static_cast<std::size_t>(static_cast<unsigned>(Part));
    return H * 31 + std::hash<qreal>()(K.Ratio);
}

const TQtStrokeCache::TShape* TQtStrokeCache::Get(QPoint From, QPoint To, const QPen& Pen,
                                                  const QtPixelWrites::TDeviceGrid& Grid,
                                                  const TDraw& Draw) {
    // Saturated ends lie further apart than an int reaches.
    const long long DX = static_cast<long long>(To.x()) - From.x();
    const long long DY = static_cast<long long>(To.y()) - From.y();
    if (Grid.Period() == 0 || DX == 0 || DY == 0 || std::llabs(DX) > MaxSpan ||
        std::llabs(DY) > MaxSpan || Pen.style() != Qt::SolidLine ||
        Pen.brush().style() != Qt::SolidPattern || Pen.color().alpha() != 255)
        return nullptr;
    // Colour is left out of the key: every shape is drawn in black, so shapes differ only in the
    // pixels they cover.
    const TKey Key{QPoint(static_cast<int>(DX), static_cast<int>(DY)),
                   Grid.Phase(From),
                   Pen.width(),
                   static_cast<int>(Pen.capStyle()),
                   static_cast<int>(Pen.joinStyle()),
                   Grid.Ratio()};
    auto It = FShapes.find(Key);
    if (It == FShapes.end()) {
        // Clearing the whole map keeps it bounded, but it frees every shape handed out earlier.
        if (FShapes.size() >= MaxShapes)
            FShapes.clear();
        // A nullopt is stored too, so a stroke that cannot be cached is not rendered again to find
        // that out.
        It = FShapes.emplace(Key, Render(Key, Pen, Grid, Draw)).first;
    }
    return It->second ? &*It->second : nullptr;
}

std::optional<TQtStrokeCache::TShape> TQtStrokeCache::Render(const TKey& Key, const QPen& Pen,
                                                             const QtPixelWrites::TDeviceGrid& Grid,
                                                             const TDraw& Draw) {
    const int Period = Grid.Period();
    const qreal Ratio = Grid.Ratio();
    auto Periods = [Period](int Pixels) {
        // Rounds |Pixels| up to whole periods: with Period 2, -5 gives 6.
        return (std::abs(Pixels) + Period - 1) / Period * Period;
    };
    // Whole periods of room around the stroke, so that its start lies at its own phase.
    const int Margin = Periods(Pen.width() + 2);
    // At ratio 1 (Period 1), width 3, delta (10, -4) and phase 0 this gives Margin 5, Start (5,
    // 9), end (15, 5) and an image 21 by 15 pixels.
    const QPoint Start = QPoint(Margin + (Key.Delta.x() < 0 ? Periods(Key.Delta.x()) : 0),
                                Margin + (Key.Delta.y() < 0 ? Periods(Key.Delta.y()) : 0)) +
                         Key.Phase;
    const QSize Logical(2 * Margin + Period + Periods(Key.Delta.x()),
                        2 * Margin + Period + Periods(Key.Delta.y()));
    QImage Image(QtPixelWrites::DeviceSize(Logical, Ratio), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing, false);
    QPen Opaque = Pen;
    Opaque.setColor(Qt::black);
    P.setPen(Opaque);
    Draw(P, Start, Start + Key.Delta);
    P.end();
    // A partly covered pixel anywhere makes this nullopt, and the key is then stored as
    // uncacheable.
    const auto Runs = QtPixelWrites::OpaqueRuns(Image);
    if (!Runs)
        return std::nullopt;
    // Device pixels of the start's anchor within the image: whole periods in from its corner.
    const QPoint Anchor(static_cast<int>((Start.x() - Key.Phase.x()) * Ratio),
                        static_cast<int>((Start.y() - Key.Phase.y()) * Ratio));
    TShape Shape;
    for (const QtPixelWrites::TRun& R : *Runs) {
        // Runs are made relative to the anchor, so adding the device anchor of a real start at the
        // same phase puts them in place.
        Shape.Runs.push_back(QtPixelWrites::TRun{R.Y - Anchor.y(), R.X - Anchor.x(), R.Length});
        Shape.Box |= QRect(R.X - Anchor.x(), R.Y - Anchor.y(), R.Length, 1);
    }
    return Shape;
}
