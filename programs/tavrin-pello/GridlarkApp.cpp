#include "programs/tavrin-pello/GridlarkApp.h"

#include <QTimer>

#include "gui/main/DemoStart.h"
#include "programs/tavrin-pello/StandardServices.h"
#include "gui/main/GridlarkDlg.h"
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
    const auto trace = services.trace;
    CGridlarkDlg dialog(StandardPrompts(), FindDataFile(ProgramDataSearch(), "dictionary.dat"), std::move(services));
    QTimer::singleShot(0, &dialog, [&dialog, trace] {
        TraceStart(dialog, trace);
        RunDemoStart(dialog);
    });
    dialog.exec();
    return 0;
}
