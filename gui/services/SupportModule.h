#pragma once

#include <functional>

#include <QString>

class QWidget;

// The help commands: the program's forum, its bundled help page, a feature request and a bug
// report, each shown in the user's browser.
class CSupportModule
{
public:
    // helpPage: the bundled page's file path.
    CSupportModule(std::function<void(const QString& url)> openUrl, QString helpPage);

    void Forum() const;
    void HelpFile() const;
    void RequestAFeature() const;
    // origin names the place the report comes from ("hlpmenu" for the Help menu).
    void BugReport(const char* origin, QWidget* owner) const;

    // The address each command opens.
    QString ForumAddress() const;
    QString HelpFileAddress() const;
    QString RequestAFeatureAddress() const;
    QString BugReportAddress(const char* origin) const;

private:
    void Open(const QString& url) const;

    std::function<void(const QString& url)> m_openUrl;
    QString m_strHelpPage;
};
