/*
 * Edit Dictionary dialog, plus the CWordEdit box it shares with Check Word. Add and Remove only
 * queue words in the dictionary's m_pendingAdditions and m_pendingRemovals, and Search answers as
 * if those queues were already applied. Save applies the queues and then writes the list, asking
 * for another path when the list in use is a shipped one. Abort and Done drop the queues and, when
 * applied edits were never written, reload the file. m_bUnsaved marks words changed in memory but
 * not on disk.
 */
#include "gui/dialogs/DictionaryDlg.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "gui/widgets/KorvelButton.h"
#include "dictionary/Dictionary.h"
#include "dictionary/WordForms.h"
#include "settings/SettingsStore.h"

namespace {

const QColor kResultBackground(150, 0, 0);
const QString kListFilter = QStringLiteral("Dictionary Files (*.dic)");
const QString kListSuffix = QStringLiteral("dic");

// Decodes with Qt's file-name encoding, the inverse of the QFile::encodeName calls below.
QString NativeText(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

// Every list in the shipped list's folder is the program's own (the American and the British
// list lie there): the editor writes none of them.
bool IsShippedList(const CDictionary& dictionary, const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::absolute(fs::path(dictionary.DefaultFilePath())).parent_path();
    const fs::path folder = fs::absolute(fs::path(path)).parent_path();
    std::error_code error;
    // True for the default path itself or for any file whose absolute folder matches the shipped
    // one, either by path or as the same directory. An error from equivalent counts as false.
    return path == dictionary.DefaultFilePath() || folder == shipped || fs::equivalent(folder, shipped, error);
}

const char* const kListInUseReason = "a search is using the word list; save again when it ends";

QString CantSaveText(const std::string& path, const std::string& reason)
{
    return QStringLiteral("Can't save dictionary\n%1: %2").arg(NativeText(path), QString::fromStdString(reason));
}

// Lowers what is typed and refuses growth past the typing limit; text that is already longer
// may still shrink.
class CLowerCaseValidator final : public QValidator
{
public:
    explicit CLowerCaseValidator(QLineEdit* edit) : QValidator(edit), m_pEdit(edit) {}

    // The input is lowered in place, so the box only ever holds lower case. Text is refused only
    // when it is longer than kMaxTyped and not shorter than the current text. With kMaxTyped+5
    // characters already present, deleting one is accepted, while typing one more or replacing one
    // is refused.
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        if (input.size() > CWordEdit::kMaxTyped && input.size() >= m_pEdit->text().size())
            return Invalid;
        return Acceptable;
    }

private:
    QLineEdit* m_pEdit;
};

QGroupBox* Group(const QString& title, QWidget* edit, QWidget* button, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return box;
}

}  // namespace

CWordEdit::CWordEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CLowerCaseValidator(this));
}

void CWordEdit::Normalise()
{
    // Boxes that keep a bare q are only lowered.
    if (m_bKeepBareQ) {
        setText(LoweredText());
        return;
    }
    const QByteArray lowered = LoweredText().toUtf8();
    // Sized so every byte could become two, plus the terminating zero.
    std::vector<char> unfolded(static_cast<std::size_t>(lowered.size()) * 2 + 1);
    UnfoldQu(lowered.constData(), unfolded.data(), unfolded.size());
    setText(QString::fromUtf8(unfolded.data()));
}

std::string CWordEdit::FoldedWord() const
{
    const QByteArray lowered = LoweredText().toUtf8();
    // Folding gets no more room than the input plus its terminator, and the result is read up to
    // the first zero.
    std::vector<char> folded(static_cast<std::size_t>(lowered.size()) + 1);
    FoldQu(lowered.constData(), folded.data(), folded.size());
    return folded.data();
}

bool CWordEdit::HasBareQ() const
{
    // The global function, qualified so the member does not call itself.
    return ::HasBareQ(LoweredText().toUtf8().constData());
}

void CWordEdit::focusOutEvent(QFocusEvent* event)
{
    // The base handler runs first, so focus has left before listeners normalise the text.
    QLineEdit::focusOutEvent(event);
    emit FocusLost();
}

void PaintResultLine(QLabel* label, const QColor& background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    // Without auto-fill a QLabel does not paint its Window colour.
    label->setAutoFillBackground(true);
}

// settings may be null; StoreListSetting then reports that the setting could not be saved.
CDictionaryDlg::CDictionaryDlg(CDictionary* dictionary, DialogPrompts prompts, ISettingsStore* settings,
                               QWidget* parent)
    : QDialog(parent), m_pDictionary(dictionary), m_prompts(std::move(prompts)), m_pSettings(settings)
{
    setWindowTitle(QStringLiteral("Edit Dictionary"));
    BuildControls();
    OnInitDialog();
}

void CDictionaryDlg::BuildControls()
{
    m_btnChooseFile = new CKorvelButton(BitmapId::ChangeButton, tr("Use another dictionary file"), this);
    m_edtFileName = new QLineEdit(this);
    m_edtFileName->setReadOnly(true);
    m_edtSearch = new CWordEdit(this);
    m_btnSearch = new CKorvelButton(BitmapId::LookUpIcon, tr("Look the word up"), this);
    m_edtAdd = new CWordEdit(this);
    // Only the Add box keeps a bare q, so that OnAdd can see it and refuse the word.
    m_edtAdd->KeepBareQ();
    m_btnAdd = new CKorvelButton(BitmapId::AddIcon, tr("Add the word"), this);
    m_edtRemove = new CWordEdit(this);
    m_btnRemove = new CKorvelButton(BitmapId::RemoveIcon, tr("Remove the word"), this);
    m_lblResult = new QLabel(this);
    m_lblResult->setAlignment(Qt::AlignCenter);
    m_lblResult->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_btnSave = new QPushButton(QStringLiteral("Save"), this);
    m_btnAbort = new QPushButton(QStringLiteral("Abort"), this);
    m_btnDone = new QPushButton(QStringLiteral("Done"), this);
    // With auto-default off, no push button takes Enter on focus; Enter is left to keyPressEvent.
    for (QPushButton* button : {m_btnSave, m_btnAbort, m_btnDone})
        button->setAutoDefault(false);

    auto* file = new QHBoxLayout;
    file->addWidget(m_edtFileName, 1);
    file->addWidget(m_btnChooseFile);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnAbort);
    buttons->addWidget(m_btnDone);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Dictionary file in use:"), this));
    root->addLayout(file);
    root->addWidget(Group(QStringLiteral("Search"), m_edtSearch, m_btnSearch, this));
    root->addWidget(Group(QStringLiteral("Add new word"), m_edtAdd, m_btnAdd, this));
    root->addWidget(Group(QStringLiteral("Remove a word"), m_edtRemove, m_btnRemove, this));
    root->addWidget(m_lblResult);
    root->addLayout(buttons);
    setMinimumWidth(340);

    connect(m_btnSearch, &QAbstractButton::clicked, this, &CDictionaryDlg::OnSearch);
    connect(m_btnAdd, &QAbstractButton::clicked, this, &CDictionaryDlg::OnAdd);
    connect(m_btnRemove, &QAbstractButton::clicked, this, &CDictionaryDlg::OnRemove);
    connect(m_btnSave, &QAbstractButton::clicked, this, &CDictionaryDlg::OnSave);
    connect(m_btnAbort, &QAbstractButton::clicked, this, &CDictionaryDlg::OnAbort);
    connect(m_btnDone, &QAbstractButton::clicked, this, &CDictionaryDlg::reject);
    connect(m_btnChooseFile, &QAbstractButton::clicked, this, &CDictionaryDlg::OnChooseFile);
    for (CWordEdit* box : {m_edtSearch, m_edtAdd, m_edtRemove}) {
        // Editing any box hides the last result.
        connect(box, &QLineEdit::textChanged, m_lblResult, &QWidget::hide);
        connect(box, &CWordEdit::FocusLost, box, &CWordEdit::Normalise);
    }
}

void CDictionaryDlg::OnInitDialog()
{
    PaintResultLine(m_lblResult, kResultBackground);
    m_lblResult->hide();
    m_edtFileName->setText(QFile::decodeName(m_pDictionary->m_strFileName.c_str()));
    SetEditingState(false);
}

void CDictionaryDlg::SetEditingState(bool pending)
{
    // While edits are pending, the file cannot be swapped out from under them.
    m_btnChooseFile->setEnabled(!pending);
    m_btnSave->setEnabled(pending);
    m_btnAbort->setEnabled(pending);
}

void CDictionaryDlg::ShowResult(const char* format, const CWordEdit* box)
{
    // %1 is filled with the lowered text as typed, not the folded word.
    m_lblResult->setText(QString::fromLatin1(format).arg(box->LoweredText()));
    m_lblResult->show();
}

void CDictionaryDlg::OnSearch()
{
    if (m_edtSearch->text().isEmpty())
        return;
    const std::string word = m_edtSearch->FoldedWord();
    // A listed word counts as found unless it is queued for removal. An unlisted word counts as
    // found only if it is queued for addition.
    const bool found = m_pDictionary->Contains(word.c_str()) ? m_pDictionary->FindPendingRemoval(word.c_str()) < 0
                                                             : m_pDictionary->FindPendingAddition(word.c_str()) >= 0;
    ShowResult(found ? "THE WORD <%1> FOUND" : "THE WORD <%1> NOT FOUND", m_edtSearch);
}

void CDictionaryDlg::OnAdd()
{
    if (m_edtAdd->text().isEmpty())
        return;
    // A bare q is refused before any lookup.
    if (m_edtAdd->HasBareQ()) {
        ShowResult("THE WORD <%1> cannot be played with the Qu tile", m_edtAdd);
        return;
    }
    const std::string word = m_edtAdd->FoldedWord();
    auto& removals = m_pDictionary->m_pendingRemovals;
    const int removal = m_pDictionary->FindPendingRemoval(word.c_str());
    // Adding a word that is queued for removal only cancels that removal. Removing "tea" and then
    // adding it leaves both queues empty, yet Save stays enabled.
    if (removal >= 0) {
        removals.erase(removals.begin() + removal);
    } else if (m_pDictionary->Contains(word.c_str()) || m_pDictionary->FindPendingAddition(word.c_str()) >= 0) {
        ShowResult("THE WORD <%1> ALREADY EXIST", m_edtAdd);
        return;
    } else {
        m_pDictionary->m_pendingAdditions.push_back(word);
    }
    ShowResult("THE WORD <%1> ADDED", m_edtAdd);
    SetEditingState(true);
}

void CDictionaryDlg::OnRemove()
{
    if (m_edtRemove->text().isEmpty())
        return;
    const std::string word = m_edtRemove->FoldedWord();
    auto& additions = m_pDictionary->m_pendingAdditions;
    const int addition = m_pDictionary->FindPendingAddition(word.c_str());
    // Removing a word queued for addition only drops it from that queue, just as OnAdd does the
    // other way round.
    if (addition >= 0) {
        additions.erase(additions.begin() + addition);
    } else if (!m_pDictionary->Contains(word.c_str()) || m_pDictionary->FindPendingRemoval(word.c_str()) >= 0) {
        ShowResult("THE WORD <%1> NOT FOUND", m_edtRemove);
        return;
    } else {
        m_pDictionary->m_pendingRemovals.push_back(word);
    }
    ShowResult("THE WORD <%1> DELETED", m_edtRemove);
    SetEditingState(true);
}

QString CantReadDictionaryText(const std::string& path, const std::string& reason)
{
    return QStringLiteral("Can't read dictionary\n%1: %2").arg(NativeText(path), QString::fromStdString(reason));
}

void CDictionaryDlg::OnSave()
{
    if (!m_pDictionary->m_pendingAdditions.empty() || !m_pDictionary->m_pendingRemovals.empty()) {
        if (!m_pDictionary->ApplyPendingChanges()) {
            // A running search holds the words: the edits stay pending, and Save may be tried again.
            ShowMessage(m_prompts, this, CantSaveText(m_pDictionary->m_strFileName, kListInUseReason));
            SetEditingState(true);
            return;
        }
        // Set once the queues are applied, so a failed write is tried again by the next Save even
        // with empty queues.
        m_bUnsaved = true;
    }
    if (m_bUnsaved && !WriteList()) {
        // The edits stay, and Save may be tried again.
        SetEditingState(true);
        return;
    }
    m_bUnsaved = false;
    SetEditingState(false);
    m_lblResult->hide();
}

bool CDictionaryDlg::WriteList()
{
    CDictionary& dictionary = *m_pDictionary;
    const std::string inUse = dictionary.m_strFileName;
    std::string target = inUse;
    // A shipped list is never written: another path is asked for, a cancel gives false, and a path
    // that is itself in the shipped folder is refused.
    if (IsShippedList(dictionary, target)) {
        const QString path = AskSaveFile(m_prompts, this, kListFilter, kListSuffix);
        if (path.isEmpty())
            return false;
        target = QFile::encodeName(path).toStdString();
        if (IsShippedList(dictionary, target)) {
            ShowMessage(m_prompts, this, CantSaveText(target, "the shipped word list is not changed"));
            return false;
        }
    }
    // Save is given no path, so the target goes through m_strFileName; after a failure the old
    // name is put back.
    dictionary.m_strFileName = target;
    std::string error;
    if (!dictionary.Save(&error)) {
        dictionary.m_strFileName = inUse;
        ShowMessage(m_prompts, this, CantSaveText(target, error));
        return false;
    }
    // Only a save to a new file changes the shown name and the stored setting.
    if (target != inUse) {
        m_edtFileName->setText(NativeText(target));
        StoreListSetting();
    }
    return true;
}

bool CDictionaryDlg::UseList(const std::string& path)
{
    std::string error;
    const bool read = m_pDictionary->LoadFile(path, &error);
    if (read) {
        m_pDictionary->SortBuckets();
    } else {
        ShowMessage(m_prompts, this, CantReadDictionaryText(path, error));
        m_pDictionary->m_strFileName.clear();
        // After a failed read, Load runs with the file name cleared, and the words are sorted only
        // if it succeeds.
        if (m_pDictionary->Load())
            m_pDictionary->SortBuckets();
    }
    m_edtFileName->setText(NativeText(m_pDictionary->m_strFileName));
    // Reports whether the chosen path was read, not whether the fallback load worked.
    return read;
}

void CDictionaryDlg::StoreListSetting()
{
    const SettingValues value = {{std::string(kDictionarySourceName), m_pDictionary->m_strFileName}};
    // Having no store counts as a failure and shows the same message.
    if (m_pSettings == nullptr || !m_pSettings->WriteValues(value))
        ShowMessage(m_prompts, this, QStringLiteral("Options setting could not be saved in registry file"));
}

void CDictionaryDlg::EmptyPendingLists()
{
    m_pDictionary->m_pendingAdditions.clear();
    m_pDictionary->m_pendingRemovals.clear();
}

void CDictionaryDlg::OnAbort()
{
    EmptyPendingLists();
    // Edits whose save failed are dropped too: the words go back to what the file holds.
    if (m_bUnsaved)
        UseList(m_pDictionary->m_strFileName);
    m_bUnsaved = false;
    SetEditingState(false);
    m_lblResult->hide();
}

// Runs for Done as well as for the dialog's own close paths, and drops edits just as Abort does.
void CDictionaryDlg::reject()
{
    EmptyPendingLists();
    if (m_bUnsaved)
        UseList(m_pDictionary->m_strFileName);
    m_bUnsaved = false;
    QDialog::reject();
}

void CDictionaryDlg::OnChooseFile()
{
    const QString path = AskOpenFile(m_prompts, this, kListFilter, kListSuffix);
    if (path.isEmpty())
        return;
    // Pending events, such as repaints after the file dialog closes, are handled before the load
    // runs.
    QCoreApplication::processEvents();
    // The chosen file itself, with no quiet fallback: a file that cannot be read is reported
    // and the default list takes its place.
    if (UseList(QFile::encodeName(path).toStdString()))
        StoreListSetting();
}

void CDictionaryDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter normalises and runs the action of the focused word box; on any other widget Enter does
    // nothing, and other keys keep the usual handling.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    QWidget* focus = focusWidget();
    if (focus == m_edtSearch) {
        m_edtSearch->Normalise();
        OnSearch();
    } else if (focus == m_edtAdd) {
        m_edtAdd->Normalise();
        OnAdd();
    } else if (focus == m_edtRemove) {
        m_edtRemove->Normalise();
        OnRemove();
    }
}
