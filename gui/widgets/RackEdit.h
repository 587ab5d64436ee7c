#pragma once

#include <QLineEdit>

// The "Your letters:" box: at most 8 rack letters, lower case, "?" for a blank tile. Its
// editing keys (cut, copy, paste, select all, undo) come before the dialog's accelerators.
class CRackEdit final : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxLetters = 8;

    explicit CRackEdit(QWidget* parent = nullptr);
};
