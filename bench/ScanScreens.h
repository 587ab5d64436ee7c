#pragma once

#include <memory>
#include <stdexcept>

#include "dictionary/Dictionary.h"
#include "screen/ImagePixels.h"
#include "screen/Resample.h"
#include "table/QwertyTable.h"
#include "table/TableSession.h"

// The screens the scan is measured on, in process (bench_screen) and as a whole command
// (write-scan-screens and tools/time_scan.sh).

inline CDictionary& Words()
{
    static const std::unique_ptr<CDictionary> words = [] {
        auto list = std::make_unique<CDictionary>(TP_DICTIONARY);
        if (!list->LoadFile(TP_DICTIONARY))
            throw std::runtime_error("cannot read the word list " TP_DICTIONARY);
        list->SortBuckets();
        return list;
    }();
    return *words;
}

// A whole screen with the table zoomed to percent near its lower right, at a fraction of a
// pixel, or no table (percent 0).
inline CxImage Screen(int width, int height, int percent)
{
    CxImage screen;
    screen.Create(width, height, 24);
    FillRect(screen, 0, 0, width, height, {58, 110, 165});
    FillRect(screen, 40, 40, 500, 300, {250, 250, 250});
    for (int line = 0; line < 12; ++line)
        FillRect(screen, 60, 60 + 20 * line, 300 + 10 * line, 8, {20, 20, 20});
    if (percent > 0) {
        CxImage client, zoomed;
        CQwertyTable table(Words(), 21);
        PlayMoves(table, 7);
        table.Draw(client);
        RenderScaled(client, percent / 100.0, 0.5, 0.25, ScaleFilter::Area, zoomed);
        Paste(screen, zoomed, width - zoomed.Width() - 31, height - zoomed.Height() - 17);
    }
    return screen;
}
