#pragma once

#include <QLabel>

// A label on the dialog's warm yellow, in a small fixed font.
class CBlueStatic final : public QLabel
{
    Q_OBJECT
public:
    static const QColor kBackground;

    explicit CBlueStatic(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
