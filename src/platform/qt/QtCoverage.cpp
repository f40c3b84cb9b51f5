/*
 * Records, one bit per pixel and 64 pixels a word, which pixels in a band of rows have already
 * been taken, so that each later take reports only the pixels nobody took before. Start sizes and
 * clears the band and must come before any take. Take and TakeBox mark pixels and append the newly
 * taken ones to Shown as runs relative to an origin.
 */
#include "platform/qt/QtCoverage.h"

#include <algorithm>
#include <bit>

void TQtCoverage::Start(QSize Size) {
    Start(Size, 0, Size.height() - 1);
}

void TQtCoverage::Start(QSize Size, int Top, int Bottom) {
    // Negative sizes become zero. When Bottom is above Top, the band holds no rows, and every take
    // returns 0.
    FSize = Size.expandedTo(QSize(0, 0));
    FTop = std::max(Top, 0);
    FBottom = std::min(Bottom, FSize.height() - 1);
    // Rounds up, so a width of 100 uses 2 words per row.
    FWordsPerRow = (FSize.width() + 63) / 64;
    FCovered.assign(static_cast<std::size_t>(FWordsPerRow) * std::max(0, FBottom - FTop + 1), 0);
}

int TQtCoverage::Take(QPoint Origin, int Y, int X, int Length,
                      std::vector<QtPixelWrites::TRun>& Shown) {
    const int First = std::max(X, 0);
    const int End = std::min(X + Length, FSize.width());
    if (Y < FTop || Y > FBottom || First >= End)
        return 0;
    std::uint64_t* Row = FCovered.data() + static_cast<std::size_t>(Y - FTop) * FWordsPerRow;
    const std::size_t Before = Shown.size();
    int Taken = 0;
    // Sixty-four pixels a word: most of a label in a crowd lies under later ones.
    for (int Word = First / 64; Word * 64 < End; ++Word) {
        const std::uint64_t Range = Bits(Word, First, End);
        std::uint64_t Free = ~Row[Word] & Range;
        Row[Word] |= Range;
        while (Free) {
            const int Start = std::countr_zero(Free);
            const int Count = std::countr_one(Free >> Start);
            // A run of all 64 bits is cleared separately because shifting by 64 is undefined.
            Free &= Count == 64 ? 0 : ~(((1ULL << Count) - 1) << Start);
            const int At = Word * 64 + Start - Origin.x();
            Taken += Count;
            // A run that goes on past a word's end goes on in the same run.
            if (Shown.size() > Before && Shown.back().X + Shown.back().Length == At)
                Shown.back().Length += Count;
            else
                Shown.push_back(QtPixelWrites::TRun{Y - Origin.y(), At, Count});
        }
    }
    return Taken;
}

int TQtCoverage::TakeBox(const QRect& Box, std::vector<QtPixelWrites::TRun>& Shown) {
    const QRect In = Box & QRect(QPoint(0, FTop), QPoint(FSize.width() - 1, FBottom));
    if (In.isEmpty())
        return 0;
    const int End = In.right() + 1;
    std::uint64_t* Top = FCovered.data() + static_cast<std::size_t>(In.top() - FTop) * FWordsPerRow;
    // A label apart from the others, or the last over them, shows whole: one look at its words.
    bool Free = true;
    // If no pixel of the box is taken yet, its bits are set in one pass and it counts as wholly
    // taken, with no runs appended.
    for (int Y = 0; Y < In.height() && Free; ++Y)
        for (int Word = In.left() / 64; Word * 64 < End && Free; ++Word)
            Free = !(Top[Y * FWordsPerRow + Word] & Bits(Word, In.left(), End));
    if (!Free) {
        int Taken = 0;
        for (int Y = In.top(); Y <= In.bottom(); ++Y)
            Taken += Take(Box.topLeft(), Y, In.left(), In.width(), Shown);
        return Taken;
    }
    for (int Y = 0; Y < In.height(); ++Y)
        for (int Word = In.left() / 64; Word * 64 < End; ++Word)
            Top[Y * FWordsPerRow + Word] |= Bits(Word, In.left(), End);
    return In.width() * In.height();
}

// Masks the bits of Word that lie in [First, End). For example, Word 1, First 70, End 100 gives
// Low 6, High 36, which sets bits 6 to 35.
std::uint64_t TQtCoverage::Bits(int Word, int First, int End) {
    const int Low = std::max(First - Word * 64, 0);
    const int High = std::min(End - Word * 64, 64);
    return (High == 64 ? ~0ULL : (1ULL << High) - 1) & ~((1ULL << Low) - 1);
}
