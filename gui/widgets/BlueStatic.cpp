#include "gui/widgets/BlueStatic.h"

#include <QPainter>

const QColor CBlueStatic::kBackground(255, 222, 121);

CBlueStatic::CBlueStatic(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    // A sans-serif face near the classic dialog font; 11 pixels stays legible on this
    // platform's fonts, where 9 is not.
    QFont small(QStringLiteral("Sans Serif"));
    small.setStyleHint(QFont::SansSerif);
    small.setPixelSize(11);
    small.setWeight(QFont::Normal);
    setFont(small);
}

void CBlueStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(Qt::black);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text());
}
