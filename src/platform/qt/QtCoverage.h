// Which device pixels of a picture the opaque copies of a repaint overwrite, gathered from the
// last copy back to the first: what shows of a copy is what no later copy covers. Labels of a
// dense mechanism overlap many times over, and only the part of each that shows need be copied.
#pragma once

#include "platform/qt/QtPixelWrites.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class TQtCoverage {
public:
    // A picture of Size device pixels with nothing covered yet; of a band, only its rows Top to
    // Bottom count, as if the picture had no others.
    void Start(QSize Size);
    void Start(QSize Size, int Top, int Bottom);
    // Appends to Shown the pixels of the row of Length from (X, Y) that the picture holds and
    // nothing covers yet, as runs from Origin, and covers the row; returns how many they are.
    int Take(QPoint Origin, int Y, int X, int Length, std::vector<QtPixelWrites::TRun>& Shown);
    // The same for each row of Box, from its top left; where nothing covers any of it yet, no
    // runs are needed and none are appended.
    int TakeBox(const QRect& Box, std::vector<QtPixelWrites::TRun>& Shown);

private:
    QSize FSize;
    int FTop = 0;    // the first row that counts
    int FBottom = 0; // the last
    int FWordsPerRow = 0;
    // The bits of the word at Word of a row for the pixels from First to End (past the last).
    static std::uint64_t Bits(int Word, int First, int End);

    std::vector<std::uint64_t> FCovered; // a bit a device pixel, rows of whole words
};
