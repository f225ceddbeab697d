#include "platform/system/exception.h"
#include "platform/system/picture.h"
#include "tests/support/fifo.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void kindFollowsExtension_data();
    void kindFollowsExtension();

private:
    QTemporaryDir m_dir;
};

void TestPicture::initTestCase()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("skin.bmp")), "bmp"));
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("SKIN.JPG")), "jpeg"));
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("skin.jpeg")), "jpeg"));
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("skin.ico")), "ico"));
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("skin.png")), "png"));
    QVERIFY(image.save(m_dir.filePath(QStringLiteral("png-inside.bmp")), "png"));
    QFile gif(m_dir.filePath(QStringLiteral("skin.gif")));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write(
        QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw=="));
    gif.close();
    QFile emf(m_dir.filePath(QStringLiteral("skin.emf")));
    QVERIFY(emf.open(QIODevice::WriteOnly));
    emf.write(QByteArray(64, '\1'));
}

void TestPicture::kindFollowsExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error"); // empty: loads
    QTest::newRow("bmp") << "skin.bmp"
                         << "";
    QTest::newRow("jpg in upper case") << "SKIN.JPG"
                                       << "";
    QTest::newRow("jpeg") << "skin.jpeg"
                          << "";
    QTest::newRow("ico") << "skin.ico"
                         << "";
    QTest::newRow("gif") << "skin.gif"
                         << "";
    QTest::newRow("other extension") << "skin.png"
                                     << "Unknown picture file extension (.png)";
    QTest::newRow("missing") << "gone.bmp"
                             << "Cannot open file \"%1\"";
    QTest::newRow("pipe") << "pipe.bmp"
                          << "Cannot open file \"%1\"";
    QTest::newRow("no extension") << ""
                                  << "Unknown picture file extension (.)";
    QTest::newRow("metafile") << "skin.emf"
                              << "The picture in \"%1\" cannot be read";
    QTest::newRow("other kind inside") << "png-inside.bmp"
                                       << "The picture in \"%1\" cannot be read";
}

void TestPicture::kindFollowsExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    const QString path = m_dir.filePath(name);
    Fifo pipe(m_dir.filePath(QStringLiteral("pipe.bmp")));
    QString raised;
    QPixmap picture;
    try {
        picture = platform::LoadPictureFromFile(path);
    } catch (const platform::Exception &e) {
        raised = e.message();
    }
    QCOMPARE(raised, error.contains(QLatin1String("%1")) ? error.arg(path) : error);
    QCOMPARE(picture.isNull(), !error.isEmpty());
    QVERIFY(!pipe.rescued());
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
