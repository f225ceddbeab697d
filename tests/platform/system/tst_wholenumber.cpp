#include "platform/system/wholenumber.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<int>)

class TestWholeNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data();
    void reads();
};

void TestWholeNumber::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("number");
    const std::optional<int> none;

    QTest::newRow("decimal") << "12" << std::optional(12);
    QTest::newRow("leading spaces") << "   12" << std::optional(12);
    QTest::newRow("leading zeros") << "0012" << std::optional(12);
    QTest::newRow("plus") << "+7" << std::optional(7);
    QTest::newRow("minus") << "-4" << std::optional(-4);
    QTest::newRow("zero") << "0" << std::optional(0);
    QTest::newRow("largest") << "2147483647" << std::optional(2147483647);
    QTest::newRow("smallest") << "-2147483648" << std::optional(int(-2147483647 - 1));
    QTest::newRow("above range") << "2147483648" << none;
    QTest::newRow("below range") << "-2147483649" << none;
    QTest::newRow("far outside") << "99999999999999999999" << none;

    QTest::newRow("dollar") << "$10" << std::optional(16);
    QTest::newRow("x") << "x1f" << std::optional(31);
    QTest::newRow("X") << "XFF" << std::optional(255);
    QTest::newRow("0x") << "0x10" << std::optional(16);
    QTest::newRow("0X mixed case") << "0XaB" << std::optional(171);
    QTest::newRow("hex after spaces") << "  $10" << std::optional(16);
    QTest::newRow("hex top bit") << "$80000000" << std::optional(int(-2147483647 - 1));
    QTest::newRow("hex all bits") << "$FFFFFFFF" << std::optional(-1);
    QTest::newRow("hex leading zeros") << "$000000010" << std::optional(16);
    QTest::newRow("hex above 32 bits") << "$100000000" << none;
    QTest::newRow("sign before hex") << "-$10" << none;
    QTest::newRow("lone dollar") << "$" << none;
    QTest::newRow("lone 0x") << "0x" << none;
    QTest::newRow("not hex digit") << "$1G" << none;

    QTest::newRow("empty") << "" << none;
    QTest::newRow("spaces only") << "   " << none;
    QTest::newRow("lone minus") << "-" << none;
    QTest::newRow("lone plus") << "+" << none;
    QTest::newRow("trailing space") << "12 " << none;
    QTest::newRow("decimal point") << "12.5" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("space after sign") << "- 4" << none;
    QTest::newRow("tab before") << "\t12" << none;
}

void TestWholeNumber::reads()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, number);
    QCOMPARE(platform::wholeNumber(text), number);
}

QTEST_GUILESS_MAIN(TestWholeNumber)
#include "tst_wholenumber.moc"
