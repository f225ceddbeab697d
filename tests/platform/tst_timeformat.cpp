#include "platform/timeformat.h"

#include <QTest>

class TestTimeFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeZoneIsDropped_data();
    void timeZoneIsDropped();
};

void TestTimeFormat::timeZoneIsDropped_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text"); // 13:05:09
    QTest::newRow("C") << "C"
                       << "13:05:09";
    QTest::newRow("zone after") << "en_US"
                                << "1:05:09 PM";
    QTest::newRow("zone before") << "zh_CN"
                                 << "13:05:09";
    QTest::newRow("quoted text") << "bg_BG"
                                 << "13:05:09 ч.";
}

void TestTimeFormat::timeZoneIsDropped()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(platform::longTimeText(QTime(13, 5, 9), QLocale(locale)), text);
}

QTEST_GUILESS_MAIN(TestTimeFormat)
#include "tst_timeformat.moc"
