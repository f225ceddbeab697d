#include "platform/registry/registry.h"
#include "tests/support/fifo.h"
#include "tests/support/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace platform;

namespace {

template <class F> QString errorOf(F &&operation)
{
    try {
        operation();
    } catch (const ERegistryException &e) {
        return e.message();
    }
    return {};
}

// Child modes of this binary: two copies writing at once, and a writer to be killed.
int writeValues(const QString &prefix, int count)
{
    TRegistry registry;
    if (!registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true))
        return 1;
    for (int i = 0; i < count; ++i)
        registry.WriteString(prefix + QString::number(i), QString::number(i));
    return 0;
}

int writeForever()
{
    TRegistry registry;
    registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true);
    const QString big(20000, QLatin1Char('x'));
    for (int i = 0;; ++i)
        registry.WriteString(QStringLiteral("Big%1").arg(i % 20), big + QString::number(i));
}

} // namespace

class TestRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void newAccessorHasNoKeyOpen();
    void openKeyCreatesTheWholePath();
    void pathsRelativeToOpenKeyOrRoot();
    void settingAnotherRootClosesTheKey();
    void createAndDeleteKeys();
    void createKeyFailureNamesThePath();
    void namesIgnoreCaseAndKeepIt();
    void typedValues_data();
    void typedValues();
    void textsRoundTrip_data();
    void textsRoundTrip();
    void handEditedFileIsReadAndCommentsKept();
    void editInPlaceIsSeenByAnOpenAccessor();
    void damagedFileIsReportedAndLeftAlone_data();
    void damagedFileIsReportedAndLeftAlone();
    void missingFolderIsCreated();
    void twoProcessesLoseNoWrite();
    void killedWriterLeavesReadableFile();
    void userFilesBesideTheStoreAreKept();
    void linkedStoreIsWrittenAtItsTarget_data();
    void linkedStoreIsWrittenAtItsTarget();
    void pipeAsStoreIsNotWaitedFor();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void TestRegistry::init()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("%1.reg").arg(QTest::currentTestFunction()));
    if (QTest::currentDataTag())
        m_file.replace(QLatin1String(".reg"), QLatin1Char('-') +
                                                  QString::number(qHash(QTest::currentDataTag())) +
                                                  QLatin1String(".reg"));
    QFile::remove(m_file);
    qputenv("MIVRA_REGISTRY", m_file.toLocal8Bit());
}

void TestRegistry::newAccessorHasNoKeyOpen()
{
    TRegistry registry;
    QCOMPARE(registry.RootKey(), HKEY_CURRENT_USER);
    QVERIFY(!registry.ValueExists(QStringLiteral("Save")));
    QCOMPARE(registry.ReadString(QStringLiteral("Save")), QString());
    QCOMPARE(errorOf([&] { registry.WriteString(QStringLiteral("Save"), QString()); }),
             QStringLiteral("Failed to set data for 'Save'"));
    QVERIFY(!QFile::exists(m_file));
}

void TestRegistry::openKeyCreatesTheWholePath()
{
    TRegistry registry;
    QVERIFY(!registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false));
    QVERIFY(!QFile::exists(m_file));
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    registry.WriteString(QStringLiteral("Save"), QStringLiteral("/home/a"));
    QCOMPARE(readFile(m_file), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                          "[HKEY_CURRENT_USER\\SOFTWARE]\n\n"
                                          "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n"
                                          "\"Save\"=\"/home/a\"\n\n"));

    // A failed open changes nothing: the key that was open stays open.
    QVERIFY(!registry.OpenKey(QStringLiteral("\\Nowhere"), false));
    QCOMPARE(registry.ReadString(QStringLiteral("Save")), QStringLiteral("/home/a"));
}

void TestRegistry::pathsRelativeToOpenKeyOrRoot()
{
    TRegistry registry;
    registry.CreateKey(QStringLiteral("SOFTWARE\\Mivra\\Inner"));
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE"), false));
    QVERIFY(registry.OpenKey(QStringLiteral("Mivra"), false)); // from the open key
    QVERIFY(registry.KeyExists(QStringLiteral("Inner")));
    QVERIFY(!registry.KeyExists(QStringLiteral("SOFTWARE")));
    QVERIFY(registry.KeyExists(QStringLiteral("\\SOFTWARE"))); // from the root
    QVERIFY(registry.OpenKey(QStringLiteral("\\SOFTWARE\\Mivra\\Inner"), false));
    registry.CloseKey();
    registry.CloseKey();
    QVERIFY(!registry.OpenKey(QStringLiteral("Inner"), false)); // no key open: from the root
}

void TestRegistry::settingAnotherRootClosesTheKey()
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    registry.WriteString(QStringLiteral("Clock"), QStringLiteral("1"));
    registry.setRootKey(HKEY_CURRENT_USER);
    QVERIFY(registry.ValueExists(QStringLiteral("Clock")));
    registry.setRootKey(HKEY_CLASSES_ROOT);
    QVERIFY(!registry.ValueExists(QStringLiteral("Clock")));
    QVERIFY(!registry.KeyExists(QStringLiteral("SOFTWARE")));
    QVERIFY(registry.OpenKey(QStringLiteral(".rtf"), true));
    registry.WriteString(QString(), QStringLiteral("Mivra.RTF"));
    QVERIFY(readFile(m_file).endsWith("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n\n"));
}

void TestRegistry::createAndDeleteKeys()
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("Mivra.RTF"), true));
    registry.CreateKey(QStringLiteral("shell\\openwithmivra\\command")); // from the open key
    registry.WriteString(QString(), QStringLiteral("class"));
    QVERIFY(registry.KeyExists(QStringLiteral("\\Mivra.RTF\\shell\\openwithmivra\\command")));
    QCOMPARE(registry.ReadString(QString()), QStringLiteral("class")); // open key unchanged

    registry.CloseKey();
    QVERIFY(registry.DeleteKey(QStringLiteral("Mivra.RTF\\shell")));
    QVERIFY(!registry.KeyExists(QStringLiteral("Mivra.RTF\\shell\\openwithmivra")));
    QVERIFY(registry.KeyExists(QStringLiteral("Mivra.RTF")));
    QVERIFY(!registry.DeleteKey(QStringLiteral("Mivra.RTF\\shell")));
    QVERIFY(registry.DeleteKey(QStringLiteral("MIVRA.rtf")));
    QVERIFY(!registry.KeyExists(QStringLiteral("Mivra.RTF")));
}

void TestRegistry::createKeyFailureNamesThePath()
{
    // A file where the store's folder should be: nothing can be created under it.
    writeFile(m_dir.filePath(QStringLiteral("blocker")), "x");
    qputenv("MIVRA_REGISTRY", m_dir.filePath(QStringLiteral("blocker/registry.reg")).toLocal8Bit());
    TRegistry registry;
    QCOMPARE(errorOf([&] { registry.CreateKey(QStringLiteral("SOFTWARE\\Mivra")); }),
             QStringLiteral("Failed to create key SOFTWARE\\Mivra"));
    QVERIFY(!registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
}

void TestRegistry::namesIgnoreCaseAndKeepIt()
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("Software\\Mivra"), true));
    registry.WriteString(QStringLiteral("Width"), QStringLiteral("500"));
    registry.WriteString(QStringLiteral("Left"), QStringLiteral("20"));
    registry.WriteString(QStringLiteral("WIDTH"), QStringLiteral("640"));
    QVERIFY(registry.OpenKey(QStringLiteral("\\SOFTWARE\\MIVRA"), false));
    QCOMPARE(registry.ReadString(QStringLiteral("width")), QStringLiteral("640"));
    QCOMPARE(readFile(m_file), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                          "[HKEY_CURRENT_USER\\Software]\n\n"
                                          "[HKEY_CURRENT_USER\\Software\\Mivra]\n"
                                          "\"Width\"=\"640\"\n\"Left\"=\"20\"\n\n"));
}

void TestRegistry::typedValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");  // what ReadString gives
    QTest::addColumn<QString>("error"); // or what it raises

    const QString invalid = QStringLiteral("Invalid data type for 'V'");
    QTest::newRow("string") << QByteArray("\"V\"=\"abc\"") << "abc"
                            << "";
    QTest::newRow("expandable, not expanded")
        << QByteArray("\"V\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00") << "%HOME%"
        << "";
    QTest::newRow("string up to its first NUL")
        << QByteArray("\"V\"=hex(1):61,00,00,00,62,00,00,00") << "a"
        << "";
    QTest::newRow("value without data") << QByteArray("\"V\"=hex:") << ""
                                        << "";
    QTest::newRow("number") << QByteArray("\"V\"=dword:00000001") << "" << invalid;
    QTest::newRow("binary") << QByteArray("\"V\"=hex:31,00") << "" << invalid;
    QTest::newRow("other type") << QByteArray("\"V\"=hex(7):61,00,00,00,00,00") << "" << invalid;
}

void TestRegistry::typedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QFETCH(QString, error);
    writeFile(m_file,
              "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n" + line + "\n");
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("K"), false));
    QVERIFY(registry.ValueExists(QStringLiteral("v")));
    QString read;
    QCOMPARE(errorOf([&] { read = registry.ReadString(QStringLiteral("V")); }), error);
    QCOMPARE(read, text);

    // Writing replaces a value of any type by a string.
    registry.WriteString(QStringLiteral("V"), QStringLiteral("1"));
    QCOMPARE(registry.ReadString(QStringLiteral("V")), QStringLiteral("1"));
}

void TestRegistry::textsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("empty") << "" << QByteArray("\"V\"=\"\"");
    QTest::newRow("escapes") << "C:\\a \"b\"" << QByteArray("\"V\"=\"C:\\\\a \\\"b\\\"\"");
    QTest::newRow("non-ASCII") << "Bücher/Ωmega" << QByteArray("\"V\"=\"Bücher/Ωmega\"");
    QTest::newRow("line break") << "a\nb" << QByteArray("\"V\"=hex(1):61,00,0a,00,62,00,00,00");
}

void TestRegistry::textsRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("K"), true));
    registry.WriteString(QStringLiteral("V"), text);
    QVERIFY(readFile(m_file).contains(QByteArray("\n" + stored + "\n")));
    TRegistry again;
    again.OpenKey(QStringLiteral("K"), false);
    QCOMPARE(again.ReadString(QStringLiteral("V")), text);
}

void TestRegistry::handEditedFileIsReadAndCommentsKept()
{
    writeFile(m_file, "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                      "\r\n"
                      "; my settings\r\n"
                      "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\r\n"
                      "\"Save\" = \"/tmp\"\r\n"
                      "\r\n"
                      "; made by hand\r\n"
                      "\"Blob\"=hex:01,02,\\\r\n"
                      "  03,04\r\n"
                      "@=\"default\"\r\n");
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false));
    QCOMPARE(registry.ReadString(QStringLiteral("Save")), QStringLiteral("/tmp"));
    QCOMPARE(registry.ReadString(QString()), QStringLiteral("default"));
    registry.WriteString(QStringLiteral("Save"), QStringLiteral("/home"));
    QCOMPARE(readFile(m_file), QByteArray("Windows Registry Editor Version 5.00\n\n"
                                          "[HKEY_CURRENT_USER\\SOFTWARE]\n\n"
                                          "; my settings\n"
                                          "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n"
                                          "\"Save\"=\"/home\"\n"
                                          "; made by hand\n"
                                          "\"Blob\"=hex:01,02,03,04\n"
                                          "@=\"default\"\n\n"));
}

// An editor may rewrite the file in place, keeping its inode and even its size.
void TestRegistry::editInPlaceIsSeenByAnOpenAccessor()
{
    const QByteArray head = "Windows Registry Editor Version 5.00\n\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n";
    writeFile(m_file, head + "\"Clock\"=\"1\"\n");
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false));
    QCOMPARE(registry.ReadString(QStringLiteral("Clock")), QStringLiteral("1"));
    QCOMPARE(registry.ReadString(QStringLiteral("Clock")), QStringLiteral("1"));

    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(file.size() - 3));
    file.write("0\"\n");
    file.close();
    QCOMPARE(registry.ReadString(QStringLiteral("Clock")), QStringLiteral("0"));
}

void TestRegistry::damagedFileIsReportedAndLeftAlone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    const QByteArray head = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n";
    QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\K]\n") << 1;
    QTest::newRow("unclosed quote") << head + "\"Save\"=\"abc\n" << 4;
    QTest::newRow("unknown root") << head + "[HKEY_LOCAL_MACHINE\\X]\n" << 4;
    QTest::newRow("bad number") << head + "\"A\"=\"1\"\n\"B\"=dword:xyz\n" << 5;
    QTest::newRow("bad byte") << head + "\"B\"=hex:01,1ff\n" << 4;
    QTest::newRow("torn") << head + "\"B\"=hex:01,\\\n" << 4;
    QTest::newRow("not UTF-8") << head + "\"A\"=\"\xff\"\n" << 4;
    QTest::newRow("too deep") << head + "[HKEY_CURRENT_USER" + QByteArray("\\k").repeated(100000) +
                                     "]\n"
                              << 4;
}

void TestRegistry::damagedFileIsReportedAndLeftAlone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    writeFile(m_file, bytes);
    const QString expected =
        QStringLiteral("The registry file %1 cannot be read at line %2").arg(m_file).arg(line);
    TRegistry registry;
    QVERIFY(errorOf([&] { registry.OpenKey(QStringLiteral("K"), false); }).startsWith(expected));
    QVERIFY(errorOf([&] { registry.OpenKey(QStringLiteral("K"), true); }).startsWith(expected));
    QVERIFY(errorOf([&] { registry.DeleteKey(QStringLiteral("K")); }).startsWith(expected));
    QCOMPARE(readFile(m_file), bytes);
}

void TestRegistry::missingFolderIsCreated()
{
    const QString file = m_dir.filePath(QStringLiteral("a/b/registry.reg"));
    qputenv("MIVRA_REGISTRY", file.toLocal8Bit());
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    QVERIFY(QFile::exists(file));
}

void TestRegistry::twoProcessesLoseNoWrite()
{
    const int count = 60;
    QList<QProcess *> writers;
    for (const QString &prefix : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        auto *writer = new QProcess(this);
        writer->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--write"), prefix, QString::number(count)});
        writers.append(writer);
    }
    for (QProcess *writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitCode(), 0);
    }
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false));
    for (const QString &prefix : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        for (int i = 0; i < count; ++i)
            QCOMPARE(registry.ReadString(prefix + QString::number(i)), QString::number(i));
}

void TestRegistry::killedWriterLeavesReadableFile()
{
    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    registry.WriteString(QStringLiteral("Keep"), QStringLiteral("1"));
    for (int round = 0; round < 5; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--churn")});
        QVERIFY(writer.waitForStarted());
        QTest::qWait(150 + 37 * round);
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());

        QCOMPARE(registry.ReadString(QStringLiteral("Keep")), QStringLiteral("1"));
        registry.WriteString(QStringLiteral("Round"), QString::number(round)); // lock released
        QCOMPARE(registry.ReadString(QStringLiteral("Round")), QString::number(round));
    }
    // A temporary file that a killed writer left behind goes with the next change.
    const QFileInfo file(m_file);
    QCOMPARE(file.absoluteDir().entryList({file.fileName() + ".*"}, QDir::Files),
             QStringList{file.fileName() + ".lock"});
}

// Only the store's own temporary files are taken for leftovers, never the user's files that
// merely begin with the store's name.
void TestRegistry::userFilesBesideTheStoreAreKept()
{
    const QStringList own = {".backup", ".bak001", ".2026-1", ".abcdef", ".mivra-temp", ".old.reg"};
    for (const QString &tail : own)
        writeFile(m_file + tail, "the user's");
    const QString leftover = m_file + QStringLiteral(".mivra-temp-Ab12Cd");
    writeFile(leftover, "left by a killed writer");

    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    registry.WriteString(QStringLiteral("Clock"), QStringLiteral("1"));

    for (const QString &tail : own)
        QCOMPARE(readFile(m_file + tail), QByteArray("the user's"));
    QVERIFY(!QFile::exists(leftover));
}

void TestRegistry::linkedStoreIsWrittenAtItsTarget_data()
{
    QTest::addColumn<QStringList>("links"); // each names the next; the last names the target
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("absolute link") << QStringList{"ABSOLUTE"} << true;
    QTest::newRow("relative link") << QStringList{"../dotfiles/mivra.reg"} << true;
    QTest::newRow("chain of links") << QStringList{"middle.reg", "../dotfiles/mivra.reg"} << true;
    QTest::newRow("link to a missing file") << QStringList{"../dotfiles/mivra.reg"} << false;
}

// The links stay links; the file they lead to takes the change, and the temporary file and
// the lock live beside it.
void TestRegistry::linkedStoreIsWrittenAtItsTarget()
{
    QFETCH(QStringList, links);
    QFETCH(bool, targetExists);
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("config")));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("dotfiles")));
    const QString target = home.filePath(QStringLiteral("dotfiles/mivra.reg"));
    if (targetExists)
        writeFile(target, "Windows Registry Editor Version 5.00\r\n\r\n"
                          "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\r\n\"Save\"=\"/kept\"\r\n");
    const QString store = home.filePath(QStringLiteral("config/registry.reg"));
    QString from = store;
    for (const QString &link : links) {
        const QString to = link == QLatin1String("ABSOLUTE") ? target : link;
        QVERIFY(QFile::link(to, from));
        from = home.filePath(QStringLiteral("config/") + to);
    }
    qputenv("MIVRA_REGISTRY", store.toLocal8Bit());

    TRegistry registry;
    QVERIFY(registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    registry.WriteString(QStringLiteral("Clock"), QStringLiteral("1"));

    QVERIFY(QFileInfo(store).isSymLink());
    QCOMPARE(QFileInfo(store).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    QVERIFY(readFile(target).contains("\"Clock\"=\"1\""));
    QCOMPARE(readFile(target).contains("\"Save\"=\"/kept\""), targetExists);
    QCOMPARE(registry.ReadString(QStringLiteral("Clock")), QStringLiteral("1"));
    QCOMPARE(QDir(home.filePath(QStringLiteral("dotfiles"))).entryList(QDir::Files),
             (QStringList{"mivra.reg", "mivra.reg.lock"}));
}

// A pipe in the store's place is no store file: reads and writes fail at once.
void TestRegistry::pipeAsStoreIsNotWaitedFor()
{
    Fifo pipe(m_file);
    QVERIFY(pipe.made());
    TRegistry registry;
    QVERIFY(!registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false));
    QVERIFY(!registry.OpenKey(QStringLiteral("SOFTWARE\\Mivra"), true));
    QVERIFY(!registry.KeyExists(QStringLiteral("SOFTWARE")));
    QVERIFY(!pipe.rescued());
    QVERIFY(QFileInfo::exists(m_file) && !QFileInfo(m_file).isFile()); // still the pipe
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--write") == 0)
        return writeValues(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    if (argc == 2 && qstrcmp(argv[1], "--churn") == 0)
        return writeForever();
    QCoreApplication app(argc, argv);
    TestRegistry test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registry.moc"
