#pragma once

#include <QLineEdit>

// The "Your letters:" box: at most 8 rack letters, lower case, "?" for a blank tile.
class CRackEdit final : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxLetters = 8;

    explicit CRackEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};
