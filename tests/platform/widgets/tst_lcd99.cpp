#include "platform/widgets/lcd99.h"

#include <QSignalSpy>
#include <QTest>

using platform::TLCD99;

Q_DECLARE_METATYPE(QList<TLCD99::Cell>)

namespace {

// Cells written as text: one character per cell, a "." after a cell whose point is lit.
QString shown(const QList<TLCD99::Cell> &cells)
{
    QString text;
    for (const TLCD99::Cell &cell : cells) {
        text += cell.character;
        if (cell.point)
            text += QLatin1Char('.');
    }
    return text;
}

} // namespace

class TestLcd99 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void characterRules_data();
    void characterRules();
    void equalValueChangesNothing();
    void clickIsReported();
};

void TestLcd99::characterRules_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cells");
    QTest::newRow("time, two-digit hour") << "14:05:33"
                                          << "14:05";
    QTest::newRow("time, one-digit hour") << "9:05:33 AM"
                                          << "9:05:";
    QTest::newRow("shorter is right-aligned") << "12"
                                              << "   12";
    QTest::newRow("exactly five") << "00:00"
                                  << "00:00";
    QTest::newRow("letters as capitals") << "aBz"
                                         << "  ABZ";
    QTest::newRow("minus and blank") << "- 1"
                                     << "  - 1";
    QTest::newRow("point lights the cell before") << "1.5"
                                                  << "   1.5";
    QTest::newRow("point takes no cell") << "1.2.3.4.5"
                                         << "1.2.3.4.5";
    QTest::newRow("trailing point dropped") << "12."
                                            << "   12";
    QTest::newRow("empty") << ""
                           << "     ";
    QTest::newRow("comma") << "1,5"
                           << "     ";
    QTest::newRow("slash") << "1/5"
                           << "     ";
    QTest::newRow("letter outside A to Z") << QString::fromUtf8("12\u00e9") << "     ";
    QTest::newRow("non-Latin designator") << QString::fromUtf8("9:05:33 \u4e0b\u5348") << "     ";
    QTest::newRow("unknown after five cells") << "123456+"
                                              << "     ";
}

void TestLcd99::characterRules()
{
    QFETCH(QString, value);
    QFETCH(QString, cells);
    TLCD99 lcd;
    lcd.setValue(value);
    QCOMPARE(lcd.Cells().size(), TLCD99::DigitNum);
    QCOMPARE(shown(lcd.Cells()), cells);
    // The display stays usable after any value.
    lcd.resize(43, 14);
    QVERIFY(!lcd.grab().isNull());
}

void TestLcd99::equalValueChangesNothing()
{
    TLCD99 lcd;
    lcd.resize(43, 14);
    lcd.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lcd));
    lcd.setValue(QStringLiteral("12:00"));
    QCoreApplication::processEvents();

    int paints = 0;
    struct PaintCounter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &paints;
    lcd.installEventFilter(&counter);
    lcd.setValue(QStringLiteral("12:00"));
    QCoreApplication::processEvents();
    QCOMPARE(paints, 0);
    lcd.setValue(QStringLiteral("12:01"));
    QTRY_VERIFY(paints > 0);
}

void TestLcd99::clickIsReported()
{
    TLCD99 lcd;
    lcd.resize(43, 14);
    QSignalSpy clicked(&lcd, &TLCD99::OnClick);
    QTest::mouseClick(&lcd, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestLcd99)
#include "tst_lcd99.moc"
