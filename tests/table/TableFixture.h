#pragma once

#include <memory>
#include <string>

#include "common/AtomicFile.h"
#include "dictionary/Dictionary.h"
#include "screen/RecognitionGeometry.h"
#include "screen/ScanImage.h"
#include "table/QwertyTable.h"
#include "table/TableSession.h"
#include "bitmaps/EmbeddedBitmaps.h"

// The shipped word list cut to words of up to six letters, loaded once: the tables play real
// words while each search stays quick under the sanitizers.
inline CDictionary& TableWords()
{
    static const std::unique_ptr<CDictionary> words = [] {
        auto list = std::make_unique<CDictionary>("");
        std::string text;
        if (!ReadWholeFile(std::string(TP_SOURCE_DIR) + "/resources/dictionary.dat", text))
            ADD_FAILURE() << "the shipped word list cannot be read";
        std::string shortWords;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos)
                end = text.size();
            if (end - start <= 6)
                shortWords.append(text, start, end - start + 1);
            start = end + 1;
        }
        list->LoadFromText(shortWords);
        list->SortBuckets();
        return list;
    }();
    return *words;
}

inline ReferenceBitmaps EmbeddedReferences()
{
    ReferenceBitmaps references;
    LoadReferenceBitmaps(&LoadEmbeddedBitmap, references);
    return references;
}

// The first deal, from seed 1 on, that is the user's turn after `moves` played moves; null when
// none of the first 200 seeds gives one.
inline std::unique_ptr<CQwertyTable> TableOnUsersTurn(CDictionary& words, int moves)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        auto table = std::make_unique<CQwertyTable>(words, seed);
        PlayMoves(*table, moves);
        if (table->State().IsUsersTurn())
            return table;
    }
    return nullptr;
}
