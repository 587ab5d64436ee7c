/*
 * Builds the program's help addresses and passes each one to the openUrl callback given at
 * construction. Each command method builds its address first and then goes through Open.
 */
#include "gui/services/SupportModule.h"

#include <QUrl>

#include "gui/services/WebAddresses.h"

CSupportModule::CSupportModule(std::function<void(const QString& url)> openUrl, QString helpPage)
    : m_openUrl(std::move(openUrl)), m_strHelpPage(std::move(helpPage))
{
}

void CSupportModule::Open(const QString& url) const
{
    // Nothing happens when there is no callback or the address is empty.
    if (m_openUrl && !url.isEmpty())
        m_openUrl(url);
}

QString CSupportModule::ForumAddress() const
{
    return MakerAddress(kForumPath);
}

QString CSupportModule::HelpFileAddress() const
{
    return QUrl::fromLocalFile(m_strHelpPage).toString();
}

QString CSupportModule::RequestAFeatureAddress() const
{
    return MakerAddress(kFeatureRequestPath);
}

QString CSupportModule::BugReportAddress(const char* origin) const
{
    // A null origin gives an empty parameter, and "hlpmenu" gives the bug-report path followed by
    // "?origin=hlpmenu".
    return MakerAddress(kBugReportPath) + QStringLiteral("?origin=")
         + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(origin ? origin : "")));
}

void CSupportModule::Forum() const
{
    Open(ForumAddress());
}

void CSupportModule::HelpFile() const
{
    Open(HelpFileAddress());
}

void CSupportModule::RequestAFeature() const
{
    Open(RequestAFeatureAddress());
}

void CSupportModule::BugReport(const char* origin, QWidget*) const
{
    Open(BugReportAddress(origin));
}
