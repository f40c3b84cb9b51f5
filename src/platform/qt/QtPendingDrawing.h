// The drawing calls of one repaint, kept until the picture is read. Labels and circles are
// opaque copies, and on a dense mechanism later ones cover much of earlier ones (a joint ordered
// below its links is even painted again with each of them): of each copy only the pixels that
// no later copy overwrites need be written. Where the picture's pixels may be written directly,
// the copies and fills are written in bands of rows on several threads at once.
#pragma once

#include "platform/qt/QtCoverage.h"
#include "platform/qt/QtEllipseCache.h"
#include "platform/qt/QtLabelPixels.h"
#include "platform/qt/QtPixelWrites.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TQtPendingDrawing {
public:
    // Past this many steps the drawing is done, so that what waits stays bounded.
    static constexpr std::size_t MaxSteps = 1 << 15;
    // Past this many kept fills too.
    static constexpr std::size_t MaxFills = 1 << 18;
    // Only copies that cover the picture this many times over are sorted out.
    static constexpr int MinOverdraw = 2;
    // Fewer device pixels to write are not worth waking other threads for: they may have to
    // wait for a processor longer than one thread takes for all of them.
    static constexpr long long MinBandedPixels = 1 << 21;
    // More steps that bands cannot write than this, and one thread writes all.
    static constexpr std::size_t MaxAloneSteps = 32;

    struct TStep {
        // Any drawing, done as it was asked for; or else a copy of the opaque Label whole, or
        // of Shape's image; or else, with a FillColour, a fill of device pixels (Fills).
        std::function<void()> Call;
        std::shared_ptr<const TQtLabelPixels> Label;
        std::shared_ptr<const TQtEllipseCache::TShape> Shape;
        QRect Box; // where the copy goes, in device pixels
        QRect Ink; // around all that the copy may change
        // While replayed, of a copy that later copies partly cover: the runs of its pixels that
        // show, from the box's top left. Empty: all of them.
        std::span<const QtPixelWrites::TRun> Shown;
        std::optional<QRgb> FillColour;
        std::pair<std::size_t, std::size_t> Fills; // the first of the kept fills, and how many
    };
    using TDo = std::function<void(const TStep&)>;
    static TStep Drawing(std::function<void()> Call);
    static TStep Copy(std::shared_ptr<const TQtLabelPixels> Label, QRect Box, QRect Ink);
    static TStep Copy(std::shared_ptr<const TQtEllipseCache::TShape> Shape, QRect Box, QRect Ink);

    void Add(TStep Step) { FSteps.push_back(std::move(Step)); }
    // Keeps the device pixels of Area for the fill step that comes next.
    void AddFill(const QRect& Area) { FFills.push_back(Area); }
    // The fill step of the device pixels kept since the last step, in Colour; Ink as a copy's.
    void AddFills(QRgb Colour, const QRect& Ink);
    // Forgets the device pixels kept since the last step.
    void DropFills() { FFills.resize(FFillsTaken); }
    bool Full() const { return FSteps.size() >= MaxSteps || FFills.size() >= MaxFills; }
    bool Empty() const { return FSteps.empty(); }
    // The device pixels of a fill step.
    std::span<const QRect> FillsOf(const TStep& Step) const;
    // Hands the steps to Do in order and forgets them, on a picture of Picture device pixels.
    // Where the copies crowd the picture, a copy that later copies cover whole is left out, and
    // one they cover in part comes with the pixels that show: whatever happens in between, the
    // later copies write the others.
    void Replay(QSize Picture, const TDo& Do);
    // The same where Picture may be written as Whole: the copies that lie within it and the
    // fills are written there in bands at once (Inked hears of their ink first), each other
    // step goes to Do alone, whole, after all before it and before all after it.
    void Replay(QSize Picture, const TDo& Do, const QtPixelWrites::TBand& Whole,
                const std::function<void(const QRect&)>& Inked);

private:
    // What shows of each copy within rows of the picture.
    struct TShown {
        std::vector<char> Skip; // of which nothing shows
        TQtCoverage Coverage;
        std::vector<QtPixelWrites::TRun> Runs;
        std::vector<std::pair<std::size_t, std::size_t>> Of; // per step: first run, count
        std::span<const QtPixelWrites::TRun> Shown(std::size_t Step) const;
    };
    // Whether the copies cover the picture so often that sorting out what shows pays.
    static bool Crowded(QSize Picture, const std::vector<TStep>& Steps);
    // The device pixels the copies and fills write, each as often as it is written.
    long long Written(const std::vector<TStep>& Steps) const;
    // Finds, from the last step back, what shows of each copy within the rows Top to Bottom.
    static void FindShown(QSize Picture, int Top, int Bottom, const std::vector<TStep>& Steps,
                          TShown& Into);
    // Ends a replay of the steps it took: the fills go, the room stays for the next.
    void GiveBack(std::vector<TStep>& Steps, std::vector<TShown>& Shown);
    // Writes the step within the band, Shown of it (empty: all).
    void Write(const QtPixelWrites::TBand& Band, const TStep& Step,
               std::span<const QtPixelWrites::TRun> Shown) const;

    std::vector<TStep> FSteps;
    std::vector<QRect> FFills;
    std::size_t FFillsTaken = 0; // the kept fills that belong to a step
    // Kept between repaints, like the steps' room: one for the whole picture, or one a band.
    std::vector<TShown> FShown;
};
