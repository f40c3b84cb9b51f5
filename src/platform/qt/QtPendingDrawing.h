// The drawing calls of one repaint, kept until the picture is read. Labels and circles are
// opaque copies, and on a dense mechanism later ones cover much of earlier ones (a joint ordered
// below its links is even painted again with each of them): of each copy only the pixels that
// no later copy overwrites need be written.
#pragma once

#include "platform/qt/QtCoverage.h"
#include "platform/qt/QtEllipseCache.h"
#include "platform/qt/QtLabelPixels.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TQtPendingDrawing {
public:
    // Past this many steps the drawing is done, so that what waits stays bounded.
    static constexpr std::size_t MaxSteps = 1 << 15;
    // Only copies that cover the picture this many times over are sorted out.
    static constexpr int MinOverdraw = 2;

    struct TStep {
        // Any drawing, done as it was asked for; or else a copy of the opaque Label whole, or
        // of Shape's image.
        std::function<void()> Call;
        std::shared_ptr<const TQtLabelPixels> Label;
        std::shared_ptr<const TQtEllipseCache::TShape> Shape;
        QRect Box; // where the copy goes, in device pixels
        QRect Ink; // around all that the copy may change
        // While replayed, of a copy that later copies partly cover: the runs of its pixels that
        // show, from the box's top left. Empty: all of them.
        std::span<const QtPixelWrites::TRun> Shown;
    };

    void Add(TStep Step) { FSteps.push_back(std::move(Step)); }
    bool Full() const { return FSteps.size() >= MaxSteps; }
    bool Empty() const { return FSteps.empty(); }
    // Hands the steps to Do in order and forgets them, on a picture of Picture device pixels.
    // Where the copies crowd the picture, a copy that later copies cover whole is left out, and
    // one they cover in part comes with the pixels that show: whatever happens in between, the
    // later copies write the others.
    void Replay(QSize Picture, const std::function<void(const TStep&)>& Do);

private:
    // Finds, from the last step back, what shows of each copy; marks in Skip those of which
    // nothing does.
    void FindShown(QSize Picture, std::vector<TStep>& Steps, std::vector<char>& Skip);

    std::vector<TStep> FSteps;
    // Kept between repaints, like the steps' room.
    std::vector<char> FSkip;
    TQtCoverage FCoverage;
    std::vector<QtPixelWrites::TRun> FShown;
    std::vector<std::pair<std::size_t, std::size_t>> FShownOf; // per step: first run, count
};
