#include "platform/dialogs/messagedlg.h"
#include "platform/system/application.h"
#include "tests/support/dialogscript.h"

#include <QApplication>
#include <QLabel>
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
    void realBoxShowsPlainTextWithOneBreakPerLineEnd_data();
    void realBoxShowsPlainTextWithOneBreakPerLineEnd();
    void realBoxIsWideEnoughForItsCaption();
};

void TestMessageDlg::buttonSets_data()
{
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("escapeButton");

    QTest::newRow("OK") << unsigned(mbOK) << QStringList{"OK"} << "OK"
                        << "OK";
    QTest::newRow("OK/Cancel") << unsigned(mbOK | mbCancel) << QStringList{"OK", "Cancel"} << "OK"
                               << "Cancel";
    QTest::newRow("Yes/No") << unsigned(mbYes | mbNo) << QStringList{"&Yes", "&No"} << "&Yes"
                            << "&No";
    QTest::newRow("Yes/No/Cancel")
        << unsigned(mbCancel | mbNo | mbYes) << QStringList{"&Yes", "&No", "Cancel"} << "&Yes"
        << "Cancel";
}

void TestMessageDlg::buttonSets()
{
    QFETCH(unsigned, buttons);
    DialogScript script;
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
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton *button : box->buttons())
            order << button->text();
        QTest::keyClick(box, Qt::Key(key));
    });
    QCOMPARE(MessageDlg(QStringLiteral("question"), MsgDlgType::mtConfirmation, buttons), result);
    QVERIFY(!order.isEmpty());
}

// What a real box with one OK button showed.
struct ShownBox
{
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    int width = 0;
};

static ShownBox showRealBox(const QString &text)
{
    ShownBox shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = {label->textFormat(), label->text(), box->width()};
        box->accept();
    });
    MessageDlg(text, MsgDlgType::mtInformation, mbOK);
    return shown;
}

void TestMessageDlg::realBoxShowsPlainTextWithOneBreakPerLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("markup") << "Cannot find <b>zz<br>q"
                            << "Cannot find <b>zz<br>q";
    QTest::newRow("LF CR") << "old path - /a/\n\r with /b/"
                           << "old path - /a/\n with /b/";
    QTest::newRow("CR LF") << "one\r\ntwo"
                           << "one\ntwo";
    QTest::newRow("lone CR and LF") << "one\rtwo\nthree"
                                    << "one\ntwo\nthree";
    QTest::newRow("two breaks") << "one\n\r\n\rtwo"
                                << "one\n\ntwo";
}

// Whatever the text holds, a file name or a search text with markup in it, the box shows it
// as typed, and each line end is one line break.
void TestMessageDlg::realBoxShowsPlainTextWithOneBreakPerLineEnd()
{
    QFETCH(QString, text);
    const ShownBox box = showRealBox(text);
    QCOMPARE(box.format, Qt::PlainText);
    QTEST(box.text, "shown");
}

// Title bars cut a caption that does not fit between their icon and their three buttons.
void TestMessageDlg::realBoxIsWideEnoughForItsCaption()
{
    const ShownBox box = showRealBox(QStringLiteral("x"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Information"));
    QVERIFY2(box.width >= caption + 4 * 24, qPrintable(QString::number(box.width)));
}

QTEST_MAIN(TestMessageDlg)
#include "tst_messagedlg.moc"
