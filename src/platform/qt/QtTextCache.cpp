/*
 * Keeps, for each canvas font, a Qt font, its line height and a table of texts. Each text holds
 * its width and the labels rendered for it per colour pair, format, resolution, ratio and phase.
 * Label measures through Entry, Text and WidthOf, advances a clock by the text's area, and renders
 * a missing label with Render. Render draws the label on black and on white, and keeps it only
 * when both agree and no ink leaves its box. Room holds label bytes to a bound by dropping labels
 * the clock has left behind.
 */
#include "platform/qt/QtTextCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

QString ToQString(const std::string& S) {
    return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size()));
}

QColor ToQColor(TColor C) {
    return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}

QImage ImageLike(QSize Size, const QImage& Like) {
    QImage I(Size, Like.format());
    I.setDotsPerMeterX(Like.dotsPerMeterX());
    I.setDotsPerMeterY(Like.dotsPerMeterY());
    I.setDevicePixelRatio(Like.devicePixelRatio());
    return I;
}

// A painter set up as the canvas sets up its own.
void Prepare(QPainter& P, const QFont& Font) {
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setFont(Font);
}

// Whether every pixel of Image outside Box still has the colour Around.
bool StaysInside(const QImage& Image, const QRect& Box, QRgb Around) {
    // Alpha is forced to 255 before comparing, so the colour channels alone decide; Box is in
    // device pixels.
    const int Width = Image.width(), Height = Image.height();
    for (int Y = 0; Y < Height; ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        const bool InRows = Y >= Box.top() && Y <= Box.bottom();
        for (int X = 0; X < Width; ++X)
            if ((!InRows || X < Box.left() || X > Box.right()) && (Line[X] | 0xFF000000) != Around)
                return false;
    }
    return true;
}

} // namespace

void TQtTextCache::DrawLabel(QPainter& P, const QString& S, const QFontMetrics& M,
                             std::optional<QColor> Cell, QColor Ink) {
    if (Cell) {
        const QRect Box(0, 0, M.horizontalAdvance(S), M.height());
        P.fillRect(Box, *Cell);
        // Finer than a pixel, antialiased edges of glyphs reach past the cell that hinting
        // keeps them in at one device pixel per pixel: the opaque cell holds them.
        if (P.device() && P.device()->devicePixelRatio() != 1)
            P.setClipRect(Box, Qt::IntersectClip);
    }
    // The clip set above stays on P after the call returns.
    P.setPen(Ink);
    // The baseline sits at the ascent, so the top of the line box meets the painter's origin.
    P.drawText(0, M.ascent(), S);
}

TQtTextCache::TFontEntry& TQtTextCache::Entry(const TFont& F) {
    auto Matches = [&F](const TFontEntry& E) {
        return E.Height == F.Height && E.Style == F.Style && E.Name == F.Name;
    };
    if (FLast < FFonts.size() && Matches(FFonts[FLast]))
        return FFonts[FLast];
    auto It = std::find_if(FFonts.begin(), FFonts.end(), Matches);
    if (It == FFonts.end()) {
        // At MaxFonts the entries go with all their texts; StartAfresh then finds no entries and
        // clears only tiles and counts.
        if (FFonts.size() >= MaxFonts) {
            FFonts.clear();
            StartAfresh();
        }
        QFont Q(ToQString(F.Name));
        // Heights below 1 become 1 pixel.
        Q.setPixelSize(std::max(1, F.Height));
        Q.setBold((F.Style & fsBold) != 0);
        Q.setItalic((F.Style & fsItalic) != 0);
        Q.setUnderline((F.Style & fsUnderline) != 0);
        Q.setStrikeOut((F.Style & fsStrikeOut) != 0);
        FFonts.push_back(TFontEntry{F.Name, F.Height, F.Style, Q, -1, {}});
        It = FFonts.end() - 1;
    }
    FLast = static_cast<std::size_t>(It - FFonts.begin());
    return *It;
}

const QFont& TQtTextCache::Font(const TFont& F) {
    return Entry(F).Font;
}

void TQtTextCache::StartAfresh() {
    for (TFontEntry& E : FFonts) {
        E.Texts.Clear();
        E.Recent = {};
    }
    FTiles.Clear();
    FTexts = 0;
    FLabelBytes = 0;
}

TQtTextCache::TText& TQtTextCache::Text(TFontEntry& E, const std::string& Text) {
    for (const auto& [Key, Record] : E.Recent)
        if (Key && *Key == Text)
            return *Record;
    bool Made = false;
    auto* Found = &E.Texts.Find(Text, Made);
    if (Made) {
        // When the count is full, the record just made is cleared with the rest, made again in the
        // empty table, and counted as the first text.
        if (FTexts >= MaxTexts) {
            StartAfresh();
            Found = &E.Texts.Find(Text, Made);
        }
        ++FTexts;
    }
    // Records stay where they are until the table is cleared, and the recent ones with it.
    E.Recent[E.NextRecent] = {&Found->Key, &Found->Value};
    E.NextRecent = (E.NextRecent + 1) % E.Recent.size();
    return Found->Value;
}

int TQtTextCache::Width(const TFont& F, const std::string& Text) {
    TFontEntry& E = Entry(F);
    // this-> is needed because the parameter Text hides the member function.
    return WidthOf(E, this->Text(E, Text), Text);
}

int TQtTextCache::WidthOf(const TFontEntry& E, TText& T, const std::string& Text) {
    if (T.Width < 0)
        T.Width = QFontMetrics(E.Font).horizontalAdvance(ToQString(Text));
    return T.Width;
}

int TQtTextCache::Height(const TFont& F) {
    return HeightOf(Entry(F));
}

int TQtTextCache::HeightOf(TFontEntry& E) {
    if (E.LineHeight < 0)
        E.LineHeight = QFontMetrics(E.Font).height();
    return E.LineHeight;
}

const TQtTextCache::TPixels* TQtTextCache::Label(const TFont& F, TColor Background,
                                                 const std::string& Text, const QImage& Like,
                                                 QPoint Phase) {
    TFontEntry& E = Entry(F);
    TText* T = &this->Text(E, Text);
    const int LineHeight = HeightOf(E);
    const int TextWidth = WidthOf(E, *T, Text);
    const QImage::Format Format = Like.format();
    const int DotsPerMeter = Like.dotsPerMeterX();
    const qreal Ratio = Like.devicePixelRatio();
    // The clock runs in the text's logical cell area, so each repaint moves it by the area of all
    // the labels it looks up.
    FLookedUp += static_cast<std::size_t>(TextWidth) * static_cast<std::size_t>(LineHeight);
    auto Matches = [&](const TLabel& L) {
        return L.Foreground == F.Color && L.Background == Background && L.Format == Format &&
               L.DotsPerMeter == DotsPerMeter && L.Ratio == Ratio && L.Phase == Phase;
    };
    auto It = std::find_if(T->Labels.begin(), T->Labels.end(), Matches);
    // One that found no room is rendered again once there is room for it. Making room drops
    // labels: it is looked for again.
    if (It != T->Labels.end() && It->Wanted > 0) {
        // Without room the old entry stays and gives nullptr below; with room it is erased so that
        // it is rendered anew.
        if (Room(It->Wanted))
            std::erase_if(T->Labels, Matches);
        It = std::find_if(T->Labels.begin(), T->Labels.end(), Matches);
    }
    if (It == T->Labels.end()) {
        // MaxLabelArea is 196,608 device pixels. Larger labels are recorded without pixels, so
        // they always draw in place.
        const bool Small = DeviceArea(TextWidth, LineHeight, Ratio) <= MaxLabelArea;
        // Returning here records nothing, so the label is tried again at its next look-up.
        if (Small && !Room(sizeof(TQtLabelPixels)))
            return nullptr;
        TLabel Made{F.Color, Background, Format, DotsPerMeter, Ratio, Phase, {}, 0, 0, 0};
        if (Small) {
            const QImage Rendered =
                Render(E.Font, F.Color, Background, Text, Like, Phase, Made.Pixels.Offset);
            if (!Rendered.isNull()) {
                TQtLabelTiles::TMade Kept = FTiles.Make(Rendered);
                const std::size_t Bytes = Kept.LabelBytes + Kept.NewBytes;
                // With room the label is kept, and both the new tile bytes and its own bytes count
                // toward the bound. Without room only the wanted bytes are noted. Past
                // MaxLabelSize neither branch runs, and the record holds no pixels.
                if (Bytes <= MaxLabelSize && !Room(Bytes)) {
                    Made.Wanted = Bytes;
                } else if (Bytes <= MaxLabelSize) {
                    FTiles.Keep(Kept);
                    FLabelBytes += Kept.NewBytes;
                    Made.Pixels.Label = std::move(Kept.Label);
                    Made.Bytes = Kept.LabelBytes;
                }
            }
        }
        FLabelBytes += Made.Bytes;
        // Failures are recorded as labels without pixels, so Render is not repeated for them until
        // they turn stale.
        T->Labels.push_back(std::move(Made));
        It = T->Labels.end() - 1;
    }
    It->LastLookUp = FLookedUp;
    return It->Pixels.Label ? &It->Pixels : nullptr;
}

bool TQtTextCache::Room(std::size_t Bytes) {
    if (FLabelBytes + Bytes <= FLabelBound)
        return true;
    // Looking for stale labels goes through all of them: once a picture at most.
    if (FLookedUp - FLastDrop >= PictureLabelArea) {
        // With PictureLabelArea at 50,331,648, a drop at clock 10,000,000 allows the next one at
        // 60,331,648 at the earliest.
        DropStaleLabels();
        FLastDrop = FLookedUp;
    }
    return FLabelBytes + Bytes <= FLabelBound;
}

void TQtTextCache::DropStaleLabels() {
    auto Stale = [this](const TLabel& L) {
        // Stale means the clock ran more than 100,663,296 since the label's last look-up.
        return FLookedUp - L.LastLookUp > 2 * PictureLabelArea;
    };
    for (TFontEntry& E : FFonts)
        E.Texts.ForEachValue([&](TText& T) {
            for (const TLabel& L : T.Labels)
                if (Stale(L))
                    FLabelBytes -= L.Bytes;
            std::erase_if(T.Labels, Stale);
        });
    // Whatever DropUnused frees comes off the count, because tile bytes are counted apart from the
    // labels' own bytes.
    FLabelBytes -= FTiles.DropUnused();
}

QImage TQtTextCache::Render(const QFont& Font, TColor Foreground, TColor Background,
                            const std::string& Text, const QImage& Like, QPoint Phase,
                            QPoint& Offset) {
    const QtPixelWrites::TDeviceGrid Grid(Like.devicePixelRatio());
    const int Period = Grid.Period();
    const QString S = ToQString(Text);
    // Metrics come from a painter on an image of Like's format, resolution and ratio, so they
    // match drawing on Like itself.
    QImage Probe = ImageLike(QSize(1, 1), Like);
    QPainter P(&Probe);
    Prepare(P, Font);
    const QFontMetrics M = P.fontMetrics();
    P.end();
    const QRect Box(0, 0, M.horizontalAdvance(S), M.height());
    // An empty box, a format other than 32 bits or a grid without a period gives a null image,
    // which Label records as a label without pixels.
    if (Box.isEmpty() || Like.depth() != 32 || Period == 0)
        return {};
    // Drawn on two backgrounds around the box: ink outside it shows on at least one of them,
    // and background inside it differs between them. The text's point lies at its phase,
    // whole periods in from the image's corner.
    const QRect Area =
        Box.united(M.boundingRect(S).translated(0, M.ascent()).adjusted(-2, -2, 2, 2));
    auto Periods = [Period](int Pixels) {
        return (std::max(0, Pixels) + Period - 1) / Period * Period;
    };
    // Margin covers, in whole periods, the overhang to the left of and above the box; a negative
    // need gives 0. At Period 1, Area left -1, top -2, right 30, bottom 17 and phase 0 give Margin
    // (1, 2) and an image 33 by 21 pixels.
    const QPoint Margin(Periods(-Area.left()), Periods(-Area.top()));
    const QPoint Origin = Margin + Phase;
    const QSize Logical(Origin.x() + Area.right() + 1 + Period,
                        Origin.y() + Area.bottom() + 1 + Period);
    // InImage is the device rectangle of the cell's fill. Only it is copied, and every pixel
    // outside it must keep the background.
    const QRect InImage = Grid.Fill(Box.translated(Origin));
    QImage Inside;
    for (QRgb Around : {qRgb(0, 0, 0), qRgb(255, 255, 255)}) {
        QImage I = ImageLike(QtPixelWrites::DeviceSize(Logical, Grid.Ratio()), Like);
        I.fill(Around);
        QPainter Q(&I);
        Prepare(Q, Font);
        Q.translate(Origin);
        DrawLabel(Q, S, M, ToQColor(Background), ToQColor(Foreground));
        Q.end();
        if (!StaysInside(I, InImage, Around))
            return {};
        QImage Copy = I.copy(InImage);
        if (!Inside.isNull() && Copy != Inside)
            return {};
        Inside = std::move(Copy);
    }
    const QPoint DeviceMargin(static_cast<int>(Margin.x() * Grid.Ratio()),
                              static_cast<int>(Margin.y() * Grid.Ratio()));
    // Origin minus Phase is Margin, whole periods in, so Margin times the ratio is the device
    // anchor of the text's point, and the offset is measured from there.
    Offset = InImage.topLeft() - DeviceMargin;
    return Inside;
}

std::size_t TQtTextCache::DeviceArea(int Width, int Height, qreal Ratio) {
    auto Device = [Ratio](int Pixels) {
        // Each side is rounded up on its own: 25 by 15 at ratio 1.5 gives 38 × 23 = 874.
        return static_cast<std::size_t>(std::ceil(std::max(0, Pixels) * Ratio));
    };
    return Device(Width) * Device(Height);
}
