/*
 * Keeps the drawn picture in FImage, with the picture before as a spare and a scratch image for
 * repaints of parts. A clear of the whole picture goes through Unshare, which takes the spare when
 * no copy holds it. A repaint of parts runs BeginAreas, FillAreas and EndAreas in that order:
 * drawing lands on the scratch, and EndAreas copies only the named areas back. FInk and FSpareInk
 * record where each picture was drawn on, and ChangedSince turns them, or the last repaint's
 * areas, into the region a viewer must redraw. Every step that touches pixels first flushes the
 * canvas's waiting drawing.
 */
#include "platform/qt/QtBitmap.h"

#include "platform/qt/QtPixelWrites.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Every device pixel that any part of the pixels of Box touches, within the image.
QRect DeviceCover(const QRect& Box, const QImage& Image) {
    const qreal Ratio = Image.devicePixelRatio();
    // At ratio 1.5 the one-pixel box at x = 1 covers device pixels floor(1.5) = 1 through ceil(3)
    // - 1 = 2.
    const auto Low = [Ratio](int V) { return static_cast<int>(std::floor(V * Ratio)); };
    const auto High = [Ratio](int V) { return static_cast<int>(std::ceil(V * Ratio)) - 1; };
    return QRect(QPoint(Low(Box.left()), Low(Box.top())),
                 QPoint(High(Box.right() + 1), High(Box.bottom() + 1))) &
           Image.rect();
}

QRect ToQRect(const TRect& R) {
    // TRect's right and bottom are exclusive, while QRect's are inclusive; (0, 0, 10, 5) becomes a
    // 10 by 5 box.
    return QRect(QPoint(R.Left, R.Top), QPoint(R.Right - 1, R.Bottom - 1));
}

void CopyArea(QImage& Target, const QImage& Source, const QRect& Area) {
    // Four bytes a pixel, as in Format_RGB32. Area must lie in both images, and both must have the
    // same format.
    const int Bytes = Area.width() * 4;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        std::copy_n(Source.constScanLine(Y) + Area.left() * 4, Bytes,
                    Target.scanLine(Y) + Area.left() * 4);
}

} // namespace

TQtBitmap::TQtBitmap(int Width, int Height) {
    SetSize(Width, Height);
}

void TQtBitmap::SetSize(int Width, int Height) {
    const QSize Size(std::max(0, Width), std::max(0, Height));
    // A null image is allocated again even at the same size.
    if (Size == FSize && !FImage.isNull())
        return;
    FSize = Size;
    Allocate();
}

void TQtBitmap::SetPixelRatio(double Ratio) {
    // A ratio Qt would not give (nothing, or no number) leaves the picture as it is.
    if (!(Ratio > 0 && Ratio <= 16) || Ratio == FRatio)
        return;
    FRatio = Ratio;
    Allocate();
}

void TQtBitmap::Allocate() {
    // Flush also ends the canvas's painter, which must not stay begun on an image that is
    // replaced.
    FCanvas.Flush();
    FSpare = QImage();
    if (FSize.isEmpty()) {
        FImage = QImage();
        return;
    }
    FImage = QImage(QtPixelWrites::DeviceSize(FSize, FRatio), QImage::Format_RGB32);
    FImage.setDevicePixelRatio(FRatio);
    FImage.fill(Qt::white);
    // The ink starts empty on white, matching the fill.
    FInk.Reset(FSize, qRgb(255, 255, 255));
    FSpareInk.Forget();
    FScratch = QImage();
    ForgetAreas();
}

void TQtBitmap::ForgetAreas() {
    FSpareBehindKnown = false;
    FSpareBehind.clear();
    FChangedKnown = false;
}

const QImage& TQtBitmap::Image() const {
    FCanvas.Flush();
    return FImage;
}

void TQtBitmap::Unshare() {
    // An image no copy holds is drawn on in place.
    if (FImage.isNull() || FImage.isDetached())
        return;
    FCanvas.Flush();
    std::swap(FImage, FSpare);
    std::swap(FInk, FSpareInk);
    // If the spare is null, still shared or of another size, format or ratio, a fresh white image
    // is made. Its ink is forgotten, so ChangedSince reports the whole picture.
    if (FImage.isNull() || !FImage.isDetached() || FImage.size() != FSpare.size() ||
        FImage.format() != FSpare.format() ||
        FImage.devicePixelRatio() != FSpare.devicePixelRatio()) {
        FImage = QImage(FSpare.size(), FSpare.format());
        FImage.setDevicePixelRatio(FSpare.devicePixelRatio());
        FImage.fill(Qt::white);
        FInk.Forget();
    }
}

void TQtBitmap::UnshareKeeping() {
    if (FImage.isDetached())
        return;
    const bool SpareFits = !FSpare.isNull() && FSpare.isDetached() &&
                           FSpare.size() == FImage.size() && FSpare.format() == FImage.format() &&
                           FSpare.devicePixelRatio() == FImage.devicePixelRatio();
    // A spare that fits only lags behind in the recorded areas, so copying those brings it level
    // without a full copy.
    if (SpareFits && FSpareBehindKnown) {
        for (const QRect& Behind : FSpareBehind)
            CopyArea(FSpare, FImage, Behind);
        std::swap(FImage, FSpare);
    } else {
        QImage Shown = FImage;
        FImage = Shown.copy();
        FImage.setDevicePixelRatio(Shown.devicePixelRatio());
        // The shared picture becomes the spare.
        FSpare = Shown;
    }
    // Both branches leave the spare with the pixels FImage had, hence the same ink.
    FSpareInk = FInk;
}

bool TQtBitmap::BeginAreas() {
    // Refused when there is no picture or a repaint of parts is already running.
    if (FImage.isNull() || FOnScratch)
        return false;
    FCanvas.Flush();
    if (FScratch.size() != FImage.size() || FScratch.format() != FImage.format() ||
        FScratch.devicePixelRatio() != FImage.devicePixelRatio() || !FScratch.isDetached()) {
        FScratch = QImage(FImage.size(), FImage.format());
        FScratch.setDevicePixelRatio(FImage.devicePixelRatio());
        FScratch.fill(Qt::white);
    }
    // From here the canvas draws on the scratch, while the picture waits in FScratch.
    std::swap(FImage, FScratch);
    FOnScratch = true;
    return true;
}

void TQtBitmap::FillAreas(const std::vector<TRect>& Areas, TColor Background) {
    if (!FOnScratch)
        return;
    FCanvas.Flush();
    const QRgb Colour = TQtCanvas::ToQColor(Background).rgb();
    for (const TRect& A : Areas)
        if (const QRect Device = DeviceCover(ToQRect(A), FImage); !Device.isEmpty())
            QtPixelWrites::Fill(FImage, Device, Colour);
}

void TQtBitmap::EndAreas(const std::vector<TRect>* Areas) {
    if (!FOnScratch)
        return;
    FCanvas.Flush();
    std::swap(FImage, FScratch);
    FOnScratch = false;
    // Without areas the scratch drawing is dropped and the picture stays as it was.
    if (!Areas)
        return;
    // Shared, the picture is the one shown; else what is shown is not known to lag behind by
    // the areas alone.
    const bool Shown = !FImage.isDetached();
    // Unsharing comes before the copies, so a viewer's copy of the picture is never written.
    UnshareKeeping();
    const QRect Whole(QPoint(0, 0), FSize);
    std::vector<QRect> Device;
    QRegion Changed;
    for (const TRect& A : *Areas) {
        const QRect Box = ToQRect(A);
        if (const QRect D = DeviceCover(Box, FImage); !D.isEmpty()) {
            CopyArea(FImage, FScratch, D);
            Device.push_back(D);
            FInk.Add(Box);
            // Each box is grown by a pixel on every side and clipped: device box (2,2)-(3,3) adds
            // (1,1)-(4,4).
            Changed += Box.adjusted(-1, -1, 1, 1) & Whole;
        }
    }
    // When FImage was not shared, the spare was not the shown picture, so its lag areas mean
    // nothing.
    if (!Shown) {
        ForgetAreas();
        return;
    }
    FSpareBehind = std::move(Device);
    FSpareBehindKnown = true;
    FChanged = Changed;
    FChangedKnown = true;
}

QRegion TQtBitmap::ChangedSince(const QImage& Shown) const {
    FCanvas.Flush();
    // The fast answer applies only while Shown is the spare and the last repaint of parts is
    // known.
    if (FChangedKnown && !Shown.isNull() && Shown.cacheKey() == FSpare.cacheKey())
        return FChanged;
    if (Shown.isNull() || Shown.cacheKey() != FSpare.cacheKey() ||
        !FSpareInk.On(FSize, FInk.Background()) || !FInk.On(FSize, FInk.Background()))
        return QRegion(QRect(QPoint(0, 0), FSize));
    // Where neither picture was drawn on, both still hold the background, so only the union of
    // their inks can differ.
    return FInk.Region() | FSpareInk.Region();
}

void TQtBitmap::TImageCanvas::FillRect(const TRect& R) {
    const QSize Size = FBitmap.FSize;
    // Only a solid fill covering the whole picture counts as a clear; anything else draws
    // normally.
    if (Brush().Style != TBrushStyle::bsSolid || R.Left > 0 || R.Top > 0 ||
        R.Right < Size.width() || R.Bottom < Size.height()) {
        TQtCanvas::FillRect(R);
        return;
    }
    // A clear starts a repaint: what waits is drawn on the picture it was meant for.
    Flush();
    FBitmap.Unshare();
    FBitmap.ForgetAreas();
    const QRgb Background = ToQColor(Brush().Color).rgb();
    TQtInk& Ink = FBitmap.FInk;
    QImage& Image = FBitmap.FImage;
    if (Ink.On(Size, Background)) {
        // Only where it was drawn on does the picture differ from the fill; every device pixel
        // a pixel touches is filled, the partial ones at the edge of a finer device too.
        for (const QRect& Inked : Ink.Region())
            if (const QRect Device = DeviceCover(Inked, Image); !Device.isEmpty())
                QtPixelWrites::Fill(Image, Device, Background);
    } else {
        Image.fill(Background);
    }
    // After the clear, the ink is empty on the new background.
    Ink.Reset(Size, Background);
}

void TQtBitmap::TImageCanvas::Drawn(const QRect& Area) {
    FBitmap.FInk.Add(Area);
    // Drawing outside a repaint of parts voids what was known of the areas. Drawing on the scratch
    // does not, since only its areas are copied back.
    if (!FBitmap.FOnScratch)
        FBitmap.ForgetAreas();
}
