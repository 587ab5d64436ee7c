// The dictionary dialogs, the rooms, the definition lookup, the About box and the help
// commands.

#include "gui/dialogs/AboutDlg.h"
#include "gui/main/GridlarkDlg.h"
#include "gui/services/SupportModule.h"
#include "gui/services/WebAddresses.h"
#include "gui/dialogs/CheckWordDlg.h"
#include "gui/dialogs/DictionaryDlg.h"
#include "gui/widgets/SortListCtrl.h"

void CGridlarkDlg::OpenUrl(const QString& url)
{
    if (m_services.openUrl && !url.isEmpty())
        m_services.openUrl(url);
}

void CGridlarkDlg::OnEditDictionary()
{
    // The editor may load another list or merge its changes: never under a running search.
    if (IsSolving())
        return;
    CDictionaryDlg editor(&m_dictionary, m_prompts, m_services.settings.get(), this);
    editor.exec();
}

void CGridlarkDlg::OnCheckWord()
{
    CCheckWordDlg check(&m_dictionary, this);
    check.exec();
}

void CGridlarkDlg::OnRoom(int room)
{
    OpenUrl(RoomAddress(room));
}

void CGridlarkDlg::OnDefinition()
{
    const int item = m_ui.m_lstResults->SelectedItem();
    if (item < 0)
        return;
    OpenUrl(DefinitionAddress(m_ui.m_lstResults->ItemText(item, 1)));
}

void CGridlarkDlg::OnAbout()
{
    CAboutDlg about(m_services.openUrl, this);
    about.exec();
}

void CGridlarkDlg::OnForum()
{
    m_support->Forum();
}

void CGridlarkDlg::OnHelpFile()
{
    m_support->HelpFile();
}

void CGridlarkDlg::OnRequestAFeature()
{
    m_support->RequestAFeature();
}

void CGridlarkDlg::OnBugReport()
{
    m_support->BugReport("hlpmenu", nullptr);
}
