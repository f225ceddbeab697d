#include "platform/system/timeformat.h"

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
    QTest::newRow("quoted text before") << "nds_DE"
                                        << "Klock 13.05:09";
    QTest::newRow("zone in brackets") << "es_ES"
                                      << "13:05:09";
    QTest::newRow("zone after a comma") << "be_BY"
                                        << "13:05:09";
    QTest::newRow("designator, comma, zone") << "sq_AL"
                                             << "1:05:09 E PASDITES";
    QTest::newRow("native digits") << "fa_IR"
                                   << "13:05:09";
    // The day period field "B" becomes the AM or PM designator.
    QTest::newRow("day period, zone in brackets") << "zh_TW"
                                                  << "下午1:05:09";
}

void TestTimeFormat::timeZoneIsDropped()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(platform::longTimeText(QTime(13, 5, 9), QLocale(locale)), text);
}

QTEST_GUILESS_MAIN(TestTimeFormat)
#include "tst_timeformat.moc"
