#pragma once

class CQwertyTable;

// Plays up to moves turns at the table, the user's through the mouse (every fourth of them
// after a placement the table refuses), the opponents' directly. Stops early when the game
// ends. Returns the turns played.
int PlayMoves(CQwertyTable& table, int moves);
