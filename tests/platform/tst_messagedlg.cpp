/*
 * Checks what MessageDlg shows and what it returns. Two of the tests prepare an answer in a
 * DialogScript, call MessageDlg and read from script.last() what was asked: buttons, caption, icon
 * and text. The remaining test installs no script, lets a QMessageBox open and presses a key in
 * it. The tables in the _data functions feed the tests of the same name, with enum values passed
 * as plain integers.
 */
#include "platform/application.h"
#include "platform/messagedlg.h"
#include "tests/support/dialogscript.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace platform;

class TestMessageDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonSets_data();
    void buttonSets();
    void typesGiveCaptionAndIcon_data();
    void typesGiveCaptionAndIcon();
    void realBoxAnswersKeys_data();
    void realBoxAnswersKeys();
};

void TestMessageDlg::buttonSets_data()
{
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("escapeButton");

    // A lone button is both the default and the escape button.
    QTest::newRow("OK") << unsigned(mbOK) << QStringList{"OK"} << "OK"
                        << "OK";
    QTest::newRow("OK/Cancel") << unsigned(mbOK | mbCancel) << QStringList{"OK", "Cancel"} << "OK"
                               << "Cancel";
    QTest::newRow("Yes/No") << unsigned(mbYes | mbNo) << QStringList{"&Yes", "&No"} << "&Yes"
                            << "&No";
    // OR-ing the flags loses the order they are written in, so the captions have to come in a
    // fixed order: Yes, No, Cancel.
    QTest::newRow("Yes/No/Cancel")
        << unsigned(mbCancel | mbNo | mbYes) << QStringList{"&Yes", "&No", "Cancel"} << "&Yes"
        << "Cancel";
}

void TestMessageDlg::buttonSets()
{
    QFETCH(unsigned, buttons);
    DialogScript script;
    // The answer has to be waiting before MessageDlg is called. The result is ignored here, so
    // mrOk will do even for the rows without an OK button.
    script.answer(mrOk);
    MessageDlg(QStringLiteral("text"), MsgDlgType::mtWarning, buttons);
    QFETCH(QStringList, captions);
    QFETCH(QString, defaultButton);
    QFETCH(QString, escapeButton);
    QCOMPARE(script.last().buttons, captions);
    QCOMPARE(script.last().defaultButton, defaultButton);
    QCOMPARE(script.last().escapeButton, escapeButton);
}

void TestMessageDlg::typesGiveCaptionAndIcon_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("icon");
    QTest::newRow("warning") << int(MsgDlgType::mtWarning) << "Warning"
                             << "warning";
    QTest::newRow("error") << int(MsgDlgType::mtError) << "Error"
                           << "error";
    QTest::newRow("information") << int(MsgDlgType::mtInformation) << "Information"
                                 << "information";
    QTest::newRow("confirm") << int(MsgDlgType::mtConfirmation) << "Confirm"
                             << "question";
    // A custom box has no caption or icon of its own: it shows the application title set in the
    // test, and the icon name is empty.
    QTest::newRow("custom") << int(MsgDlgType::mtCustom) << "Untitled.rtf - Mivra"
                            << "";
}

void TestMessageDlg::typesGiveCaptionAndIcon()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QString, icon);
    setApplicationTitle(QStringLiteral("Untitled.rtf - Mivra"));
    DialogScript script;
    script.answer(mrOk);
    MessageDlg(QStringLiteral("a text"), MsgDlgType(type), mbOK);
    QCOMPARE(script.last().kind, QStringLiteral("message"));
    QCOMPARE(script.last().caption, caption);
    QCOMPARE(script.last().icon, icon);
    QCOMPARE(script.last().text, QStringLiteral("a text"));
}

void TestMessageDlg::realBoxAnswersKeys_data()
{
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    // Esc on a box with just OK returns mrOk, in line with OK being its escape button in
    // buttonSets.
    QTest::newRow("OK, Esc") << unsigned(mbOK) << int(Qt::Key_Escape) << int(mrOk);
    QTest::newRow("Yes/No, Esc") << unsigned(mbYes | mbNo) << int(Qt::Key_Escape) << int(mrNo);
    QTest::newRow("Yes/No, Enter") << unsigned(mbYes | mbNo) << int(Qt::Key_Return) << int(mrYes);
    QTest::newRow("Yes/No/Cancel, Esc")
        << unsigned(mbYes | mbNo | mbCancel) << int(Qt::Key_Escape) << int(mrCancel);
    QTest::newRow("OK/Cancel, Enter")
        << unsigned(mbOK | mbCancel) << int(Qt::Key_Return) << int(mrOk);
    QTest::newRow("OK/Cancel, Esc")
        << unsigned(mbOK | mbCancel) << int(Qt::Key_Escape) << int(mrCancel);
}

void TestMessageDlg::realBoxAnswersKeys()
{
    QFETCH(unsigned, buttons);
    QFETCH(int, key);
    QFETCH(int, result);
    QStringList order;
    // MessageDlg blocks until the box is answered, so the key press is queued first and runs
    // inside the box's own event loop. The captured locals are still alive then, as this function
    // is waiting in the call below.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons())
            order << button->text();
        // The key goes to the box and not to a button, so the box's default and escape buttons
        // decide the answer.
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(MessageDlg(QStringLiteral("question"), MsgDlgType::mtConfirmation, buttons), result);
    // The list is filled just inside the timer callback, so this shows that the callback found the
    // box and that it had buttons.
    QVERIFY(!order.isEmpty());
}

QTEST_MAIN(TestMessageDlg)
#include "tst_messagedlg.moc"
