#pragma once

#include <QAbstractButton>

#include "screen/BitmapId.h"

// A push button drawn from a strip of four images (normal, pressed, focused, disabled). Its
// caption is the decimal id of the strip, as the dialogs name their picture buttons.
class CKorvelButton final : public QAbstractButton
{
    Q_OBJECT
public:
    CKorvelButton(BitmapId bitmap, const QString& toolTip, QWidget* parent = nullptr);

    // Image of the strip for a state: disabled wins over pressed, pressed over focused.
    static int ImageFor(bool disabled, bool pressed, bool focused);
    int CurrentImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BitmapId m_bitmap;
};
