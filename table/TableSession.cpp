/*
 * Drives a table through a number of turns, alternating by whose turn the state says it is, until
 * the count is reached or the game leaves the playing phase.
 */
#include "table/TableSession.h"

#include "table/QwertyTable.h"

int PlayMoves(CQwertyTable& table, int moves)
{
    int played = 0;
    int userTurns = 0;
    while (played < moves && table.State().phase == TablePhase::Playing) {
        // userTurns counts only the user's turns, so true goes to the user's second, sixth, tenth
        // turn and so on (counts 1, 5, 9).
        if (table.State().IsUsersTurn())
            table.PlayUserTurnByInput(userTurns++ % 4 == 1);
        else
            table.PlayOpponentTurn();
        // Opponent turns count toward moves as well.
        ++played;
    }
    return played;
}
