#pragma once

#include <functional>
#include <string>

#include "solver/LeaveValues.h"

class CBoardCombinationBag;
class CDictionary;

// How leave values are learned from self-play. Round 1 watches games ranked by score alone;
// each later round watches games ranked by the values the round before learned. Every move
// of a round is a sample: its leave's features, and what followed it. While the bag deals,
// what followed is the mover's next move: its score, plus (from round 2 on) the value of the
// leave it kept by the values the round plays by, for a leave also shapes the moves after the
// next one (nothing drawn is the leave's doing, so the fit gives the leave its part); once the
// bag is empty it is the mover's points less the others'
// to the end of the game, as the table deducts nothing for tiles left but ends the game when
// a rack runs out. The values are the ridge least-squares fit of those, with how open the
// board was and how full the bag fitted beside them (and then left out), so that a leave is
// not blamed for the board it was kept on.
struct LeaveLearning
{
    int gamesPerRound = 1000;
    int rounds = 2;
    unsigned seed = 1;
    int players = 2;
    double ridge = 20;  // keeps the weights of rarely seen features near 0
    // The part, in percent, of the value of the leave the mover's next move keeps that is
    // added to that move's score (while the bag deals; from round 2 on).
    int lookaheadPercent = 100;
};

// progress, when set, hears a line per round.
LeaveValues LearnLeaveValues(CDictionary& words, CBoardCombinationBag& search, const LeaveLearning& learning,
                             const std::function<void(const std::string&)>& progress = {});
