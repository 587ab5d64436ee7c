/*
 * Sets the application's name and version and runs the main dialog modally. The dialog is built
 * with the standard prompts, the dictionary file found in the data folders and the
 * start-hook-adjusted services. A zero-delay timer runs the trace and demo start once the dialog's
 * event loop is running; InitInstance always returns 0.
 */
#include "app/GridlarkApp.h"

#include <QTimer>

#include "app/DemoStart.h"
#include "app/GridlarkDlg.h"
#include "common/CommandLine.h"
#include "common/DataFiles.h"

CGridlarkApp::CGridlarkApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavrin Pello"));
    setApplicationVersion(QString::fromLatin1(ProgramVersion()));
}

int CGridlarkApp::InitInstance()
{
    ProgramServices services = StandardServices();
    ApplyStartHooks(services);
    // Copied out because services is moved into the dialog on the next line.
    const auto trace = services.trace;
    CGridlarkDlg dialog(StandardPrompts(), FindDataFile(ProgramDataSearch(), "dictionary.dat"), std::move(services));
    QTimer::singleShot(0, &dialog, [&dialog, trace] {
        TraceStart(dialog, trace);
        RunDemoStart(dialog);
    });
    dialog.exec();
    return 0;
}
