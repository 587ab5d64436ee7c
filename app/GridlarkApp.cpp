#include "app/GridlarkApp.h"

#include <QTimer>

#include "app/DemoStart.h"
#include "app/GridlarkDlg.h"
#include "common/ProgramFolder.h"

CGridlarkApp::CGridlarkApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tavrin Pello"));
    setApplicationVersion(QStringLiteral("2.5"));
}

int CGridlarkApp::InitInstance()
{
    ProgramServices services = StandardServices();
    ApplyStartHooks(services);
    CGridlarkDlg dialog(StandardPrompts(), ProgramFolder() + "/dictionary.dat", std::move(services));
    QTimer::singleShot(0, &dialog, [&dialog] { RunDemoStart(dialog); });
    dialog.exec();
    return 0;
}
