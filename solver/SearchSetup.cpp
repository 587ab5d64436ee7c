/*
 * Makes a ready-to-search setup: a word list loaded through the cache, a fresh board, and a result
 * collection pointing at both with the loaded index.
 */
#include "solver/SearchSetup.h"

#include <utility>

#include "common/DataFiles.h"
#include "solver/WordIndex.h"
#include "solver/WordListCache.h"

bool SetUpSearch(const std::string& path, const std::string& cacheFolder, SearchSetup& setup, std::string& error)
{
    setup.words = std::make_unique<CDictionary>(FindDataFile(ProgramDataSearch(), "dictionary.dat"));
    const std::string listPath = path.empty() ? setup.words->DefaultFilePath() : path;
    std::unique_ptr<CWordIndex> index;
    // The load may also hand back an index; on failure the error names the path tried.
    if (!LoadWordList(listPath, cacheFolder, *setup.words, index)) {
        error = "Can't read dictionary: " + listPath;
        return false;
    }
    setup.board = std::make_unique<CQwertyBoard>();
    setup.results = SearchOver(*setup.words, *setup.board);
    // The index may be null, and the collection then builds one on the first fast search.
    setup.results->SetIndex(std::move(index));
    return true;
}

std::unique_ptr<CBoardCombinationBag> SearchOver(CDictionary& words, CQwertyBoard& board)
{
    auto results = std::make_unique<CBoardCombinationBag>();
    results->m_pDictionary = &words;
    results->m_pBoard = &board;
    return results;
}
