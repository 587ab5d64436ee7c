#pragma once

#include <functional>
#include <string>

struct ProgramServices;
class CGridlarkDlg;

// Start-up hooks for demonstrations, screenshots and the end-to-end tests, all read from the
// environment and all doing nothing when unset. They are the program's only environment
// variables:
//   TAVRIN_DEMO_BOARD=FILE.qwr       opens that board file
//   TAVRIN_DEMO_RACK=LETTERS         puts the rack letters in and solves
//   TAVRIN_TEST_AUTOMODE=1           switches automatic mode on
//   TAVRIN_TEST_LOG=FILE             appends one JSON line at the start (the word list in
//                                    use, its word count, the help page's address), one per scan (board file text, rack,
//                                    colour, milliseconds), per auto-play attempt (word, line,
//                                    cell, direction, whether the game took it) and per turn
//                                    of automatic mode (milliseconds of scan, solve and play),
//                                    and the status line whenever it says what a dialog of
//                                    the desktop waits for
//   TAVRIN_TEST_SUBMIT_WAIT_MS=N     the wait after a submit in automatic mode (else 15000)
//   TAVRIN_TEST_POSITION=X,Y         moves the window there on the desktop

// Before the dialog is made: the log and the wait.
void ApplyStartHooks(ProgramServices& services);
// Once the dialog runs: where its data was found, to the log.
void TraceStart(const CGridlarkDlg& dialog, const std::function<void(const std::string& line)>& trace);
// Once the dialog runs: the board, the rack, the window's place and automatic mode.
void RunDemoStart(CGridlarkDlg& dialog);
