#include "editor/form1.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/application.h"
#include "platform/widgets/menus.h"
#include "tests/editor/documentfixture.h"
#include "tests/support/dialogscript.h"
#include "tests/support/fifo.h"
#include "tests/support/files.h"

#include <QFile>
#include <QTest>
#include <optional>

using namespace platform;

namespace {

// Turns the recorded dialogs into one list, so that a single QCOMPARE checks their number, order
// and wording. A message box is listed by its text, another dialog by its kind, as in {"Save
// changes to Untitled.rtf?", "save"}.
QStringList kinds(const DialogScript &script)
{
    QStringList result;
    for (const DialogRequest &request : script.shown())
        result << (request.kind == QLatin1String("message") ? request.text : request.kind);
    return result;
}

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void commandsByDocumentState_data();
    void commandsByDocumentState();
    void cancelInTheQuestionChangesNothing_data();
    void cancelInTheQuestionChangesNothing();
    void yesWithoutASaveStopsTheCommand_data();
    void yesWithoutASaveStopsTheCommand();
    void failedSaveStopsTheCommand_data();
    void failedSaveStopsTheCommand();
    void formatFollowsTheExtension_data();
    void formatFollowsTheExtension();
    void saveAsAsksBeforeOverwriting_data();
    void saveAsAsksBeforeOverwriting();
    void firstSaveAsksBeforeOverwriting_data();
    void firstSaveAsksBeforeOverwriting();
    void failedSaveAsKeepsTheChosenPath();
    void untitledIsTheCaptionNotThePath();
    void openDialogNameBoxAndFailedOpen();
    void clearAllLeavesTheNameAndClearsModified();

private:
    void openNamed(const QString &path);
    void typeText(const QString &text);
    void run(const QString &command);

    std::unique_ptr<DialogScript> dialogs; // one for the whole test: it answers every dialog
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> dir;
    QString named; // a.rtf in the folder, "Hello" on disk
};

void TestDocument::init()
{
    dir = std::make_unique<QTemporaryDir>();
    named = dir->filePath(QStringLiteral("a.rtf"));
    writeFile(named, "{\\rtf1\\ansi Hello\\par}");
    dialogs = std::make_unique<DialogScript>();
    form = makeUntitledWindow();
}

void TestDocument::cleanup()
{
    // The window goes first: the script must still exist for a dialog raised while the window goes
    // away, and the folder for a file it may still use. This also runs after a test that returned
    // early from a failed check.
    form.reset();
    dialogs.reset();
    dir.reset();
}

// Opens path through the Open dialog and leaves the script empty, so that later checks see the
// test's own dialogs alone. The document must be unmodified on entry: a save question would come
// first and take the answer meant for the file dialog. A failed QCOMPARE here returns from this
// helper, while the calling test runs on.
void TestDocument::openNamed(const QString &path)
{
    DialogScript &script = *dialogs;
    QCOMPARE(script.pending(), 0);
    script.answer([path](DialogRequest &request) { return chooseFile(request, path); });
    form->Open1Click(form.get());
    QCOMPARE(script.pending(), 0);
    script.clear();
}

// The keys go in at the caret, which is at the start after a file is opened: "x" typed into
// "Hello" makes "xHello".
void TestDocument::typeText(const QString &text)
{
    form->RichEdit1->setFocus();
    QTest::keyClicks(form->RichEdit1, text);
}

// Runs a command as its menu item does, errors shown as the application shows them.
void TestDocument::run(const QString &command)
{
    // New is New2, while New1 is the Clear All command. The name must be one of these keys, since
    // value() gives a null pointer for any other.
    const QHash<QString, TMenuItem *> items = {{"New", form->New2},   {"Open", form->Open1},
                                               {"Save", form->Save1}, {"Save As", form->SaveAs1},
                                               {"Exit", form->Exit1}, {"Clear All", form->New1}};
    items.value(command)->Click();
}

// Crosses three commands with four states: untitled or named, modified or not. Open and Exit ask
// when the text is modified. New asks for a named document even if it is not modified, and does
// nothing for an untitled, unmodified one.
void TestDocument::commandsByDocumentState_data()
{
    QTest::addColumn<bool>("isNamed");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question"); // answered No; empty when none is asked
    QTest::addColumn<bool>("becomesNew");  // untitled, empty and not modified afterwards
    QTest::addColumn<bool>("closed");

    // New and Open share these wordings. Exit puts a space before the question mark, so its rows
    // spell the question out.
    const QString untitledAsk = QStringLiteral("Save changes to Untitled.rtf?");
    const QString namedAsk = QStringLiteral("Save changes to a.rtf?");
    QTest::newRow("untitled, New") << false << false << "New"
                                   << "" << false << false;
    QTest::newRow("untitled modified, New")
        << false << true << "New" << untitledAsk << true << false;
    QTest::newRow("named, New") << true << false << "New" << namedAsk << true << false;
    QTest::newRow("named modified, New") << true << true << "New" << namedAsk << true << false;

    // In the Open rows the file dialog is cancelled, so the document must come through unchanged
    // even after No.
    QTest::newRow("untitled, Open") << false << false << "Open"
                                    << "" << false << false;
    QTest::newRow("untitled modified, Open")
        << false << true << "Open" << untitledAsk << false << false;
    QTest::newRow("named, Open") << true << false << "Open"
                                 << "" << false << false;
    QTest::newRow("named modified, Open") << true << true << "Open" << namedAsk << false << false;

    QTest::newRow("untitled, Exit") << false << false << "Exit"
                                    << "" << false << true;
    QTest::newRow("untitled modified, Exit") << false << true << "Exit"
                                             << "Save changes to Untitled.rtf ?" << false << true;
    QTest::newRow("named, Exit") << true << false << "Exit"
                                 << "" << false << true;
    QTest::newRow("named modified, Exit") << true << true << "Exit"
                                          << "Save changes to a.rtf ?" << false << true;
}

// Expects either an empty untitled document or exactly the state recorded before the command. For
// "untitled modified, Open" the script holds No and then Rejected, the dialogs must be the
// question and "open", and the text is still "x" and modified.
void TestDocument::commandsByDocumentState()
{
    QFETCH(bool, isNamed);
    QFETCH(bool, modified);
    QFETCH(QString, command);
    QFETCH(QString, question);
    QFETCH(bool, becomesNew);
    QFETCH(bool, closed);

    if (isNamed)
        openNamed(named);
    if (modified)
        typeText(QStringLiteral("x"));
    const QString caption = form->windowTitle();
    const QString path = form->SaveDialog1->FileName();
    const QString text = form->RichEdit1->toPlainText();

    DialogScript &script = *dialogs;
    QStringList expected;
    // Answers are handed out in the order they are queued, so the one for the question has to
    // precede the one for the open dialog.
    if (!question.isEmpty()) {
        script.answer(mrNo);
        expected << question;
    }
    if (command == QLatin1String("Open")) {
        script.answer(QDialog::Rejected);
        expected << QStringLiteral("open");
    }
    run(command);

    QCOMPARE(kinds(script), expected);
    QCOMPARE(form->isVisible(), !closed);
    if (!question.isEmpty()) {
        QCOMPARE(script.shown().first().caption, QStringLiteral("Confirm"));
        QCOMPARE(script.shown().first().buttons, (QStringList{"&Yes", "&No", "Cancel"}));
    }
    // After New the save path is the bare name with no folder, and the application's title follows
    // the window's.
    if (becomesNew) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.rtf - Mivra"));
        QCOMPARE(applicationTitle(), QStringLiteral("Untitled.rtf - Mivra"));
        QCOMPARE(form->SaveDialog1->FileName(), QStringLiteral("Untitled.rtf"));
        QCOMPARE(form->RichEdit1->toPlainText(), QString());
        QVERIFY(!form->RichEdit1->Modified());
    } else {
        // Answering No does not clear the modified flag, not even when Exit has hidden the window.
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(applicationTitle(), caption);
        QCOMPARE(form->SaveDialog1->FileName(), path);
        QCOMPARE(form->RichEdit1->toPlainText(), text);
        QCOMPARE(form->RichEdit1->Modified(), modified);
    }
    QCOMPARE(readFile(named), QByteArray("{\\rtf1\\ansi Hello\\par}"));
}

void TestDocument::cancelInTheQuestionChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "New";
    QTest::newRow("Open") << "Open";
    QTest::newRow("Exit") << "Exit";
}

// Uses a named and modified document, the state in which New, Open and Exit all ask. One recorded
// dialog means that Open stopped before its file dialog.
void TestDocument::cancelInTheQuestionChangesNothing()
{
    QFETCH(QString, command);
    openNamed(named);
    typeText(QStringLiteral("x"));

    DialogScript &script = *dialogs;
    script.answer(mrCancel);
    run(command);

    QCOMPARE(script.shown().size(), 1);
    QVERIFY(form->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(form->SaveDialog1->FileName(), named);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("xHello"));
    QVERIFY(form->RichEdit1->Modified());
}

void TestDocument::yesWithoutASaveStopsTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("save"); // how the first save of the untitled document ends
    for (const char *name : {"New", "Open", "Exit"}) {
        const QString command = QString::fromLatin1(name);
        const QString question = command == QLatin1String("Exit")
                                     ? QStringLiteral("Save changes to Untitled.rtf ?")
                                     : QStringLiteral("Save changes to Untitled.rtf?");
        for (const char *save : {"dialog cancelled", "overwrite refused", "write failed"})
            QTest::addRow("%s, %s", qPrintable(command), save) << command << question << save;
    }
}

// Yes to the question and then no file written, whatever the reason: the command stops as if
// Cancel had been answered, and the typed text stays.
void TestDocument::yesWithoutASaveStopsTheCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, question);
    QFETCH(QString, save);
    typeText(QStringLiteral("kept"));
    QTemporaryDir lockedDir;
    QString chosen = named;
    std::optional<LockedFolder> locked;
    if (save == QLatin1String("write failed")) {
        chosen = lockedDir.filePath(QStringLiteral("new.rtf"));
        locked.emplace(lockedDir.path(), chosen);
        if (!locked->holds())
            QSKIP("this file system lets the test's user write a read-only folder");
    }

    DialogScript &script = *dialogs;
    QStringList expected{question, QStringLiteral("save")};
    script.answer(mrYes);
    if (save == QLatin1String("dialog cancelled")) {
        script.answer(QDialog::Rejected);
    } else {
        script.answer([chosen](DialogRequest &request) { return chooseFile(request, chosen); });
        if (save == QLatin1String("overwrite refused")) {
            script.answer(mrNo);
            expected << "Overwrite " + chosen + " ?";
        } else {
            script.answer(mrOk);
            expected << "Cannot create file " + chosen + ".";
        }
    }
    run(command);

    QCOMPARE(kinds(script), expected);
    QCOMPARE(script.pending(), 0);
    QVERIFY(form->isVisible());
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("kept"));
    QVERIFY(form->RichEdit1->Modified());
    QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.rtf - Mivra"));
    QCOMPARE(readFile(named), QByteArray("{\\rtf1\\ansi Hello\\par}"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"a.rtf"});
}

void TestDocument::failedSaveStopsTheCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    QTest::newRow("New") << "New"
                         << "Save changes to a.rtf?";
    QTest::newRow("Open") << "Open"
                          << "Save changes to a.rtf?";
    QTest::newRow("Exit") << "Exit"
                          << "Save changes to a.rtf ?";
}

// Saves a named document into a folder that refuses writing. The path is known, so Yes leads
// straight to the save with no file dialog, and the second dialog is the error box that mrOk
// answers.
void TestDocument::failedSaveStopsTheCommand()
{
    QFETCH(QString, command);
    QFETCH(QString, question);
    openNamed(named);
    typeText(QStringLiteral("x"));
    // Locked after the file has been opened and held for the rest of the function; as a local it
    // is destroyed before cleanup() removes the folder.
    LockedFolder locked(dir->path(), named);
    if (!locked.holds())
        QSKIP("this file system lets the test's user write a read-only folder");

    DialogScript &script = *dialogs;
    script.answer(mrYes);
    script.answer(mrOk);
    run(command);

    // The question, then the failure: no open dialog, no emptying, no closing.
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown()[0].text, question);
    QCOMPARE(script.shown()[1].icon, QStringLiteral("error"));
    QVERIFY(form->isVisible());
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("xHello"));
    QVERIFY(form->RichEdit1->Modified());
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(readFile(named), QByteArray("{\\rtf1\\ansi Hello\\par}"));
}

// The extension txt in any of these letter cases means plain text, and the other rows give RTF. A
// name without an extension gets .rtf added, so "b" is saved as "b.rtf", while "b.doc" keeps its
// name though it holds RTF.
void TestDocument::formatFollowsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("plain");
    QTest::newRow("txt") << "b.txt"
                         << "b.txt" << true;
    QTest::newRow("TXT") << "b.TXT"
                         << "b.TXT" << true;
    QTest::newRow("TxT") << "b.TxT"
                         << "b.TxT" << true;
    QTest::newRow("no extension") << "b"
                                  << "b.rtf" << false;
    QTest::newRow("RTF") << "b.RTF"
                         << "b.RTF" << false;
    QTest::newRow("other extension") << "b.doc"
                                     << "b.doc" << false;
}

void TestDocument::formatFollowsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, plain);
    typeText(QStringLiteral("Bold words"));
    // Bold gives the text some formatting to lose, which the reading back at the end relies on.
    form->RichEdit1->SelectAll();
    form->RichEdit1->SelAttributes()->setStyle(fsBold);
    const QString path = dir->filePath(saved);

    DialogScript &script = *dialogs;
    script.answer(
        [&](DialogRequest &request) { return chooseFile(request, dir->filePath(typed)); });
    run(QStringLiteral("Save"));

    QCOMPARE(kinds(script), QStringList{"save"});
    QCOMPARE(script.last().caption, QStringLiteral("Save as..."));
    QCOMPARE(form->SaveDialog1->FileName(), path);
    QCOMPARE(form->windowTitle(), saved + QStringLiteral(" - Mivra"));
    QVERIFY(!form->RichEdit1->Modified());
    const QByteArray bytes = readFile(path);
    // One comparison covers both outcomes: the RTF signature must be there when plain is false and
    // absent when it is true.
    QCOMPARE(bytes.startsWith("{\\rtf"), !plain);
    if (!plain)
        return;
    // Compared in full, so that an added line end or byte order mark would fail too.
    QCOMPARE(bytes, QByteArray("Bold words"));

    // Read back, the text has lost its formatting.
    openNamed(path);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Bold words"));
    form->RichEdit1->SelectAll();
    QCOMPARE(form->RichEdit1->SelAttributes()->Style(), TFontStyles(0));
}

// The "own file" rows choose a.rtf, the document's current file, which is asked about like any
// other existing file.
void TestDocument::saveAsAsksBeforeOverwriting_data()
{
    QTest::addColumn<bool>("isNamed");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << true << "b.rtf" << int(mrYes);
    QTest::newRow("No") << true << "b.rtf" << int(mrNo);
    QTest::newRow("Cancel") << true << "b.rtf" << int(mrCancel);
    QTest::newRow("own file, Yes") << true << "a.rtf" << int(mrYes);
    QTest::newRow("own file, No") << true << "a.rtf" << int(mrNo);
    QTest::newRow("untitled, No") << false << "b.rtf" << int(mrNo);
}

// Yes makes the chosen file the document's file. No and Cancel must leave the path, the caption,
// the modified flag and the chosen file as they were before the dialog, and the Save that follows
// confirms it.
void TestDocument::saveAsAsksBeforeOverwriting()
{
    QFETCH(bool, isNamed);
    QFETCH(QString, target);
    QFETCH(int, answer);
    const QString other = dir->filePath(QStringLiteral("b.rtf"));
    writeFile(other, "old");
    if (isNamed)
        openNamed(named);
    typeText(QStringLiteral("x"));
    const QString caption = form->windowTitle();
    const QString path = form->SaveDialog1->FileName();
    const QString chosen = dir->filePath(target);
    const QByteArray before = readFile(chosen);

    DialogScript &script = *dialogs;
    // QVERIFY contains a return without a value, which a lambda returning the result of
    // chooseFile() cannot have, so qVerify() is called directly. A mismatch is recorded as a
    // failure, and the lambda still goes on to give its answer.
    script.answer([&](DialogRequest &request) {
        // The dialog opens on the document's path.
        if (isNamed)
            QTest::qVerify(nameBox(request) == QLatin1String("a.rtf"), "name box", "", __FILE__,
                           __LINE__);
        return chooseFile(request, chosen);
    });
    script.answer(answer);
    run(QStringLiteral("Save As"));

    QCOMPARE(kinds(script), (QStringList{"save", "Overwrite " + chosen + " ?"}));
    QCOMPARE(script.last().caption, QStringLiteral("Confirm"));
    QCOMPARE(script.last().buttons, (QStringList{"&Yes", "&No", "Cancel"}));
    if (answer == mrYes) {
        // a.rtf starts with the RTF signature before the save too, so for "own file, Yes" the
        // second check is the one that proves the rewrite.
        QVERIFY(readFile(chosen).startsWith("{\\rtf"));
        QVERIFY(readFile(chosen) != before);
        QCOMPARE(form->windowTitle(), target + QStringLiteral(" - Mivra"));
        QCOMPARE(form->SaveDialog1->FileName(), chosen);
        QVERIFY(!form->RichEdit1->Modified());
        return;
    }
    QCOMPARE(readFile(chosen), before);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->SaveDialog1->FileName(), path);
    QVERIFY(form->RichEdit1->Modified());

    // The next Save goes where the document was, or asks again for an untitled one.
    script.clear();
    // Queued in both states but used by the untitled document alone. For a named one it must be
    // left over, with pending() at 1, which shows that Save wrote to a.rtf without asking.
    script.answer(QDialog::Rejected);
    run(QStringLiteral("Save"));
    if (isNamed) {
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(script.pending(), 1);
        QVERIFY(readFile(named).contains("xHello"));
    } else {
        QCOMPARE(kinds(script), QStringList{"save"});
    }
    QCOMPARE(readFile(other), QByteArray("old"));
}

void TestDocument::firstSaveAsksBeforeOverwriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(mrYes);
    QTest::newRow("No") << int(mrNo);
    QTest::newRow("Cancel") << int(mrCancel);
}

// The first Save of an untitled document asks as Save As does; only Yes replaces the file.
void TestDocument::firstSaveAsksBeforeOverwriting()
{
    QFETCH(int, answer);
    typeText(QStringLiteral("new text"));
    DialogScript &script = *dialogs;
    script.answer([&](DialogRequest &request) { return chooseFile(request, named); });
    script.answer(answer);
    run(QStringLiteral("Save"));

    QCOMPARE(kinds(script), (QStringList{"save", "Overwrite " + named + " ?"}));
    QCOMPARE(script.last().buttons, (QStringList{"&Yes", "&No", "Cancel"}));
    if (answer == mrYes) {
        QVERIFY(readFile(named).contains("new text"));
        QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
        QVERIFY(!form->RichEdit1->Modified());
        return;
    }
    QCOMPARE(readFile(named), QByteArray("{\\rtf1\\ansi Hello\\par}"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.rtf - Mivra"));
    QCOMPARE(form->SaveDialog1->FileName(), QStringLiteral("Untitled.rtf"));
    QVERIFY(form->RichEdit1->Modified());
}

void TestDocument::failedSaveAsKeepsTheChosenPath()
{
    openNamed(named);
    typeText(QStringLiteral("x"));
    // A second folder is locked, so a.rtf itself remains writable and its unchanged content shows
    // that the save did not fall back to it. Locals are destroyed in reverse order, so the lock
    // goes before its folder.
    QTemporaryDir lockedDir;
    const QString chosen = lockedDir.filePath(QStringLiteral("new.rtf"));
    LockedFolder locked(lockedDir.path(), chosen);
    if (!locked.holds())
        QSKIP("this file system lets the test's user write a read-only folder");

    DialogScript &script = *dialogs;
    script.answer([&](DialogRequest &request) { return chooseFile(request, chosen); });
    script.answer(mrOk);
    run(QStringLiteral("Save As"));

    // No overwrite question for a new file; the failure shows, the caption stays, and the
    // document's path is the chosen one, so the next Save tries there again.
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.last().icon, QStringLiteral("error"));
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(form->SaveDialog1->FileName(), chosen);
    QVERIFY(form->RichEdit1->Modified());
    QCOMPARE(readFile(named), QByteArray("{\\rtf1\\ansi Hello\\par}"));
}

void TestDocument::untitledIsTheCaptionNotThePath()
{
    const QString untitled = dir->filePath(QStringLiteral("Untitled.rtf"));
    writeFile(untitled, "{\\rtf1\\ansi Kept\\par}");
    openNamed(untitled);
    QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.rtf - Mivra"));

    // Unchanged, it counts as untitled: New does nothing at all.
    DialogScript &script = *dialogs;
    run(QStringLiteral("New"));
    QVERIFY(script.shown().isEmpty());
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Kept"));

    // Save asks for a name, offering the file's own path, and asks before replacing it.
    script.answer([&](DialogRequest &request) {
        QTest::qCompare(nameBox(request), QStringLiteral("Untitled.rtf"), "name box", "", __FILE__,
                        __LINE__);
        return chooseFile(request, untitled);
    });
    script.answer(mrYes);
    run(QStringLiteral("Save"));
    QCOMPARE(kinds(script), (QStringList{"save", "Overwrite " + untitled + " ?"}));
    QCOMPARE(form->SaveDialog1->FileName(), untitled);

    // Saved under that name it is still untitled: the next Save asks again.
    script.clear();
    script.answer(QDialog::Rejected);
    run(QStringLiteral("Save"));
    QCOMPARE(kinds(script), QStringList{"save"});

    // A name that differs in letter case only is a named document.
    const QString lower = dir->filePath(QStringLiteral("untitled.RTF"));
    writeFile(lower, "{\\rtf1\\ansi Named\\par}");
    openNamed(lower);
    QCOMPARE(form->windowTitle(), QStringLiteral("untitled.RTF - Mivra"));
    script.clear();
    script.answer(mrCancel);
    run(QStringLiteral("New"));
    QCOMPARE(kinds(script), QStringList{"Save changes to untitled.RTF?"});
}

void TestDocument::openDialogNameBoxAndFailedOpen()
{
    DialogScript &script = *dialogs;
    QString shownName;
    QString shownFilter;
    const auto open = [&](const QString &path, bool fails = false) {
        script.answer([&shownName, &shownFilter, path](DialogRequest &request) {
            shownName = nameBox(request);
            shownFilter = static_cast<QFileDialog *>(request.dialog)->selectedNameFilter();
            return chooseFile(request, path);
        });
        if (fails)
            script.answer(mrOk); // the error box
        run(QStringLiteral("Open"));
    };

    open(named);
    QCOMPARE(shownName, QStringLiteral("*.txt;*.rtf"));
    QCOMPARE(script.last().caption, QStringLiteral("Open... "));
    QCOMPARE(shownFilter, QStringLiteral("Supported formats (*.txt *.rtf)"));
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Hello"));

    // A file that cannot be read leaves the document as it was.
    const QString missing = dir->filePath(QStringLiteral("gone.rtf"));
    open(missing, true);
    QCOMPARE(shownName, QString());
    QCOMPARE(script.last().text, "Cannot open file " + missing + ".");
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(applicationTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(form->SaveDialog1->FileName(), named);
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Hello"));

    // The next Open offers the failed name again.
    open(named);
    QCOMPARE(shownName, QStringLiteral("gone.rtf"));
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));

    // A named pipe is refused before it is opened: nothing waits for a writer.
    const QString pipe = dir->filePath(QStringLiteral("pipe.rtf"));
    Fifo fifo(pipe);
    QVERIFY(fifo.made());
    open(pipe, true);
    QVERIFY(!fifo.rescued());
    QCOMPARE(script.last().text, "Cannot open file " + pipe + ".");
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(form->RichEdit1->toPlainText(), QStringLiteral("Hello"));
}

void TestDocument::clearAllLeavesTheNameAndClearsModified()
{
    // Untitled: afterwards New does nothing.
    typeText(QStringLiteral("x"));
    DialogScript &script = *dialogs;
    run(QStringLiteral("Clear All"));
    QCOMPARE(form->RichEdit1->toPlainText(), QString());
    QVERIFY(!form->RichEdit1->Modified());
    run(QStringLiteral("New"));
    // The empty list covers both commands: Clear All asks nothing either.
    QVERIFY(script.shown().isEmpty());

    // Named and changed: Open and Exit ask nothing, New still asks; the file keeps its text.
    openNamed(named);
    typeText(QStringLiteral("x"));
    run(QStringLiteral("Clear All"));
    QCOMPARE(form->windowTitle(), QStringLiteral("a.rtf - Mivra"));
    QCOMPARE(form->SaveDialog1->FileName(), named);
    QVERIFY(!form->RichEdit1->Modified());
    script.answer(QDialog::Rejected);
    run(QStringLiteral("Open"));
    QCOMPARE(kinds(script), QStringList{"open"});
    script.clear();
    // Cancel keeps the document as it is for Exit below, which gets no answer queued because no
    // dialog may appear.
    script.answer(mrCancel);
    run(QStringLiteral("New"));
    QCOMPARE(kinds(script), QStringList{"Save changes to a.rtf?"});
    script.clear();
    run(QStringLiteral("Exit"));
    QVERIFY(script.shown().isEmpty());
    QVERIFY(!form->isVisible());
    QCOMPARE(readFile(named), QByteArray("{\\rtf1\\ansi Hello\\par}"));
}

// Builds main() with a QApplication, which widgets need. The .moc include has to follow, because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDocument)
#include "tst_document.moc"
