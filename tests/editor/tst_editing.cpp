#include "editor/form1.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"
#include "tests/editor/documentfixture.h"
#include "tests/support/dialogscript.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using namespace platform;

// Stands for the desktop: records every address it is asked to open.
class Desktop : public QObject
{
    Q_OBJECT

public:
    // QDesktopServices calls the slot by its name, "open", for an address with one of these
    // schemes, so the class needs Q_OBJECT and the slot must take a QUrl. An address with a scheme
    // not listed would go to the real desktop.
    Desktop()
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Handlers are registered for the whole process, so the same list is given back here and no
    // later address is sent to this object.
    ~Desktop() override
    {
        for (const char *scheme : {"http", "https", "mailto", "ftp", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

class TestEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { form.reset(); }

    void cutCopyPasteActOnTheFocusedEditorOnly_data();
    void cutCopyPasteActOnTheFocusedEditorOnly();
    void selectAllLeavesTheFocus();
    void undoStateFollowsChangeNotifications();
    void undoAfterSaveMarksModified();
    void clickOnLinkOpensIt_data();
    void clickOnLinkOpensIt();

private:
    QPoint pointAt(int position) const;

    std::unique_ptr<TForm1> form;
};

void TestEditing::init()
{
    form = makeUntitledWindow();
    form->activateWindow();
    // Focus can be checked in an active window only: QApplication::focusWidget() is null while no
    // window of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->RichEdit1->setFocus();
}

// Turns a character position into a point in viewport coordinates. cursorRect() gives the caret's
// place before the character, and the 3 pixels move the point off that border, so position 10 aims
// at character 10 and not between 9 and 10.
QPoint TestEditing::pointAt(int position) const
{
    QTextCursor cursor(form->RichEdit1->document());
    cursor.setPosition(position);
    return form->RichEdit1->cursorRect(cursor).center() + QPoint(3, 0);
}

void TestEditing::cutCopyPasteActOnTheFocusedEditorOnly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("selected"); // characters selected from the start of "Hello world"
    QTest::addColumn<bool>("clipboardText");
    QTest::addColumn<QString>("text");      // the editor's text afterwards
    QTest::addColumn<QString>("clipboard"); // the clipboard's text afterwards

    // With the editor focused, "Hello" is cut, copied or replaced: pasting "clip" over it gives
    // "clip world". With no selection the clipboard keeps "clip", and a picture offers no text to
    // paste.
    QTest::newRow("cut") << "Cut"
                         << "editor" << 5 << true << " world"
                         << "Hello";
    QTest::newRow("copy") << "Copy"
                          << "editor" << 5 << true << "Hello world"
                          << "Hello";
    QTest::newRow("paste") << "Paste"
                           << "editor" << 5 << true << "clip world"
                           << "clip";
    QTest::newRow("cut, nothing selected") << "Cut"
                                           << "editor" << 0 << true << "Hello world"
                                           << "clip";
    QTest::newRow("copy, nothing selected") << "Copy"
                                            << "editor" << 0 << true << "Hello world"
                                            << "clip";
    QTest::newRow("paste, a picture on the clipboard") << "Paste"
                                                       << "editor" << 5 << false << "Hello world"
                                                       << "";
    // The editor keeps "Hello" selected while a combo box has the focus, so a command that ignored
    // the focus would change the text or the clipboard.
    for (const char *box : {"font name", "font size"}) {
        const QByteArray name(box);
        QTest::newRow(QByteArray(name + ", cut").constData())
            << "Cut" << box << 5 << true << "Hello world"
            << "clip";
        QTest::newRow(QByteArray(name + ", copy").constData())
            << "Copy" << box << 5 << true << "Hello world"
            << "clip";
        QTest::newRow(QByteArray(name + ", paste").constData())
            << "Paste" << box << 5 << true << "Hello world"
            << "clip";
    }
}

void TestEditing::cutCopyPasteActOnTheFocusedEditorOnly()
{
    QFETCH(QString, command);
    QFETCH(QString, focus);
    QFETCH(int, selected);
    QFETCH(bool, clipboardText);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    form->RichEdit1->setPlainText(QStringLiteral("Hello world"));
    form->RichEdit1->setSelStart(0);
    form->RichEdit1->setSelLength(selected);
    form->FlatComboBox1->setEditText(QStringLiteral("Serif"));
    form->FlatComboBox2->setEditText(QStringLiteral("12"));
    if (clipboardText) {
        QApplication::clipboard()->setText(QStringLiteral("clip"));
    } else {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QApplication::clipboard()->setImage(picture);
    }
    TFlatComboBox *box = focus == QLatin1String("font name")   ? form->FlatComboBox1
                         : focus == QLatin1String("font size") ? form->FlatComboBox2
                                                               : nullptr;
    if (box) {
        // The focus moves after the editor is set up, because selection changes there write the
        // boxes. Selecting the box's text gives cut and copy something they could take.
        box->setFocus();
        box->lineEdit()->selectAll();
    }

    // The menu item, its context-menu twin and the toolbar button run the same handler.
    const QHash<QString, TMenuItem *> items = {
        {"Cut", form->Cut1}, {"Copy", form->Copy2}, {"Paste", form->Paste1}};
    if (box)
        (command == QLatin1String("Cut")    ? form->ToolButton7
         : command == QLatin1String("Copy") ? form->ToolButton8
                                            : form->ToolButton9)
            ->click();
    else
        items.value(command)->Click();

    QCOMPARE(form->RichEdit1->toPlainText(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
    // The editor's own selection changes write the boxes; a focused box is left alone.
    if (box) {
        QCOMPARE(form->FlatComboBox1->currentText(), QStringLiteral("Serif"));
        QCOMPARE(form->FlatComboBox2->currentText(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), box);
    }
}

void TestEditing::selectAllLeavesTheFocus()
{
    form->RichEdit1->setPlainText(QStringLiteral("all of it"));
    form->FlatComboBox2->setFocus();
    form->SelectAll1->Click();
    QCOMPARE(form->RichEdit1->SelStart(), 0);
    QCOMPARE(form->RichEdit1->SelLength(), 9);
    QCOMPARE(QApplication::focusWidget(), form->FlatComboBox2);
}

void TestEditing::undoStateFollowsChangeNotifications()
{
    // Enabled by the design, before anything could be undone.
    QVERIFY(form->ToolButton10->isEnabled());
    QVERIFY(form->Undo1->isEnabled());

    // The three keys form one undo step, which is why a single click on undo empties the text.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("abc"));
    QVERIFY(form->RichEdit1->Modified());
    QVERIFY(form->ToolButton10->isEnabled());
    QVERIFY(form->Undo1->isEnabled());

    // Undoing the only change leaves nothing to undo: both follow.
    form->RichEdit1->setModified(false);
    form->ToolButton10->click();
    QCOMPARE(form->RichEdit1->toPlainText(), QString());
    QVERIFY(form->RichEdit1->Modified());
    QVERIFY(!form->ToolButton10->isEnabled());
    QVERIFY(!form->Undo1->isEnabled());
}

void TestEditing::undoAfterSaveMarksModified()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.rtf"));
    QTest::keyClicks(form->RichEdit1, QStringLiteral("abc"));
    {
        DialogScript script;
        script.answer([&](DialogRequest &request) { return chooseFile(request, path); });
        form->Save1->Click();
    }
    // Saving clears the flag but keeps the undo history. Undo then takes the text to a state that
    // differs from the file, so it counts as modified again.
    QVERIFY(!form->RichEdit1->Modified());
    QVERIFY(form->ToolButton10->isEnabled());
    QVERIFY(form->Undo1->isEnabled());

    form->Undo1->Click();
    QCOMPARE(form->RichEdit1->toPlainText(), QString());
    QVERIFY(form->RichEdit1->Modified());
}

void TestEditing::clickOnLinkOpensIt_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("press");   // where the button goes down
    QTest::addColumn<int>("release"); // and where it comes up
    QTest::addColumn<QList<QUrl>>("opened");

    // "see http://example.com/a or www.example.org now"
    //  0   4                    25  29              45
    const QList<QUrl> first{QUrl(QStringLiteral("http://example.com/a"))};
    QTest::newRow("left") << int(Qt::LeftButton) << 10 << 10 << first;
    QTest::newRow("right") << int(Qt::RightButton) << 10 << 12 << first;
    QTest::newRow("www address") << int(Qt::LeftButton) << 33 << 33
                                 << QList<QUrl>{QUrl(QStringLiteral("http://www.example.org"))};
    QTest::newRow("released on another link") << int(Qt::LeftButton) << 10 << 33 << QList<QUrl>{};
    QTest::newRow("released outside") << int(Qt::LeftButton) << 10 << 1 << QList<QUrl>{};
    QTest::newRow("no link") << int(Qt::LeftButton) << 1 << 1 << QList<QUrl>{};
}

void TestEditing::clickOnLinkOpensIt()
{
    QFETCH(int, button);
    QFETCH(int, press);
    QFETCH(int, release);
    QFETCH(QList<QUrl>, opened);
    // Made anew for each row, so its list starts empty and holds the addresses this click opened;
    // one opened twice would fail the comparison.
    Desktop desktop;
    form->RichEdit1->setPlainText(
        QStringLiteral("see http://example.com/a or www.example.org now"));

    // A text edit receives its mouse events in the viewport, and pointAt() gives coordinates
    // relative to it.
    QWidget *viewport = form->RichEdit1->viewport();
    QTest::mousePress(viewport, Qt::MouseButton(button), {}, pointAt(press));
    QTest::mouseMove(viewport, pointAt(release));
    QTest::mouseRelease(viewport, Qt::MouseButton(button), {}, pointAt(release));

    QCOMPARE(desktop.opened, opened);
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
