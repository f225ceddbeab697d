#include "platform/richedit/documentfile.h"
#include "platform/richedit/fileerrors.h"
#include "tests/support/exceptions.h"
#include "tests/support/fifo.h"
#include "tests/support/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace platform;

namespace {

// Bytes that differ from place to place, so that a restored file shows any shift or gap.
QByteArray numbered(int size, char salt)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + salt) % 251);
    return bytes;
}

// A 64 KB file system of its own that takes no new file: one inode for its folder, one for
// the file in it. Unmounted when it goes.
class FullDisk
{
public:
    explicit FullDisk(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        m_mounted = ::geteuid() == 0 && ::mount("tmpfs", m_folder.constData(), "tmpfs", 0,
                                                "size=64k,nr_inodes=2,mode=0755") == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class TestDocumentFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyRegularFilesAreRead();
    void inPlaceSaveKeepsTheOldFileOnAFullDisk_data();
    void inPlaceSaveKeepsTheOldFileOnAFullDisk();
};

// A pipe or a device is refused before it is opened, so nothing waits for a writer.
void TestDocumentFile::onlyRegularFilesAreRead()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.rtf"));
    Fifo fifo(pipe);
    QVERIFY(fifo.made());
    const QString link = dir.filePath(QStringLiteral("link.rtf"));
    QVERIFY(QFile::link(pipe, link));
    for (const QString &path : {pipe, link, QStringLiteral("/dev/zero")})
        QCOMPARE(messageOf<EFOpenError>([&] { readDocumentFile(path, 1024); }),
                 "Cannot open file " + path);
    QVERIFY(!fifo.rescued());

    const QString linkedFile = dir.filePath(QStringLiteral("linked.txt"));
    writeFile(dir.filePath(QStringLiteral("real.txt")), "read through the link");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("real.txt")), linkedFile));
    QCOMPARE(readDocumentFile(linkedFile, 1024), QByteArray("read through the link"));
}

void TestDocumentFile::inPlaceSaveKeepsTheOldFileOnAFullDisk_data()
{
    QTest::addColumn<int>("newSize");
    QTest::addColumn<bool>("fits");
    QTest::newRow("too large: the old text stays") << 137 * 1024 << false;
    QTest::newRow("shorter: written and cut") << 5000 << true;
    QTest::newRow("longer, fitting") << 40000 << true;
}

// The folder takes no temporary file, so the save writes the file in place; a write that
// runs out of space puts the old bytes back.
void TestDocumentFile::inPlaceSaveKeepsTheOldFileOnAFullDisk()
{
    QFETCH(int, newSize);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    FullDisk disk(dir.path());
    if (!disk.mounted())
        QSKIP("a small tmpfs cannot be mounted here (it needs root): the full-disk save goes "
              "untested");
    const QString file = dir.filePath(QStringLiteral("letter.rtf"));
    const QByteArray old = numbered(20000, 'o');
    writeFile(file, old);
    QVERIFY(!QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly));

    const QByteArray text = numbered(newSize, 'n');
    if (fits) {
        writeDocumentFile(file, text);
        QCOMPARE(readFile(file), text);
    } else {
        QCOMPARE(messageOf<EStreamError>([&] { writeDocumentFile(file, text); }),
                 QStringLiteral("Failed to Save Stream"));
        QCOMPARE(readFile(file), old);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"letter.rtf"});
}

QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
