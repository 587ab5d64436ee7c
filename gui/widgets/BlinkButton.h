#pragma once

#include <QWidget>

#include "screen/BitmapId.h"
// The automatic-mode switch: two states drawn from strip 131, flipped by a click released
// inside it, by the space bar while it has the focus, or by Toggle. Every flip posts
// WM_AUTOMODE_TOGGLED to the parent.
class CBlinkButton final : public QWidget
{
    Q_OBJECT
public:
    static constexpr BitmapId kBitmapId = BitmapId::AutoPlayButton;

    explicit CBlinkButton(QWidget* parent = nullptr);

    void Toggle();

    int m_nImage = 0;  // 0 off, 1 pressed, 2 on
    int m_bOn = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Flip();
};
