#include "platform/dialogs/guard.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/system/application.h"
#include "platform/system/exception.h"
#include "tests/support/dialogscript.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace platform;

class TestGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodRule_data();
    void periodRule();
    void exceptionInHandlerIsShownAndProgramGoesOn();
};

void TestGuard::periodRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Cannot open file x"
                            << "Cannot open file x.";
    QTest::newRow("period") << "Done."
                            << "Done.";
    QTest::newRow("quote") << "Failed to get data for 'Clock'"
                           << "Failed to get data for 'Clock'";
    QTest::newRow("blank") << "Trailing "
                           << "Trailing ";
    QTest::newRow("slash") << "/tmp/"
                           << "/tmp/.";
    QTest::newRow("digit") << "code 7"
                           << "code 7.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGuard::periodRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(exceptionDisplayText(message), shown);
}

void TestGuard::exceptionInHandlerIsShownAndProgramGoesOn()
{
    setApplicationTitle(QStringLiteral("Mivra"));
    DialogScript script;
    script.answer(mrOk);
    script.answer(mrOk);

    QPushButton button;
    int after = 0;
    connect(&button, &QPushButton::clicked, &button, [&] {
        guarded([] { throw Exception(QStringLiteral("Cannot open file /x/y.rtf")); });
        ++after;
    });
    button.click();
    QCOMPARE(after, 1);
    QCOMPARE(script.last().caption, QStringLiteral("Mivra"));
    QCOMPARE(script.last().icon, QStringLiteral("error"));
    QCOMPARE(script.last().buttons, QStringList{"OK"});
    QCOMPARE(script.last().text, QStringLiteral("Cannot open file /x/y.rtf."));

    guarded([] { throw std::runtime_error("plain std exception"); });
    QCOMPARE(script.last().text, QStringLiteral("plain std exception."));
}

QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
