#include "platform/qt/QtServices.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

CursorShape CQtCursor::SetCursor(CursorShape shape)
{
    const CursorShape before = m_shape;
    m_shape = shape;
    // Overrides stack: one for the wait shape, taken off again for the arrow.
    if (shape == before || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return before;
    if (shape == CursorShape::Wait)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    return before;
}
