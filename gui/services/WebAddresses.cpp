/*
 * Builds the game, dictionary and program addresses from the site constants.
 */
#include "gui/services/WebAddresses.h"

#include <QUrl>

QString RoomAddress(int room)
{
    // Room 2 gives the game site plus "/games/qwerty?tab=intermediate", and an index outside 0 to
    // 5 gives an empty string.
    if (room < 0 || room >= kRoomCount)
        return {};
    return QString::fromLatin1(kGameSite) + QStringLiteral("/games/qwerty?tab=")
         + QString::fromLatin1(kRoomNames[room]).toLower();
}

QString DefinitionAddress(const QString& listedWord)
{
    // The list shows "quEen (E)": the marks name the letters played with a blank.
    QString word = listedWord;
    // From "quEen (E)" only "quEen" stays, which is lower-cased to "queen". A leading space leaves
    // nothing.
    const qsizetype marks = word.indexOf(QLatin1Char(' '));
    if (marks >= 0)
        word.truncate(marks);
    word = word.toLower();
    if (word.isEmpty())
        return {};
    return QString::fromLatin1(kDefinitionSite) + QStringLiteral("/search?q=")
         + QString::fromLatin1(QUrl::toPercentEncoding(word));
}

QString MakerAddress(const char* path)
{
    return QString::fromLatin1(kMakerSite) + QString::fromLatin1(path);
}
