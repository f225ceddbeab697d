#include "platform/dialogs/filedialogs.h"
#include "tests/support/dialogscript.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

QString nameBox(QDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
}

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filtersBecomeQtNameFilters_data();
    void filtersBecomeQtNameFilters();
    void openDialogShowsItsProperties();
    void saveDialogAddsDefaultExtension_data();
    void saveDialogAddsDefaultExtension();
    void cancelKeepsFileName();
    void chosenFilterBecomesFilterIndex();
};

void TestFileDialogs::filtersBecomeQtNameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");

    QTest::newRow("one") << "Rich Text Files|*.rtf" << QStringList{"Rich Text Files (*.rtf)"};
    QTest::newRow("several patterns")
        << "Text Files|*.txt|Supported formats|*.txt;*.rtf"
        << QStringList{"Text Files (*.txt)", "Supported formats (*.txt *.rtf)"};
    QTest::newRow("all files match names without a dot")
        << "All Files|*.*" << QStringList{"All Files (*)"};
    QTest::newRow("dangling name ignored")
        << "Text Files|*.txt|Other" << QStringList{"Text Files (*.txt)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestFileDialogs::filtersBecomeQtNameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(TFileDialog::qtNameFilters(filter), qt);
}

void TestFileDialogs::openDialogShowsItsProperties()
{
    QTemporaryDir dir;
    TOpenDialog open;
    open.setTitle(QStringLiteral("Open... "));
    open.setInitialDir(dir.path());
    open.setFilter(QStringLiteral("Text Files|*.txt|RichText Files|*.rtf|All Files|*.*|"
                                  "Supported formats|*.txt;*.rtf"));
    open.setFilterIndex(4);
    open.setFileName(QStringLiteral("*.txt;*.rtf"));
    open.setOptions(ofHideReadOnly | ofFileMustExist | ofShareAware);
    open.HistoryList() << dir.path();

    DialogScript script;
    script.answer([&](DialogRequest &request) {
        [&] {
            auto *dialog = static_cast<QFileDialog *>(request.dialog);
            QCOMPARE(request.kind, QStringLiteral("open"));
            QCOMPARE(request.caption, QStringLiteral("Open... "));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Open... "));
            QCOMPARE(dialog->selectedNameFilter(),
                     QStringLiteral("Supported formats (*.txt *.rtf)"));
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(QDir(dialog->directory()), QDir(dir.path()));
            QCOMPARE(nameBox(dialog), QStringLiteral("*.txt;*.rtf"));
            QCOMPARE(dialog->history(), QStringList{dir.path()});
            QVERIFY(dialog->defaultSuffix().isEmpty());
        }();
        return int(QDialog::Rejected);
    });
    QVERIFY(!open.Execute());
    QCOMPARE(script.pending(), 0);
}

void TestFileDialogs::saveDialogAddsDefaultExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");

    QTest::newRow("no extension") << "letter"
                                  << "letter.rtf";
    QTest::newRow("rtf") << "letter.rtf"
                         << "letter.rtf";
    QTest::newRow("txt in capitals") << "letter.TXT"
                                     << "letter.TXT";
    QTest::newRow("other extension") << "letter.doc"
                                     << "letter.doc";
}

void TestFileDialogs::saveDialogAddsDefaultExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    TSaveDialog save;
    save.setTitle(QStringLiteral("Save as..."));
    save.setInitialDir(dir.path());
    save.setFilter(QStringLiteral("Rich Text Files|*.rtf"));
    save.setDefaultExt(QStringLiteral("rtf"));

    DialogScript script;
    script.answer([&](DialogRequest &request) {
        [&] {
            auto *dialog = static_cast<QFileDialog *>(request.dialog);
            QCOMPARE(request.kind, QStringLiteral("save"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        }();
        return chooseFile(request, typed);
    });
    QVERIFY(save.Execute());
    QCOMPARE(save.FileName(), dir.filePath(saved));
}

void TestFileDialogs::cancelKeepsFileName()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.rtf"));
    TSaveDialog save;
    save.setFileName(path);

    DialogScript script;
    script.answer([&](DialogRequest &request) {
        [&] {
            // The dialog opens in the file's folder with its name in the name box.
            auto *dialog = static_cast<QFileDialog *>(request.dialog);
            QCOMPARE(QDir(dialog->directory()), QDir(dir.path()));
            QCOMPARE(nameBox(dialog), QStringLiteral("kept.rtf"));
            dialog->selectFile(QStringLiteral("other.rtf"));
        }();
        return int(QDialog::Rejected);
    });
    QVERIFY(!save.Execute());
    QCOMPARE(save.FileName(), path);
}

void TestFileDialogs::chosenFilterBecomesFilterIndex()
{
    QTemporaryDir dir;
    TOpenDialog open;
    open.setInitialDir(dir.path());
    open.setFilter(QStringLiteral("Text Files|*.txt|RichText Files|*.rtf"));

    DialogScript script;
    script.answer([&](DialogRequest &request) {
        [&] {
            auto *dialog = static_cast<QFileDialog *>(request.dialog);
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Text Files (*.txt)"));
            dialog->selectNameFilter(QStringLiteral("RichText Files (*.rtf)"));
        }();
        return chooseFile(request, QStringLiteral("a.rtf"));
    });
    QVERIFY(open.Execute());
    QCOMPARE(open.FilterIndex(), 2);
    QCOMPARE(open.FileName(), dir.filePath(QStringLiteral("a.rtf")));
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
