#include "programs/tavrin-pello/GridlarkApp.h"

#include <QDialog>
#include <QTimer>

#include "programs/tavrin-pello/DemoStart.h"
#include "programs/tavrin-pello/EndRequests.h"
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
    // A signal or the session's end closes the window as its close button does; a command's
    // open dialog first, since the main dialog's close returns only through it.
    const CEndRequests ends([&dialog] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* other = qobject_cast<QDialog*>(widget); other && other != &dialog && other->isVisible())
                other->reject();
        dialog.reject();
    });
    QTimer::singleShot(0, &dialog, [&dialog, trace] {
        TraceStart(dialog, trace);
        RunDemoStart(dialog);
    });
    dialog.exec();
    return 0;
}
