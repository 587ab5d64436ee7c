#pragma once

#include <string>

#include <QDialog>
#include <QLineEdit>

#include "gui/dialogs/DialogPrompts.h"

class CDictionary;
class CKorvelButton;
class ISettingsStore;
class QLabel;
class QPushButton;

// A word box of the dictionary dialogs: what is typed turns lower case and typing stops at 15
// characters; a longer text set by the program (a word with every q spelled out) is kept.
class CWordEdit final : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxTyped = 15;

    explicit CWordEdit(QWidget* parent = nullptr);

    // The text lower-cased, with every q spelled out as qu ("qeen" becomes "queen") unless
    // the box keeps bare q's to be judged as typed.
    void Normalise();
    // A box for words to add keeps "qi" as typed, so it is refused rather than turned into "qui".
    void KeepBareQ() { m_bKeepBareQ = true; }
    QString LoweredText() const { return text().toLower(); }
    // The lower-cased text in storage form, for lookups ("queen" gives "qeen").
    std::string FoldedWord() const;
    // Whether the text as shown has a q without its u (then it names no playable word).
    bool HasBareQ() const;

signals:
    void FocusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_bKeepBareQ = false;
};

// "Edit Dictionary": looks words up, collects additions and removals in the dictionary's
// pending lists, and saves or drops them; or switches to another dictionary file.
class CDictionaryDlg final : public QDialog
{
    Q_OBJECT
public:
    // dictionary and settings stay the caller's and must outlive the dialog.
    CDictionaryDlg(CDictionary* dictionary, DialogPrompts prompts, ISettingsStore* settings,
                   QWidget* parent = nullptr);

    void OnSearch();
    void OnAdd();
    void OnRemove();
    void OnSave();
    void OnAbort();
    void OnChooseFile();
    // "Done", Escape and the close button: pending changes are dropped without a question.
    void reject() override;
    void accept() override {}

    CDictionary* m_pDictionary;
    QLineEdit* m_edtFileName = nullptr;       // 1011
    CKorvelButton* m_btnChooseFile = nullptr; // 1022
    CWordEdit* m_edtSearch = nullptr;         // 1012
    CKorvelButton* m_btnSearch = nullptr;     // 1015
    CWordEdit* m_edtAdd = nullptr;            // 1013
    CKorvelButton* m_btnAdd = nullptr;        // 2066
    CWordEdit* m_edtRemove = nullptr;         // 1016
    CKorvelButton* m_btnRemove = nullptr;     // 2067
    QLabel* m_lblResult = nullptr;            // 1020
    QPushButton* m_btnSave = nullptr;         // 1023
    QPushButton* m_btnAbort = nullptr;        // 1024
    QPushButton* m_btnDone = nullptr;         // 2

protected:
    // Enter never closes the dialog: it runs the command of the word box that has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    void SetEditingState(bool pending);
    void ShowResult(const char* format, const CWordEdit* box);
    void EmptyPendingLists();
    // Writes the list: to its own file, or, for the shipped list, which is never written, to a
    // file the user names. False when nothing was written; the user has been told why.
    bool WriteList();
    // Reads the list from path, or says why not and falls back to the shipped list; the path
    // box shows the file in use. False when path could not be read.
    bool UseList(const std::string& path);
    void StoreListSetting();

    DialogPrompts m_prompts;
    ISettingsStore* m_pSettings;
    // Saved edits that are merged into the words in memory but could not be written.
    bool m_bUnsaved = false;
};

// The message when a word list cannot be read: "Can't read dictionary", the path and why.
QString CantReadDictionaryText(const std::string& path, const std::string& reason);

// The dark red behind the result lines of both dictionary dialogs.
void PaintResultLine(QLabel* label, const QColor& background);
