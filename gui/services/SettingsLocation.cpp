/*
 * Returns an empty string when Qt reports no writable configuration folder; otherwise returns the
 * path in the file-name encoding.
 */
#include "gui/services/SettingsLocation.h"

#include <QFile>
#include <QStandardPaths>

std::string DefaultSettingsFile()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())
        return {};
    return QFile::encodeName(folder + QStringLiteral("/settings.ini")).toStdString();
}
