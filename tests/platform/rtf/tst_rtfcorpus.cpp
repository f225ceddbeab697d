#include <QTest>
class TestRtfCorpus : public QObject
{
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestRtfCorpus)
#include "tst_rtfcorpus.moc"
