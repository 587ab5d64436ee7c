#pragma once

#include <string>

#include "platform/Desktop.h"
#include "play/StatusText.h"

class CBoardCombination;

// What the scan, auto-play and the turn watcher ask of the main dialog. The dialog is the
// only real host; the algorithms stay plain C++ over the desktop interfaces.
class IPlayHost
{
public:
    virtual ~IPlayHost() = default;

    virtual void SetStatus(const StatusText& text) = 0;
    // The dialog's own top-level window on the desktop.
    virtual WindowHandle DialogWindow() = 0;

    // The clear-board command: results emptied, every cell cleared, the board repainted.
    virtual void ClearBoard() = 0;
    virtual void SetRack(const std::string& letters) = 0;

    virtual bool IsAutoMode() = 0;
    // Flips the automatic-mode switch; the dialog hears of the flip through its own message,
    // so the mode changes only when events are next served.
    virtual void ToggleAutoMode() = 0;
    // The result previewed by the selected row of the results list; null for none.
    virtual const CBoardCombination* SelectedResult() = 0;
    // Selects, focuses and shows the row after the selected one, as a user's click does;
    // false when the selected row is the last one (or none is selected).
    virtual bool SelectNextRow() = 0;
    // The user asked the program to close: plays and waits end at their next step.
    virtual bool StopRequested() = 0;
};
