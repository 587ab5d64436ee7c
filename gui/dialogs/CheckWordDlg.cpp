/*
 * Check Word dialog: Check, by button or by Enter in the word box, folds the typed word and looks
 * it up in the dictionary. The answer, FOUND or NOT FOUND, shows in a framed line, and any edit of
 * the word clears that line back to the empty colour. The dictionary is only read.
 */
#include "gui/dialogs/CheckWordDlg.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gui/widgets/KorvelButton.h"
#include "dictionary/Dictionary.h"
#include "gui/dialogs/DictionaryDlg.h"

const QColor CCheckWordDlg::kFound(150, 0, 0);
const QColor CCheckWordDlg::kEmpty(214, 211, 206);

CCheckWordDlg::CCheckWordDlg(const CDictionary* dictionary, QWidget* parent)
    : QDialog(parent), m_pDictionary(dictionary)
{
    setWindowTitle(QStringLiteral("Check Word"));
    m_edtWord = new CWordEdit(this);
    m_btnCheck = new CKorvelButton(BitmapId::LookUpIcon, tr("Check the word"), this);
    m_lblAnswer = new QLabel(this);
    m_lblAnswer->setAlignment(Qt::AlignCenter);
    m_lblAnswer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // One text line plus 6 pixels, so the line keeps its height while it is empty.
    m_lblAnswer->setMinimumHeight(m_lblAnswer->fontMetrics().height() + 6);
    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_edtWord, 0, 0);
    layout->addWidget(m_btnCheck, 0, 1);
    layout->addWidget(m_lblAnswer, 1, 0, 1, 2);
    layout->addWidget(m_btnOK, 2, 0, 1, 2, Qt::AlignHCenter);
    setMinimumWidth(220);
    SetAnswer({});

    connect(m_btnCheck, &QAbstractButton::clicked, this, &CCheckWordDlg::OnCheck);
    connect(m_btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    // A changed word clears the old answer, so no answer stays beside a word it was not given for.
    connect(m_edtWord, &QLineEdit::textChanged, this, [this] { SetAnswer({}); });
    connect(m_edtWord, &CWordEdit::FocusLost, m_edtWord, &CWordEdit::Normalise);
}

void CCheckWordDlg::SetAnswer(const QString& answer)
{
    m_lblAnswer->setText(answer);
    PaintResultLine(m_lblAnswer, answer.isEmpty() ? kEmpty : kFound);
    m_lblAnswer->repaint();
}

void CCheckWordDlg::OnCheck()
{
    const std::string word = m_edtWord->FoldedWord();
    // A word with a bare q gets NOT FOUND without any lookup; other words are looked up in folded
    // form. m_pDictionary must not be null here.
    SetAnswer(!m_edtWord->HasBareQ() && m_pDictionary->Contains(word.c_str()) ? QStringLiteral("FOUND") : QStringLiteral("NOT FOUND"));
}

void CCheckWordDlg::keyPressEvent(QKeyEvent* event)
{
    // Other keys keep the dialog's usual handling. Enter with focus on neither the OK button nor
    // the word box is swallowed.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (focusWidget() == m_btnOK) {
        accept();
    } else if (focusWidget() == m_edtWord) {
        m_edtWord->Normalise();
        OnCheck();
    }
}
