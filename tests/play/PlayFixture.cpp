#include "tests/play/PlayFixture.h"

#include "bitmaps/EmbeddedBitmaps.h"
#include "play/GameScan.h"
#include "table/TableSession.h"
#include "solver/BoardCombinationBag.h"
#include "solver/BoardSnapshot.h"
#include "tests/table/TableFixture.h"

namespace {


}  // namespace

PlayTest::PlayTest() : desktop{sim, sim, pointer, sim, sim, sim, &LoadEmbeddedBitmap} {}

void PlayTest::SetUp()
{
    DealTable();
    host.dialog = sim.AddWindow("Tavrin Pello 2.5 - Pogo", kDialogClient);
}

void PlayTest::DealTable(const std::string& rack)
{
    if (game != kNoWindow)
        sim.Close(game);
    m_table = TableOnUsersTurn(TableWords(), 6);
    ASSERT_TRUE(m_table);
    if (!rack.empty()) {
        ASSERT_TRUE(m_table->SetUserRack(rack)) << rack;
    }
    m_nAcceptedBefore = m_table->State().accepted;
    m_tableHost = std::make_unique<CTableHost>(*m_table, 0);
    game = sim.AddTable("Room 7 in QWERTY - table 3", kTableAt, *m_tableHost);
}

void PlayTest::ScanAndSolve()
{
    ASSERT_EQ(ScanGame(desktop, host, game, origin, *board), ScanOutcome::Read) << host.status;
    auto bag = std::make_unique<CBoardCombinationBag>();
    bag->m_pDictionary = &TableWords();
    bag->m_pBoard = board.get();
    ASSERT_TRUE(bag->Search(BoardSnapshot::FromBoard(*board), host.rack.c_str()));
    host.results.assign(bag->m_aRecords.begin(), bag->m_aRecords.begin() + bag->m_nStored);
    host.selected = -1;
    ASSERT_FALSE(host.results.empty());
}

PlayOutcome PlayTest::Play()
{
    CAutoPlayer::Settings settings;
    settings.game = game;
    settings.origin = origin;
    settings.playerColour = board->m_nPlayerColour;
    CAutoPlayer player(desktop, host, settings);
    return player.Run();
}

ImagePoint PlayTest::Screen(ImagePoint client)
{
    EXPECT_TRUE(sim.ClientToScreen(game, client));
    return client;
}
