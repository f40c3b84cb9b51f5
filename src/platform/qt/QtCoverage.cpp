#include "platform/qt/QtCoverage.h"

#include <algorithm>
#include <bit>

void TQtCoverage::Start(QSize Size) {
    FSize = Size.expandedTo(QSize(0, 0));
    FWordsPerRow = (FSize.width() + 63) / 64;
    FCovered.assign(static_cast<std::size_t>(FWordsPerRow) * FSize.height(), 0);
}

int TQtCoverage::Take(QPoint Origin, int Y, int X, int Length,
                      std::vector<QtPixelWrites::TRun>& Shown) {
    const int First = std::max(X, 0);
    const int End = std::min(X + Length, FSize.width());
    if (Y < 0 || Y >= FSize.height() || First >= End)
        return 0;
    std::uint64_t* Row = FCovered.data() + static_cast<std::size_t>(Y) * FWordsPerRow;
    const std::size_t Before = Shown.size();
    int Taken = 0;
    // Sixty-four pixels a word: most of a label in a crowd lies under later ones.
    for (int Word = First / 64; Word * 64 < End; ++Word) {
        const int Low = std::max(First - Word * 64, 0);
        const int High = std::min(End - Word * 64, 64); // past the last
        const std::uint64_t Range =
            (High == 64 ? ~0ULL : (1ULL << High) - 1) & ~((1ULL << Low) - 1);
        std::uint64_t Free = ~Row[Word] & Range;
        Row[Word] |= Range;
        while (Free) {
            const int Start = std::countr_zero(Free);
            const int Count = std::countr_one(Free >> Start);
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
