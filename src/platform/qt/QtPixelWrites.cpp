/*
 * Writes 32-bit pixels straight into image memory, and maps logical boxes onto device pixels for a
 * device pixel ratio. TDeviceGrid finds the smallest count of logical pixels, up to 8, that spans
 * a whole number of device pixels, and anchors positions where the two grids meet; Fill, Cover and
 * ThinLine round boxes to device pixels. Fill and CopyRuns write through a TBand, which is a first
 * pixel, a stride and a range of rows, so each band touches only its own rows; the QImage
 * overloads treat the whole image as one band. OpaqueRuns turns an image into runs of fully opaque
 * pixels, or gives nothing if any pixel is partly transparent.
 */
#include "platform/qt/QtPixelWrites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace QtPixelWrites {

namespace {

// Rows of an image through its first pixel: scanLine checks for sharing at every call.
template <typename TPixel> class TRows {
public:
    template <typename TImage>
    explicit TRows(TImage& Image)
        : FBits(reinterpret_cast<TPixel*>(Image.bits())), FStride(Image.bytesPerLine() / 4) {}
    TPixel* operator[](int Y) const { return FBits + Y * FStride; }

private:
    TPixel* FBits;
    qsizetype FStride;
};

// Edges at or below a device pixel's centre fall to the pixel before: how the painter fills
// boxes on a scaled device. Beyond the image anything does that keeps the order of edges.
int Edge(int Pixel, qreal Ratio) {
    // At ratio 1.5, pixel 3 gives floor(5.0), which is 5, and pixel 1 gives floor(2.0), which is
    // 2. The clamp to ±2^30 leaves room for the + 1 and - 1 that Fill applies around it.
    const double Device = std::floor(Pixel * Ratio + 0.5);
    return static_cast<int>(std::clamp<double>(Device, -(1 << 30), 1 << 30));
}

} // namespace

TDeviceGrid::TDeviceGrid(qreal Ratio) : FRatio(Ratio), FPeriod(0) {
    // At ratio 1.5, Q 1 gives 1.5 and Q 2 gives 3, so the period is 2. At 1.25 it is 4, at 0.5 it
    // is 2, and at 1.1 no Q up to 8 fits, so it stays 0.
    for (int Q = 1; Q <= 8 && FPeriod == 0; ++Q)
        if (const double Span = Ratio * Q; Span == std::floor(Span) && Span >= 1)
            FPeriod = Q;
}

QPoint TDeviceGrid::Phase(QPoint P) const {
    if (FPeriod <= 1)
        return QPoint(0, 0);
    // Adding the period before the second modulo keeps negative coordinates in range: x -3 with
    // period 2 gives -1 + 2, which is 1.
    return QPoint((P.x() % FPeriod + FPeriod) % FPeriod, (P.y() % FPeriod + FPeriod) % FPeriod);
}

std::optional<QPoint> TDeviceGrid::Anchor(QPoint P) const {
    if (FPeriod == 0)
        return std::nullopt;
    // The start is rounded down to a multiple of the period. For x 5, period 2 and ratio 1.5, it
    // is 4, which lands on device pixel 6.
    const QPoint Start = P - Phase(P);
    // Multiples of the period: exact device pixels.
    const double X = Start.x() * FRatio;
    const double Y = Start.y() * FRatio;
    constexpr double Limit = std::numeric_limits<int>::max() / 2;
    if (std::fabs(X) > Limit || std::fabs(Y) > Limit)
        return std::nullopt;
    return QPoint(static_cast<int>(X), static_cast<int>(Y));
}

QRect TDeviceGrid::Fill(const QRect& Box) const {
    if (FRatio == 1)
        return Box;
    return QRect(QPoint(Edge(Box.left(), FRatio), Edge(Box.top(), FRatio)),
                 QPoint(Edge(Box.right() + 1, FRatio) - 1, Edge(Box.bottom() + 1, FRatio) - 1));
}

QRect TDeviceGrid::Cover(const QRect& Box) const {
    if (FRatio == 1 || Box.isEmpty())
        return Box;
    // Cover gives the smallest logical box whose device pixels cover Box. At ratio 2, device
    // columns 3 to 4 give logical columns 1 to 2.
    auto Down = [this](int V) { return static_cast<int>(std::floor(V / FRatio)); };
    auto Up = [this](int V) { return static_cast<int>(std::ceil(V / FRatio)); };
    return QRect(QPoint(Down(Box.left()), Down(Box.top())),
                 QPoint(Up(Box.right() + 1) - 1, Up(Box.bottom() + 1) - 1));
}

QRect TDeviceGrid::ThinLine(const QRect& Box, bool Vertical) const {
    const QRect Along = Fill(Box);
    if (FRatio == 1)
        return Along;
    // The line is the ratio rounded, and never less than one device pixel: at 1.5 it is 2.
    const int Width = std::max(1, static_cast<int>(std::floor(FRatio + 0.5)));
    return Vertical ? QRect(Along.left(), Along.top(), Width, Along.height())
                    : QRect(Along.left(), Along.top(), Along.width(), Width);
}

QSize LogicalSize(const QImage& Image) {
    const qreal Ratio = Image.devicePixelRatio();
    if (Ratio == 1)
        return Image.size();
    // A hair below a whole pixel still counts as one: the device size was rounded up.
    return QSize(static_cast<int>(std::floor(Image.width() / Ratio + 1e-6)),
                 static_cast<int>(std::floor(Image.height() / Ratio + 1e-6)));
}

QSize DeviceSize(QSize Size, qreal Ratio) {
    if (Ratio == 1)
        return Size;
    // The epsilon keeps a product such as 300.0000001, a float error on 300, from rounding up to
    // 301.
    return QSize(static_cast<int>(std::ceil(Size.width() * Ratio - 1e-6)),
                 static_cast<int>(std::ceil(Size.height() * Ratio - 1e-6)));
}

bool Writable(const QImage& Image, const QRect& Area) {
    const QImage::Format F = Image.format();
    return (F == QImage::Format_RGB32 || F == QImage::Format_ARGB32 ||
            F == QImage::Format_ARGB32_Premultiplied) &&
           Image.rect().contains(Area);
}

TBand WholeOf(QImage& Image) {
    return TBand{reinterpret_cast<QRgb*>(Image.bits()), Image.bytesPerLine() / 4, 0,
                 Image.height() - 1};
}

void Fill(const TBand& Band, const QRect& Area, QRgb Rgb) {
    // The alpha is forced to 255, so a fill is always opaque.
    const QRgb Value = Rgb | 0xFF000000;
    // White, the usual background, is one byte repeated: the library's byte fill is the fastest.
    const bool White = Value == 0xFFFFFFFF;
    const std::size_t Bytes = static_cast<std::size_t>(Area.width()) * sizeof(QRgb);
    // Only rows are clipped to the band; Area's columns must lie within the image, as Writable
    // checks.
    const int Last = std::min(Area.bottom(), Band.Bottom);
    for (int Y = std::max(Area.top(), Band.Top); Y <= Last; ++Y)
        if (White)
            std::memset(Band.Row(Y) + Area.left(), 0xFF, Bytes);
        else
            std::fill_n(Band.Row(Y) + Area.left(), Area.width(), Value);
}

void Fill(QImage& Target, const QRect& Area, QRgb Rgb) {
    Fill(WholeOf(Target), Area, Rgb);
}

void CopyRuns(const TBand& Band, QPoint At, const QImage& Source, std::span<const TRun> Runs) {
    const TRows<const QRgb> From(Source);
    for (const TRun& R : Runs)
        if (const int Y = At.y() + R.Y; Y >= Band.Top && Y <= Band.Bottom)
            std::memcpy(Band.Row(Y) + At.x() + R.X, From[R.Y] + R.X,
                        static_cast<std::size_t>(R.Length) * sizeof(QRgb));
}

void CopyRuns(QImage& Target, QPoint At, const QImage& Source, std::span<const TRun> Runs) {
    CopyRuns(WholeOf(Target), At, Source, Runs);
}

std::optional<std::vector<TRun>> OpaqueRuns(const QImage& Image) {
    std::vector<TRun> Runs;
    const TRows<const QRgb> Rows(Image);
    for (int Y = 0; Y < Image.height(); ++Y) {
        const QRgb* Line = Rows[Y];
        for (int X = 0; X < Image.width();) {
            // Pixels with zero alpha are gaps between runs. Any alpha from 1 to 254 makes the
            // whole result empty. A row with alphas 0, 255, 255, 0, 255 gives the runs at X 1 of
            // Length 2 and at X 4 of Length 1.
            if (qAlpha(Line[X]) == 0) {
                ++X;
                continue;
            }
            const int Start = X;
            for (; X < Image.width() && qAlpha(Line[X]) != 0; ++X)
                if (qAlpha(Line[X]) != 255)
                    return std::nullopt;
            Runs.push_back(TRun{Y, Start, X - Start});
        }
    }
    return Runs;
}

} // namespace QtPixelWrites
