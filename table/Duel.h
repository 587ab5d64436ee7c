#pragma once

#include <functional>

#include "table/SelfPlay.h"

// Two strategies, A and B, over many deals of self-play. Each deal (the table dealt from one
// seed) is played once per seat, B sitting at each seat in turn and A at the others, so that
// the luck of the deal cancels: two games a deal at two players, three at three.
struct DuelSetup
{
    int games = 2000;      // at least this many; whole deals are played
    unsigned seed = 1;     // deal d is dealt from seed + d
    int players = 2;       // 2 or 3
    SeatStrategy a;
    SeatStrategy b;
};

// A value over the deals and its 95% interval (normal, from the spread of the deals' means:
// the games of one deal are not independent).
struct Estimate
{
    double mean = 0;
    double low = 0;
    double high = 0;
};

struct DuelResult
{
    int deals = 0;
    int games = 0;
    int wins = 0;    // games B ended with the highest score alone
    int draws = 0;   // B shared the highest score
    int losses = 0;
    Estimate winRate;  // a draw counts half
    Estimate spread;   // B's points less the best other seat's
    int unfinished = 0;  // games the table did not end within the turn limit (none expected)
};

int GamesPerDeal(int players);

// progress, when set, is told of the games played so far after every deal.
DuelResult RunDuel(CDictionary& words, CBoardCombinationBag& search, const DuelSetup& setup,
                   const std::function<void(const DuelResult&)>& progress = {});
