#pragma once

#include <QDialog>

class CDictionary;
class CKorvelButton;
class CWordEdit;
class QLabel;
class QPushButton;

// "Check Word": tells at once whether the dictionary holds a word. Reads the dictionary only.
class CCheckWordDlg final : public QDialog
{
    Q_OBJECT
public:
    static const QColor kFound;
    static const QColor kEmpty;

    explicit CCheckWordDlg(const CDictionary* dictionary, QWidget* parent = nullptr);

    void OnCheck();

    const CDictionary* m_pDictionary;
    CWordEdit* m_edtWord = nullptr;      // 1012
    CKorvelButton* m_btnCheck = nullptr; // 1015
    QLabel* m_lblAnswer = nullptr;       // 1020
    QPushButton* m_btnOK = nullptr;      // 1

protected:
    // Enter in the word box checks and keeps the dialog; on "OK" it closes it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetAnswer(const QString& answer);
};
