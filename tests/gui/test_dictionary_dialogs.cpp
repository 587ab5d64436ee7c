/*
 * Tests the word list editor and the check-word dialog against a dictionary loaded from a list in
 * a temporary folder. The file prompts and message boxes are replaced by lambdas that answer from
 * fixture fields and record what they were asked or shown. Editor edits sit in the dictionary's
 * pending additions and removals until Save merges them into the list and writes it sorted. Abort
 * and Done drop them. The tests follow the result line, the enabled state of the editor's buttons,
 * the written file and the stored setting through each step, including failed saves and failed
 * loads.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "ServiceRecorder.h"
#include "gui/main/GridlarkDlg.h"
#include "common/ProgramFolder.h"
#include "gui/widgets/KorvelButton.h"
#include "gui/dialogs/CheckWordDlg.h"
#include "dictionary/Dictionary.h"
#include "gui/dialogs/DictionaryDlg.h"

namespace {

const QString kCannotSave = QStringLiteral("Options setting could not be saved in registry file");

class DictionaryDialogsTest : public ::testing::Test
{
protected:
    // Declared first because the members below build their paths from it; members initialize in
    // declaration order.
    QTemporaryDir dir;
    std::string listPath = dir.filePath(QStringLiteral("words.dic")).toStdString();
    // The shipped lists have a folder of their own, as beside the program.
    bool shippedFolder = QDir(dir.path()).mkdir(QStringLiteral("shipped"));
    // The default list sits in the shipped folder; it is the list used when a chosen file cannot
    // be read, as ChoosingAnotherFile shows with "apple".
    std::string defaultPath = dir.filePath(QStringLiteral("shipped/default.dat")).toStdString();
    CDictionary dictionary{defaultPath};
    CMemorySettingsStore store;
    QStringList messages;
    QString fileAnswer;
    QString saveAnswer;
    int saveAsked = 0;

    void SetUp() override
    {
        // "cat" appears twice on purpose: a removal must drop only one copy, as the Save test
        // checks.
        WriteList(listPath, "dog\ncat\nqueen\nzoo\ncat\n");
        WriteList(defaultPath, "apple\n");
        // The list in use is pointed at the test's file before loading; every load in these tests
        // is followed by SortBuckets before any lookup.
        dictionary.m_strFileName = listPath;
        ASSERT_TRUE(dictionary.Load());
        dictionary.SortBuckets();
    }

    static void WriteList(const std::string& path, const char* words)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(words);
    }

    DialogPrompts Prompts()
    {
        DialogPrompts prompts;
        // Returning an empty string stands for a cancelled file dialog, as ChoosingAnotherFile
        // relies on.
        prompts.askOpenFile = [this](QWidget*, const QString&, const QString&) { return fileAnswer; };
        prompts.askSaveFile = [this](QWidget*, const QString&, const QString&) {
            // Counted so the tests can tell whether Save asked for a new name at all.
            ++saveAsked;
            return saveAnswer;
        };
        // Messages are collected instead of shown, so the tests can compare their exact text.
        prompts.showMessage = [this](QWidget*, const QString& text) { messages.append(text); };
        return prompts;
    }

    // Focus moves, and so the boxes normalise, only in the active window.
    static void ShowActive(QWidget& dialog)
    {
        dialog.show();
        // Both calls are needed because focus changes, and with them the normalising of the boxes,
        // happen only in the active window.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Types into a box and presses its button, as the user does; returns the result line.
    static QString Run(CWordEdit* box, QAbstractButton* button, const QString& word, QLabel* result)
    {
        box->clear();
        // Moving focus into the box makes the previously focused box lose focus and normalise
        // first.
        box->setFocus();
        QTest::keyClicks(box, word);
        QTest::mouseClick(button, Qt::LeftButton);
        // A hidden label returns "<hidden>" instead of its stale text, so a result that was never
        // shown fails the comparison.
        return result->isVisible() ? result->text() : QStringLiteral("<hidden>");
    }
};

TEST_F(DictionaryDialogsTest, EditorSequencesWithPendingChanges)
{
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    EXPECT_EQ(editor.m_edtFileName->text().toStdString(), listPath);
    EXPECT_FALSE(editor.m_lblResult->isVisible());
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
    EXPECT_TRUE(editor.m_btnChooseFile->isEnabled());

    struct Step { int box; const char* word; const char* result; };
    enum { kSearch, kAdd, kRemove };
    // Adding and then removing zebra leaves nothing pending, and removing and then re-adding dog
    // does the same, so only "a" is pending at the end. "QUEEN" is found as "queen" because the
    // box lowers the case.
    const Step steps[] = {
        {kSearch, "cat", "THE WORD <cat> FOUND"},
        {kAdd, "cat", "THE WORD <cat> ALREADY EXIST"},
        {kAdd, "zebra", "THE WORD <zebra> ADDED"},
        {kSearch, "zebra", "THE WORD <zebra> FOUND"},
        {kAdd, "zebra", "THE WORD <zebra> ALREADY EXIST"},
        {kRemove, "zebra", "THE WORD <zebra> DELETED"},  // undoes the addition
        {kSearch, "zebra", "THE WORD <zebra> NOT FOUND"},
        {kRemove, "dog", "THE WORD <dog> DELETED"},
        {kSearch, "dog", "THE WORD <dog> NOT FOUND"},
        {kRemove, "dog", "THE WORD <dog> NOT FOUND"},
        {kAdd, "dog", "THE WORD <dog> ADDED"},  // undoes the removal
        {kSearch, "dog", "THE WORD <dog> FOUND"},
        {kRemove, "xyzzy", "THE WORD <xyzzy> NOT FOUND"},
        {kSearch, "QUEEN", "THE WORD <queen> FOUND"},
        {kAdd, "a", "THE WORD <a> ADDED"},
        {kSearch, "a", "THE WORD <a> FOUND"},
    };
    CWordEdit* boxes[] = {editor.m_edtSearch, editor.m_edtAdd, editor.m_edtRemove};
    QAbstractButton* buttons[] = {editor.m_btnSearch, editor.m_btnAdd, editor.m_btnRemove};
    for (const Step& step : steps)
        EXPECT_EQ(Run(boxes[step.box], buttons[step.box], QString::fromLatin1(step.word), editor.m_lblResult),
                  QString::fromLatin1(step.result))
            << step.word;
    EXPECT_TRUE(dictionary.m_pendingRemovals.empty());
    EXPECT_EQ(dictionary.m_pendingAdditions, std::vector<std::string>{"a"});
    // Once edits are pending, Save and Abort are enabled and choosing another file is disabled
    // until the edits are saved or dropped.
    EXPECT_TRUE(editor.m_btnSave->isEnabled());
    EXPECT_TRUE(editor.m_btnAbort->isEnabled());
    EXPECT_FALSE(editor.m_btnChooseFile->isEnabled());

    // An edit hides the result; an empty box does nothing.
    editor.m_edtSearch->setText(QStringLiteral("x"));
    // Any change to a box's text hides the previous result.
    EXPECT_FALSE(editor.m_lblResult->isVisible());
    editor.m_edtSearch->clear();
    QTest::mouseClick(editor.m_btnSearch, Qt::LeftButton);
    // A search with an empty box shows no result at all.
    EXPECT_FALSE(editor.m_lblResult->isVisible());

    QTest::mouseClick(editor.m_btnAbort, Qt::LeftButton);
    EXPECT_TRUE(dictionary.m_pendingAdditions.empty());
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
    EXPECT_TRUE(editor.m_btnChooseFile->isEnabled());
    // After Abort the result label keeps the colours checked here.
    const QPalette palette = editor.m_lblResult->palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(150, 0, 0));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(DictionaryDialogsTest, SaveMergesAndWritesTheSpelledOutList)
{
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("quiz"), editor.m_lblResult);
    Run(editor.m_edtRemove, editor.m_btnRemove, QStringLiteral("cat"), editor.m_lblResult);
    Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("x"), editor.m_lblResult);
    // Pending: quiz added, one cat removed, and the single letter x added, which the writer leaves
    // out.
    QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);

    QFile file(QString::fromStdString(listPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One copy of the doubled "cat" is gone, the single letter is not kept.
    EXPECT_EQ(file.readAll(), QByteArray("cat\ndog\nqueen\nquiz\nzoo\n"));
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
    EXPECT_FALSE(editor.m_btnAbort->isEnabled());
    EXPECT_FALSE(editor.m_lblResult->isVisible());
    // Contains takes the list's stored form, so "qiz" finds the saved "quiz".
    EXPECT_TRUE(dictionary.Contains("qiz"));
}

QByteArray FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened yields a marker, so a missing file differs from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A list that cannot be written keeps the edits and Save, says why, and no other file changes.
TEST_F(DictionaryDialogsTest, AFailedSaveKeepsTheEditsWritesNothingAndSaysWhy)
{
    // A name this long leaves no room for the temporary file beside it, even for root.
    const std::string longPath = dir.filePath(QString(250, u'w')).toStdString();
    WriteList(longPath, "dog\ncat\n");
    // The editor now works on this list, so Save targets the long path.
    ASSERT_TRUE(dictionary.LoadFile(longPath));
    dictionary.SortBuckets();
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("emu"), editor.m_lblResult);
    QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);

    ASSERT_EQ(messages.size(), 1);
    // The message names the path and the system's reason for the failed write.
    EXPECT_EQ(messages[0], QStringLiteral("Can't save dictionary\n%1: File name too long").arg(QString::fromStdString(longPath)));
    EXPECT_EQ(FileBytes(longPath), QByteArray("dog\ncat\n"));
    EXPECT_EQ(FileBytes(defaultPath), QByteArray("apple\n"));
    EXPECT_EQ(dictionary.m_strFileName, longPath);
    EXPECT_TRUE(dictionary.Contains("emu"));
    EXPECT_TRUE(editor.m_btnSave->isEnabled());
    EXPECT_TRUE(editor.m_btnAbort->isEnabled());
    EXPECT_FALSE(editor.m_btnChooseFile->isEnabled());
    // A failed write to the user's own file does not ask for another name.
    EXPECT_EQ(saveAsked, 0);

    // Abort drops them: the words are the file's again.
    QTest::mouseClick(editor.m_btnAbort, Qt::LeftButton);
    // After Abort the words are the file's again: emu is gone and cat is back.
    EXPECT_FALSE(dictionary.Contains("emu"));
    EXPECT_TRUE(dictionary.Contains("cat"));
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
    EXPECT_EQ(messages.size(), 1);
}

// A search that holds the words (a solve serving the editor's events) refuses the merge: Save
// says so and writes nothing, the edits stay pending and a later Save writes them.
TEST_F(DictionaryDialogsTest, SaveWhileASearchHoldsTheWordsSaysSoAndKeepsTheEdits)
{
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("emu"), editor.m_lblResult);
    // Holding the lock stands in for a running search that uses the words.
    dictionary.Lock();
    QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Can't save dictionary\n%1: a search is using the word list; save again when it ends")
                               .arg(QString::fromStdString(listPath)));
    // The file is untouched; the dictionary does not yet contain emu because the merge was
    // refused.
    EXPECT_EQ(FileBytes(listPath), QByteArray("dog\ncat\nqueen\nzoo\ncat\n"));
    EXPECT_FALSE(dictionary.Contains("emu"));
    EXPECT_EQ(dictionary.m_pendingAdditions, std::vector<std::string>{"emu"});
    EXPECT_TRUE(editor.m_btnSave->isEnabled());

    dictionary.Unlock();
    // Once unlocked, the same Save merges and writes; both cats stay because no removal was
    // pending.
    QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(FileBytes(listPath), QByteArray("cat\ncat\ndog\nemu\nqueen\nzoo\n"));
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
}

// The shipped list is never written: its edits go to a file the user names, which is then in use.
TEST_F(DictionaryDialogsTest, EditsOfTheShippedListAreSavedToTheUsersOwnFile)
{
    // The shipped default list is now the list in use.
    ASSERT_TRUE(dictionary.LoadFile(defaultPath));
    dictionary.SortBuckets();
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("emu"), editor.m_lblResult);

    // An empty answer cancels the save-as prompt.
    saveAnswer.clear();
    QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);
    EXPECT_EQ(saveAsked, 1);
    EXPECT_TRUE(editor.m_btnSave->isEnabled()) << "cancelled: still editing";

    // Neither the list in use nor another shipped list beside it (the British one) is written.
    const std::string british = dir.filePath(QStringLiteral("shipped/british.dic")).toStdString();
    WriteList(british, "colour\n");
    // Each shipped file is refused as a target, even the one that is not in use.
    for (const std::string& shipped : {defaultPath, british}) {
        messages.clear();
        saveAnswer = QString::fromStdString(shipped);
        QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Can't save dictionary\n"))) << messages[0].toStdString();
    }
    EXPECT_EQ(FileBytes(british), QByteArray("colour\n"));
    messages.clear();

    // A name outside the shipped folder is accepted.
    const std::string own = dir.filePath(QStringLiteral("own.dic")).toStdString();
    saveAnswer = QString::fromStdString(own);
    QTest::mouseClick(editor.m_btnSave, Qt::LeftButton);
    EXPECT_EQ(FileBytes(defaultPath), QByteArray("apple\n"));
    // The new file holds the shipped words plus the edit, while the shipped file stays as it was.
    EXPECT_EQ(FileBytes(own), QByteArray("apple\nemu\n"));
    EXPECT_EQ(dictionary.m_strFileName, own);
    EXPECT_EQ(editor.m_edtFileName->text(), saveAnswer);
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
    SettingValues values;
    // The store holds one value, the path of the user's own file, so that list is used from now
    // on.
    ASSERT_TRUE(store.ReadKey(values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].text, own);
}

TEST_F(DictionaryDialogsTest, AWordWithABareQIsNeitherAddedNorFound)
{
    // The list holds "queen" (as "qeen") and "quiz" (as "qiz"): a bare q must not reach them.
    dictionary.m_pendingAdditions.clear();
    // The pending additions are cleared first so that the reload does not carry them over.
    dictionary.LoadFromText("queen\nquiz\n");
    dictionary.SortBuckets();
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    CCheckWordDlg check(&dictionary);
    for (const char* word : {"qi", "qat", "iraq", "qeen", "qiz"}) {
        const QString typed = QString::fromLatin1(word);
        EXPECT_EQ(Run(editor.m_edtAdd, editor.m_btnAdd, typed, editor.m_lblResult),
                  QStringLiteral("THE WORD <%1> cannot be played with the Qu tile").arg(typed));
        // Return in the add box must refuse the word the same way the button does.
        editor.m_edtAdd->setFocus();
        QTest::keyClick(editor.m_edtAdd, Qt::Key_Return);
        EXPECT_EQ(editor.m_lblResult->text(), QStringLiteral("THE WORD <%1> cannot be played with the Qu tile").arg(typed));
        check.m_edtWord->setText(typed);
        // OnCheck is called directly, so no key or focus handling is involved.
        check.OnCheck();
        EXPECT_EQ(check.m_lblAnswer->text(), QStringLiteral("NOT FOUND")) << word;
    }
    EXPECT_TRUE(dictionary.m_pendingAdditions.empty());
    // Nothing was added, so Save stays disabled.
    EXPECT_FALSE(editor.m_btnSave->isEnabled());
    // A q followed by its u is accepted as usual.
    EXPECT_EQ(Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("quit"), editor.m_lblResult),
              QStringLiteral("THE WORD <quit> ADDED"));
    check.m_edtWord->setText(QStringLiteral("quiz"));
    check.OnCheck();
    EXPECT_EQ(check.m_lblAnswer->text(), QStringLiteral("FOUND"));
}

TEST_F(DictionaryDialogsTest, DoneDropsUnsavedChangesAndEnterNeverCloses)
{
    {
        CDictionaryDlg editor(&dictionary, Prompts(), &store);
        editor.show();
        Run(editor.m_edtAdd, editor.m_btnAdd, QStringLiteral("zebra"), editor.m_lblResult);
        QTest::mouseClick(editor.m_btnDone, Qt::LeftButton);
        EXPECT_FALSE(editor.isVisible());
        // Done closes the editor and drops the unsaved addition.
        EXPECT_TRUE(dictionary.m_pendingAdditions.empty());
    }
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    editor.m_edtSearch->setFocus();
    QTest::keyClicks(editor.m_edtSearch, QStringLiteral("Zebra"));
    // The search box lowers the case as it is typed.
    EXPECT_EQ(editor.m_edtSearch->text(), QStringLiteral("zebra"));
    QTest::keyClick(editor.m_edtSearch, Qt::Key_Return);
    EXPECT_EQ(editor.m_lblResult->text(), QStringLiteral("THE WORD <zebra> NOT FOUND"));
    EXPECT_TRUE(editor.isVisible());

    // Enter in the add box adds; the box keeps a q as typed (see AWordWithABareQIsNeitherAddedNorFound).
    editor.m_edtAdd->setFocus();
    QTest::keyClicks(editor.m_edtAdd, QStringLiteral("queen"));
    // Key_Enter is the keypad key; it adds just as Return does.
    QTest::keyClick(editor.m_edtAdd, Qt::Key_Enter);
    EXPECT_EQ(editor.m_edtAdd->text(), QStringLiteral("queen"));
    EXPECT_EQ(editor.m_lblResult->text(), QStringLiteral("THE WORD <queen> ALREADY EXIST"));

    // Elsewhere Enter does nothing.
    editor.m_btnSearch->setFocus();
    // The result is hidden first, so a search run by the key would show up as a visible label.
    editor.m_lblResult->hide();
    QTest::keyClick(editor.m_btnSearch, Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.m_lblResult->isVisible());
}

TEST_F(DictionaryDialogsTest, LeavingABoxSpellsOutTheQuTile)
{
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);
    editor.m_edtRemove->setFocus();
    // Eighteen presses are typed, but the box stops at kMaxTyped characters.
    QTest::keyClicks(editor.m_edtRemove, QStringLiteral("qqqqqqqqqqqqqqqqqq"));
    EXPECT_EQ(editor.m_edtRemove->text().size(), CWordEdit::kMaxTyped);
    editor.m_edtSearch->setFocus();
    // Longer than the typing limit: kept whole, and it may still shrink.
    EXPECT_EQ(editor.m_edtRemove->text(), QStringLiteral("qu").repeated(CWordEdit::kMaxTyped));
    editor.m_edtRemove->setFocus();
    editor.m_edtRemove->end(false);
    // One Backspace at the end shortens the text to 2 * kMaxTyped - 1.
    QTest::keyClick(editor.m_edtRemove, Qt::Key_Backspace);
    EXPECT_EQ(editor.m_edtRemove->text().size(), 2 * CWordEdit::kMaxTyped - 1);
}

TEST_F(DictionaryDialogsTest, ChoosingAnotherFile)
{
    const std::string other = dir.filePath(QStringLiteral("other.dic")).toStdString();
    WriteList(other, "ferret\n");
    CDictionaryDlg editor(&dictionary, Prompts(), &store);
    ShowActive(editor);

    // A null answer cancels the file dialog, and the list in use stays the same.
    fileAnswer = QString();
    QTest::mouseClick(editor.m_btnChooseFile, Qt::LeftButton);
    EXPECT_EQ(dictionary.m_strFileName, listPath) << "cancelled";

    fileAnswer = QString::fromStdString(other);
    QTest::mouseClick(editor.m_btnChooseFile, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(dictionary.Contains("ferret"));
    EXPECT_EQ(editor.m_edtFileName->text(), fileAnswer);
    SettingValues values;
    ASSERT_TRUE(store.ReadKey(values));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "DictionarySource");
    EXPECT_EQ(values[0].text, other);

    // A file that does not exist cannot be loaded; the dictionary falls back to the shipped
    // default, whose path and words then show in the editor.
    fileAnswer = dir.filePath(QStringLiteral("missing.dic"));
    QTest::mouseClick(editor.m_btnChooseFile, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Can't read dictionary\n%1: No such file or directory").arg(fileAnswer)});
    EXPECT_EQ(editor.m_edtFileName->text().toStdString(), defaultPath);
    EXPECT_TRUE(dictionary.Contains("apple"));
    ASSERT_TRUE(store.ReadKey(values));
    EXPECT_EQ(values[0].text, other) << "a failed load stores nothing";

    // With the store unwritable, the list is still loaded, but a second message says the setting
    // could not be saved.
    store.m_bWritable = false;
    fileAnswer = QString::fromStdString(other);
    QTest::mouseClick(editor.m_btnChooseFile, Qt::LeftButton);
    EXPECT_EQ(messages.last(), kCannotSave);
    EXPECT_TRUE(dictionary.Contains("ferret"));
}

TEST_F(DictionaryDialogsTest, CheckWordAnswersAndColours)
{
    CCheckWordDlg check(&dictionary);
    ShowActive(check);
    EXPECT_EQ(check.m_lblAnswer->text(), QString());
    // Before any check the answer is empty and shown in the kEmpty colour.
    EXPECT_EQ(check.m_lblAnswer->palette().color(QPalette::Window), CCheckWordDlg::kEmpty);

    struct Case { const char* typed; const char* answer; };
    // Case and the stored form are both accepted ("Queen" and "qeen" are found), while a bare "q",
    // a single letter and an empty box are not.
    for (const Case& c : {Case{"queen", "FOUND"}, Case{"Queen", "FOUND"}, Case{"qeen", "FOUND"}, Case{"q", "NOT FOUND"},
                          Case{"c", "NOT FOUND"}, Case{"ferret", "NOT FOUND"}, Case{"", "NOT FOUND"}}) {
        check.m_edtWord->clear();
        check.m_edtWord->setFocus();
        QTest::keyClicks(check.m_edtWord, QString::fromLatin1(c.typed));
        QTest::keyClick(check.m_edtWord, Qt::Key_Return);
        EXPECT_EQ(check.m_lblAnswer->text(), QString::fromLatin1(c.answer)) << c.typed;
        EXPECT_TRUE(check.isVisible());
    }
    EXPECT_EQ(check.m_lblAnswer->palette().color(QPalette::Window), CCheckWordDlg::kFound);
    // Typing after an answer clears it and resets the answer's colour.
    QTest::keyClicks(check.m_edtWord, QStringLiteral("s"));
    EXPECT_EQ(check.m_lblAnswer->text(), QString());
    EXPECT_EQ(check.m_lblAnswer->palette().color(QPalette::Window), CCheckWordDlg::kEmpty);

    // The check button checks too; pending editor changes play no part.
    dictionary.m_pendingAdditions.push_back("ferret");
    check.m_edtWord->setText(QStringLiteral("ferret"));
    QTest::mouseClick(check.m_btnCheck, Qt::LeftButton);
    EXPECT_EQ(check.m_lblAnswer->text(), QStringLiteral("NOT FOUND"));

    check.m_btnOK->setFocus();
    // Return on OK closes the dialog with Accepted.
    QTest::keyClick(check.m_btnOK, Qt::Key_Return);
    EXPECT_FALSE(check.isVisible());
    EXPECT_EQ(check.result(), QDialog::Accepted);
}

TEST_F(DictionaryDialogsTest, TheMainWindowOpensBothDialogs)
{
    ServiceRecorder recorder;
    DialogPrompts prompts = Prompts();
    CGridlarkDlg dialog(prompts, ProgramFolder() + "/dictionary.dat", recorder.Services());
    dialog.show();
    QCoreApplication::processEvents();
    // OnNextModal runs the lambda on the next dialog of that type once it opens; the editor adds a
    // word and is rejected, which drops the addition.
    auto editorSeen = OnNextModal<CDictionaryDlg>([](CDictionaryDlg& editor) {
        editor.m_edtAdd->setText(QStringLiteral("zzzyx"));
        editor.OnAdd();
        editor.reject();
    });
    dialog.Ui().m_actEditDictionary->trigger();
    EXPECT_TRUE(*editorSeen);
    // Rejecting the editor leaves no pending additions in the main window's dictionary.
    EXPECT_TRUE(dialog.Dictionary().m_pendingAdditions.empty());

    QString answer;
    auto checkSeen = OnNextModal<CCheckWordDlg>([&answer](CCheckWordDlg& check) {
        check.m_edtWord->setText(QStringLiteral("queen"));
        check.OnCheck();
        answer = check.m_lblAnswer->text();
        check.accept();
    });
    // The main window's check button opens the check dialog, whose lambda records the answer
    // before accepting.
    QTest::mouseClick(dialog.Ui().m_btnCheck, Qt::LeftButton);
    EXPECT_TRUE(*checkSeen);
    EXPECT_EQ(answer, QStringLiteral("FOUND"));
}

}  // namespace
