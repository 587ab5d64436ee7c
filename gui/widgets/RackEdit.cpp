/*
 * Sets up the rack box: a line edit capped at kMaxLetters characters, whose validator lowers each
 * typed or pasted character and keeps only a to z and "?", so no input is ever rejected.
 */
#include "gui/widgets/RackEdit.h"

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
        // The cursor keeps its place among the kept characters: "aB1c" with the cursor after "1"
        // becomes "abc" with the cursor at 2.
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
