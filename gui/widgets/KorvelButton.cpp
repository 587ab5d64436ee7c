/*
 * A picture button that paints the quarter of its strip picked by ImageFor from its enabled, down
 * and focus states, instead of a styled face. Its size is fixed to one such quarter.
 */
#include "gui/widgets/KorvelButton.h"

#include <QPainter>

#include "gui/widgets/ProgramBitmaps.h"

CKorvelButton::CKorvelButton(BitmapId bitmap, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), m_bitmap(bitmap)
{
    setText(QString::number(ResourceNumber(bitmap)));
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

int CKorvelButton::ImageFor(bool disabled, bool pressed, bool focused)
{
    if (disabled)
        return 3;
    if (pressed)
        return 1;
    return focused ? 2 : 0;
}

int CKorvelButton::CurrentImage() const
{
    return ImageFor(!isEnabled(), isDown(), hasFocus());
}

QSize CKorvelButton::sizeHint() const
{
    const QSize strip = ProgramBitmapSize(m_bitmap);
    // The strip size is empty for an unlisted id, which falls back to 59 by 13, the quarter of a
    // 59 by 52 strip.
    return strip.isEmpty() ? QSize(59, 13) : QSize(strip.width(), strip.height() / 4);
}

void CKorvelButton::paintEvent(QPaintEvent*)
{
    const QPixmap strip = ProgramBitmap(m_bitmap);
    const int height = strip.height() / 4;
    QPainter painter(this);
    painter.drawPixmap(0, 0, strip, 0, CurrentImage() * height, strip.width(), height);
}
