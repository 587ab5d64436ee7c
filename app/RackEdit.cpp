#include "app/RackEdit.h"

#include <QKeyEvent>
#include <QValidator>

namespace {

// Lowers what is typed or pasted and drops what no rack tile can be.
class RackValidator final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override
    {
        QString kept;
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar ch = input[i].toLower();
            if ((ch >= u'a' && ch <= u'z') || ch == u'?') {
                kept.append(ch);
                if (i < position)
                    ++keptBeforeCursor;
            }
        }
        input = kept;
        position = keptBeforeCursor;
        return Acceptable;
    }
};

}  // namespace

CRackEdit::CRackEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(kMaxLetters);
    setValidator(new RackValidator(this));
    setAccessibleName(tr("Your letters"));
}

bool CRackEdit::event(QEvent* event)
{
    // The dialog's accelerators (Ctrl+A Save As, Ctrl+X Exit...) come before the edit's own
    // editing keys, as they do everywhere else in the dialog.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_A:
            case Qt::Key_E:
            case Qt::Key_O:
            case Qt::Key_P:
            case Qt::Key_X:
                event->ignore();
                return true;
            default:
                break;
            }
        }
    }
    return QLineEdit::event(event);
}
