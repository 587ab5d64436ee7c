#pragma once

typedef struct _XDisplay Display;

// While alive, the X errors of the display are counted here instead of ending the program;
// the previous handler comes back when it goes, also on early returns. Traps nest.
class XErrorTrap
{
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server to answer every request sent so far; true when any of them failed.
    bool Failed();

private:
    Display* m_display;
    // The handler before this trap, kept without Xlib's types.
    void (*m_previous)();
    XErrorTrap* m_outer;
    int m_nErrors = 0;
};
