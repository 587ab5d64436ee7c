/*
 * Draws the auto-play switch as the quarter of its bitmap strip chosen by m_nImage, and keeps
 * m_bOn and m_nImage in step. Every change of state goes through Flip, which repaints and posts
 * the toggle message to the parent widget. A left press only shows the pressed image; the release
 * decides whether the state changes.
 */
#include "gui/widgets/BlinkButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/widgets/PrivateMessages.h"
#include "gui/widgets/ProgramBitmaps.h"

CBlinkButton::CBlinkButton(QWidget* parent) : QWidget(parent)
{
    const QSize strip = ProgramBitmapSize(kBitmapId);
    // The strip stacks four images, so a 120 by 52 strip gives a 120 by 13 button.
    setFixedSize(strip.width(), strip.height() / 4);
    setToolTip(tr("Automatic play on or off"));
    setAccessibleName(tr("Auto play"));
    setAccessibleDescription(tr("Switches automatic play on or off; space toggles it"));
    setFocusPolicy(Qt::StrongFocus);
}

void CBlinkButton::Toggle()
{
    Flip();
}

void CBlinkButton::Flip()
{
    m_bOn = !m_bOn;
    m_nImage = m_bOn ? 2 : 0;
    update();
    // Posted rather than called, so the parent handles it from its event loop. Without a parent,
    // nothing is posted.
    PostPrivateMessage(parentWidget(), WM_AUTOMODE_TOGGLED);
}

void CBlinkButton::paintEvent(QPaintEvent*)
{
    const QPixmap strip = ProgramBitmap(kBitmapId);
    const int height = strip.height() / 4;
    QPainter painter(this);
    painter.drawPixmap(0, 0, strip, 0, m_nImage * height, strip.width(), height);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CBlinkButton::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is ignored, so a held space bar flips the switch only once.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        Flip();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CBlinkButton::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void CBlinkButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void CBlinkButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The widget keeps the mouse until the release (Qt's implicit grab).
    m_nImage = 1;
    update();
}

void CBlinkButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    if (!rect().contains(event->position().toPoint())) {
        // Released outside: the press is cancelled.
        m_nImage = m_bOn ? 2 : 0;
        update();
        return;
    }
    Flip();
}
