#pragma once

#include <QApplication>

// The application: runs the main dialog once and ends when it closes.
class CGridlarkApp final : public QApplication
{
    Q_OBJECT
public:
    CGridlarkApp(int& argc, char** argv);

    // Returns the process's exit code.
    int InitInstance();
};
