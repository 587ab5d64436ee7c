/*
 * Supplies each program picture by id. ProgramBitmap looks in Qt's pixmap cache, else decodes the
 * embedded BMP bytes, and when the result does not match ProgramBitmapSize it draws a substitute
 * with DrawPlaceholder. Substitutes follow the layouts the drawing code reads: four stacked button
 * images, a 241-pixel board with a 15-pixel grid, and a tile sheet of 14-pixel cells. Listed
 * pictures are cached under their resource number, so each is decoded or drawn once while the
 * cache keeps it.
 */
#include "gui/widgets/ProgramBitmaps.h"

#include <algorithm>

#include <QFont>
#include <QPainter>
#include <QPixmapCache>

#include "bitmaps/EmbeddedBitmaps.h"

namespace {

// Side of a tile cell in the sheet.
constexpr int kCell = 14;
// Board grid pitch: a 14-pixel tile plus a one-pixel line.
constexpr int kPitch = 15;
// An 8-pixel margin on each side around 15 cells of 15 pixels: 8 + 225 + 8.
constexpr int kBoardPixels = 241;

// Indexed by tile-sheet row modulo 3, so rows 3 to 5 repeat these colours as the highlighted rows.
const QColor kTileColours[3] = {QColor(52, 96, 204), QColor(226, 84, 36), QColor(232, 112, 168)};

QString StripCaption(BitmapId id, int image)
{
    switch (id) {
    // The switch's image 2 is its on state, so its caption reads as the command that turns it off.
    case BitmapId::AutoPlayButton: return image == 2 ? QStringLiteral("STOP AUTO PLAY") : QStringLiteral("AUTO PLAY");
    case BitmapId::CheckButton: return QStringLiteral("CHECK");
    case BitmapId::ScanButton: return QStringLiteral("SCAN");
    case BitmapId::SolveButton: return QStringLiteral("SOLVE");
    case BitmapId::PlayButton: return QStringLiteral("PLAY");
    case BitmapId::BrowseIcon: return QStringLiteral("...");
    case BitmapId::PlaySoundIcon: return QStringLiteral("\u25B6");
    case BitmapId::LookUpIcon: return QStringLiteral("?");
    case BitmapId::AddIcon: return QStringLiteral("+");
    case BitmapId::RemoveIcon: return QStringLiteral("\u00D7");
    case BitmapId::ClearBoardButton: return QStringLiteral("CLEAR BOARD");
    case BitmapId::ChangeButton: return QStringLiteral("CHANGE");
    default: return QString::number(ResourceNumber(id));
    }
}

QFont PixelFont(int pixels, bool bold)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Four images stacked: normal, pressed, focused (the switch's on state), disabled.
QPixmap DrawStrip(BitmapId id, QSize size)
{
    QPixmap strip(size);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    const int height = size.height() / 4;
    // Captions fill the band less 4 pixels, with a minimum of 8: a 13-pixel band gets 9, and a
    // 21-pixel band gets 17.
    painter.setFont(PixelFont(std::max(8, height - 4), true));
    for (int image = 0; image < 4; ++image) {
        const QRect band(0, image * height, size.width(), height);
        const bool on = id == BitmapId::AutoPlayButton && image == 2;
        QColor face = on ? QColor(200, 40, 30) : QColor(150, 60, 20);
        // Pressed is darker and disabled is a flat grey, while the switch's on image starts from a
        // redder face.
        if (image == 1)
            face = face.darker(130);
        if (image == 3)
            face = QColor(170, 160, 140);
        painter.fillRect(band, face);
        painter.setPen(image == 1 ? face.darker(160) : face.lighter(150));
        painter.drawRect(band.adjusted(0, 0, -1, -1));
        // The other strips mark focus with an inner frame in the labels' background yellow.
        if (image == 2 && id != BitmapId::AutoPlayButton) {
            painter.setPen(QColor(255, 222, 121));
            painter.drawRect(band.adjusted(1, 1, -2, -2));
        }
        painter.setPen(image == 3 ? QColor(225, 220, 210) : QColor(255, 248, 230));
        // The pressed caption shifts one pixel right and down.
        painter.drawText(band.translated(image == 1 ? 1 : 0, image == 1 ? 1 : 0), Qt::AlignCenter,
                         StripCaption(id, image));
    }
    return strip;
}

QPixmap DrawBoard()
{
    QPixmap board(kBoardPixels, kBoardPixels);
    board.fill(QColor(236, 224, 190));
    QPainter painter(&board);
    painter.setPen(QColor(196, 178, 136));
    for (int k = 0; k <= 15; ++k) {
        // Lines at 7, 22, ... 232 border the cells, whose insides start at 8 + 15 k.
        const int line = kPitch * k + 7;
        painter.drawLine(line, 7, line, 7 + kPitch * 15);
        painter.drawLine(7, line, 7 + kPitch * 15, line);
    }
    // The start cell (bottom-left) and the goal cell (top-right).
    painter.fillRect(QRect(8, kPitch * 14 + 8, kCell, kCell), QColor(170, 210, 150));
    painter.fillRect(QRect(kPitch * 14 + 8, 8, kCell, kCell), QColor(240, 200, 90));
    return board;
}

// 27 columns (a..z, then the bonus square) by 6 rows (three colours, then highlighted).
QPixmap DrawTileSheet()
{
    QPixmap sheet(27 * kCell, 6 * kCell);
    sheet.fill(QColor(236, 224, 190));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(PixelFont(10, true));
    for (int row = 0; row < 6; ++row) {
        const QColor colour = kTileColours[row % 3];
        const bool highlighted = row >= 3;
        for (int column = 0; column < 27; ++column) {
            const QRect cell(column * kCell, row * kCell, kCell, kCell);
            // The bonus column draws a diamond inset 2 pixels in the row's colour, lighter on
            // highlighted rows.
            if (column == 26) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(highlighted ? colour.lighter(140) : colour);
                const QPoint c = cell.center();
                painter.drawPolygon(QPolygon({QPoint(c.x(), cell.top() + 2), QPoint(cell.right() - 2, c.y()),
                                              QPoint(c.x(), cell.bottom() - 2), QPoint(cell.left() + 2, c.y())}));
                continue;
            }
            painter.fillRect(cell, highlighted ? QColor(255, 236, 90) : colour);
            painter.setPen(highlighted ? colour.darker(150) : Qt::white);
            // Column 16 holds "Qu", drawn in an 8-pixel font that is reset to 10 afterwards.
            const QString letter = column == 'q' - 'a' ? QStringLiteral("Qu") : QString(QChar('A' + column));
            if (letter.size() > 1)
                painter.setFont(PixelFont(8, true));
            painter.drawText(cell, Qt::AlignCenter, letter);
            if (letter.size() > 1)
                painter.setFont(PixelFont(10, true));
        }
    }
    return sheet;
}

QPixmap DrawPlaceholder(BitmapId id, QSize size)
{
    switch (id) {
    case BitmapId::BoardBackground: return DrawBoard();
    case BitmapId::TileSheet: return DrawTileSheet();
    default: return DrawStrip(id, size);
    }
}

}  // namespace

QSize ProgramBitmapSize(BitmapId id)
{
    switch (id) {
    case BitmapId::BoardBackground: return {kBoardPixels, kBoardPixels};
    case BitmapId::TileSheet: return {27 * kCell, 6 * kCell};
    case BitmapId::AutoPlayButton:
    case BitmapId::ClearBoardButton: return {120, 52};
    case BitmapId::CheckButton:
    case BitmapId::ScanButton:
    case BitmapId::SolveButton:
    case BitmapId::PlayButton:
    case BitmapId::ChangeButton: return {59, 52};
    case BitmapId::BrowseIcon:
    case BitmapId::PlaySoundIcon:
    case BitmapId::LookUpIcon:
    case BitmapId::AddIcon:
    case BitmapId::RemoveIcon: return {23, 84};
    // An empty size marks an id with no expected picture, and ProgramBitmap then skips the size
    // check and the cache.
    default: return {};
    }
}

QPixmap ProgramBitmap(BitmapId id)
{
    const QString key = QStringLiteral("tp-bitmap-%1").arg(ResourceNumber(id));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    const QSize expected = ProgramBitmapSize(id);
    const std::span<const std::uint8_t> bytes = EmbeddedBitmap(id);
    picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "BMP");
    // Unlisted ids are returned uncached and never replaced.
    if (expected.isEmpty())
        return picture;  // not one of ours: whatever loaded, possibly a null picture
    // A wrong size would make every source rectangle of the drawing code miss.
    if (picture.size() != expected)
        picture = DrawPlaceholder(id, expected);
    // A substitute is cached too, so it is drawn only once while the cache holds it.
    QPixmapCache::insert(key, picture);
    return picture;
}
