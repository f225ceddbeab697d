#include "editor/form1.h"
#include "platform/registry/registry.h"
#include "platform/system/desktopentry.h"
#include "settings/association.h"
#include "settings/registryoperation.h"
#include "tests/settings/storefixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// The ".rtf" verb in the HKEY_CLASSES_ROOT hive, and the desktop entry that follows it.
class TestAssociation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adding_data();
    void adding();
    void removingTheVerb_data();
    void removingTheVerb();
    void addingAgainRewritesTheVerbOnly();
    void unreadableClassNameStopsBoth();
    void desktopDatabaseListsTheEntry();
    void entryQuotesTheFolder_data();
    void entryQuotesTheFolder();
    void defaultStaysWhatItWas_data();
    void defaultStaysWhatItWas();
};

namespace {

// The operation object lives for the length of the call and is gone before the test reads the
// store.
void add(const QString &folder)
{
    RegistryOperation operation;
    AddRtfAssociation(folder);
}

void removeVerb()
{
    RegistryOperation operation;
    RemoveRtfVerb();
}

// What adding writes for the program's own class, in the file's order. Quotes are escaped once for
// the store file and once more for C++, so the command's value is "/opt/mivra/mivra" %1 with its
// quotes.
const QByteArray ownClass = "[HKEY_CLASSES_ROOT\\Mivra.RTF]\n"
                            "@=\"Mivra Rich Format Document\"\n"
                            "[HKEY_CLASSES_ROOT\\Mivra.RTF\\DefaultIcon]\n"
                            "@=\"/opt/mivra/mivra,2\"\n"
                            "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell]\n"
                            "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra]\n"
                            "@=\"Open with &Mivra\"\n"
                            "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell\\openwithmivra\\command]\n"
                            "@=\"\\\"/opt/mivra/mivra\\\" %1\"\n";

// A class of another program, with a default verb and a command that must come through both adding
// and removing unchanged.
const QByteArray wordPad = "[HKEY_CLASSES_ROOT\\.rtf]\n"
                           "@=\"Word.RTF\"\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF]\n"
                           "@=\"Rich Text Document\"\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell]\n"
                           "@=\"edit\"\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\edit]\n"
                           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\edit\\command]\n"
                           "@=\"write %1\"\n";

// Only the keys that adding puts below an existing shell key, so it can follow wordPad directly.
// Rows whose class has no shell key must add that line themselves.
const QByteArray wordPadVerb = "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\openwithmivra]\n"
                               "@=\"Open with &Mivra\"\n"
                               "[HKEY_CLASSES_ROOT\\Word.RTF\\shell\\openwithmivra\\command]\n"
                               "@=\"\\\"/opt/mivra/mivra\\\" %1\"\n";

} // namespace

void TestAssociation::adding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("fileClass");

    // RtfFileClass holds the class found before the call and not the one written, so it is empty
    // here although .rtf names Mivra.RTF afterwards.
    QTest::newRow(".rtf missing") << QByteArray()
                                  << "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n" + ownClass
                                  << QString();
    // An empty default counts as no class. Only that value is replaced, in its place, while the
    // other value and the subkey stay.
    QTest::newRow(".rtf with an empty default and other values")
        << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"\"\n\"Content Type\"=\"application/rtf\"\n"
                      "[HKEY_CLASSES_ROOT\\.rtf\\ShellNew]\n")
        << "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n\"Content Type\"=\"application/rtf\"\n"
           "[HKEY_CLASSES_ROOT\\.rtf\\ShellNew]\n" +
               ownClass
        << QString();
    QTest::newRow(".rtf without a default")
        << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n")
        << "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n" + ownClass << QString();
    // When .rtf already names a class, the verb goes into that class: .rtf keeps its default and
    // no Mivra.RTF key appears.
    QTest::newRow("another class with other verbs")
        << wordPad << wordPad + wordPadVerb << QStringLiteral("Word.RTF");
    QTest::newRow("a class without a shell key")
        << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Word.RTF\"\n"
                      "[HKEY_CLASSES_ROOT\\Word.RTF]\n@=\"Rich Text Document\"\n")
        << "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Word.RTF\"\n"
           "[HKEY_CLASSES_ROOT\\Word.RTF]\n@=\"Rich Text Document\"\n"
           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell]\n" +
               wordPadVerb
        << QStringLiteral("Word.RTF");
    // The missing class key is made on the way to the verb, but it gets no description.
    QTest::newRow("a class that does not exist")
        << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Word.RTF\"\n")
        << "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Word.RTF\"\n"
           "[HKEY_CLASSES_ROOT\\Word.RTF]\n"
           "[HKEY_CLASSES_ROOT\\Word.RTF\\shell]\n" +
               wordPadVerb
        << QStringLiteral("Word.RTF");
}

void TestAssociation::adding()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, fileClass);
    StoreFixture store;
    store.write(before);
    // A leftover text shows that adding sets the variable in every row, also where the result is
    // empty.
    RtfFileClass = QStringLiteral("stale");

    add(QStringLiteral("/opt/mivra"));

    QCOMPARE(store.keys(), after);
    QCOMPARE(RtfFileClass, fileClass);
    const QByteArray entry = store.entry();
    QVERIFY(entry.contains("\nName=Open with Mivra\n"));
    // The registry command passes the file as %1, the desktop entry as %f.
    QVERIFY(entry.contains("\nExec=\"/opt/mivra/mivra\" %f\n"));
    QVERIFY(entry.contains("\nMimeType=application/rtf;text/rtf;\n"));
}

void TestAssociation::removingTheVerb_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The verb's key goes together with its command subkey, but the shell key above stays even
    // when it is left empty.
    QTest::newRow("own class: the class and .rtf stay")
        << "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n" + ownClass
        << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n"
                      "[HKEY_CLASSES_ROOT\\Mivra.RTF]\n"
                      "@=\"Mivra Rich Format Document\"\n"
                      "[HKEY_CLASSES_ROOT\\Mivra.RTF\\DefaultIcon]\n"
                      "@=\"/opt/mivra/mivra,2\"\n"
                      "[HKEY_CLASSES_ROOT\\Mivra.RTF\\shell]\n");
    QTest::newRow("another class keeps its verbs") << wordPad + wordPadVerb << wordPad;
    QTest::newRow("twice: nothing left to delete") << wordPad << wordPad;
    // The text from the first Word key on leaves out the .rtf key. Without it nothing leads to a
    // class, so nothing is deleted.
    QTest::newRow(".rtf missing") << wordPad.mid(wordPad.indexOf("[HKEY_CLASSES_ROOT\\Word"))
                                  << wordPad.mid(wordPad.indexOf("[HKEY_CLASSES_ROOT\\Word"));
    QTest::newRow(".rtf naming no class") << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"\"\n")
                                          << QByteArray("[HKEY_CLASSES_ROOT\\.rtf]\n@=\"\"\n");
}

void TestAssociation::removingTheVerb()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    StoreFixture store;
    store.write(before);
    // Written directly and not by add, so that each row starts with an entry, also those whose
    // store holds no verb.
    platform::WriteOpenWithEntry(QStringLiteral("mivra-openwithmivra.desktop"),
                                 {QStringLiteral("Open with Mivra"),
                                  QStringLiteral("/x/mivra"),
                                  {QStringLiteral("application/rtf")}});

    removeVerb();

    QCOMPARE(store.keys(), after);
    QVERIFY(!QFile::exists(store.entryPath()));
}

void TestAssociation::addingAgainRewritesTheVerbOnly()
{
    StoreFixture store;
    add(QStringLiteral("/opt/mivra"));
    removeVerb();
    // The slash at the end is kept and another one added, hence the /usr/bin//mivra below.
    add(QStringLiteral("/usr/bin/"));

    // The class's description and icon entry stay from the first time.
    QByteArray expected = "[HKEY_CLASSES_ROOT\\.rtf]\n@=\"Mivra.RTF\"\n" + ownClass;
    expected.replace("@=\"\\\"/opt/mivra/mivra\\\" %1\"", "@=\"\\\"/usr/bin//mivra\\\" %1\"");
    QCOMPARE(store.keys(), expected);
    QVERIFY(store.entry().contains("\nExec=\"/usr/bin//mivra\" %f\n"));
    // This time .rtf already named the program's own class, left there by the first adding, so
    // that name is what the second adding finds.
    QCOMPARE(RtfFileClass, QStringLiteral("Mivra.RTF"));
}

void TestAssociation::unreadableClassNameStopsBoth()
{
    const QByteArray numbered = "[HKEY_CLASSES_ROOT\\.rtf]\n@=dword:00000001\n" +
                                wordPad.mid(wordPad.indexOf("[HKEY_CLASSES_ROOT\\Word")) +
                                wordPadVerb;
    StoreFixture store;
    store.write(numbered);
    for (const auto &step : {std::function<void()>([] { add(QStringLiteral("/opt/mivra")); }),
                             std::function<void()>(removeVerb)}) {
        // An entry written while ".rtf" still named the class: the store has no verb now.
        platform::WriteOpenWithEntry(QStringLiteral("mivra-openwithmivra.desktop"),
                                     {QStringLiteral("Open with Mivra"),
                                      QStringLiteral("/opt/mivra/mivra"),
                                      {QStringLiteral("application/rtf")}});
        try {
            step();
            QFAIL("no exception");
        } catch (const platform::ERegistryException &e) {
            QCOMPARE(e.message(), QStringLiteral("Invalid data type for ''"));
        }
        QCOMPARE(store.keys(), numbered);
        QVERIFY(!QFile::exists(store.entryPath()));
    }
}

void TestAssociation::desktopDatabaseListsTheEntry()
{
    if (QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        QSKIP("update-desktop-database is not installed");
    StoreFixture store;
    const QString cache = QFileInfo(store.entryPath()).dir().filePath("mimeinfo.cache");
    add(QStringLiteral("/opt/my tools"));
    QFile file(cache);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("application/rtf=mivra-openwithmivra.desktop;"), text.constData());
    QVERIFY(text.contains("text/rtf=mivra-openwithmivra.desktop;"));
    file.close();

    // The cache was made for the entry alone, so it goes with it.
    removeVerb();
    QVERIFY(!QFile::exists(cache));
}

void TestAssociation::entryQuotesTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("exec");

    QTest::newRow("blanks") << "my tools" << QByteArray("my tools/mivra\" %f");
    QTest::newRow("quotes end no argument")
        << "a\" --evil \"b" << QByteArray("a\\\\\" --evil \\\\\"b/mivra\" %f");
    QTest::newRow("shell characters")
        << "$(rm -rf ~)`id`;x" << QByteArray("\\\\$(rm -rf ~)\\\\`id\\\\`;x/mivra\" %f");
    QTest::newRow("backslash") << "a\\b" << QByteArray("a\\\\\\\\b/mivra\" %f");
    QTest::newRow("line break") << "a\nExec=evil" << QByteArray("a\\nExec=evil/mivra\" %f");
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tb/mivra\" %f");
    // What an entry cannot run: no entry, and the error says so.
    QTest::newRow("percent") << "100%" << QByteArray();
    QTest::newRow("field codes") << "%f%u" << QByteArray();
    QTest::newRow("escape character") << "a\x1b[31m" << QByteArray();
}

// The entry of a hostile folder text validates and, launched on a file, runs the folder's
// program with exactly that file; a stand-in program records what it was given.
void TestAssociation::entryQuotesTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, exec);
    StoreFixture store;
    const QString folder = store.dir.filePath(name);
    const QString record = store.dir.filePath(QStringLiteral("arguments"));
    QVERIFY(QDir().mkpath(folder));
    writeFile(folder + QStringLiteral("/mivra"),
              "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + QFile::encodeName(record) + "'\n");
    QFile(folder + QStringLiteral("/mivra"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (exec.isEmpty()) {
        try {
            add(folder);
            QFAIL("no error");
        } catch (const platform::Exception &e) {
            QVERIFY2(e.message().contains(QLatin1String("cannot be offered in Open With")),
                     qPrintable(e.message()));
        }
        QVERIFY(store.keys().contains("\\shell\\openwithmivra\\command]"));
        QVERIFY(!QFile::exists(store.entryPath()));
        return;
    }

    add(folder);
    const QList<QByteArray> lines = store.entry().split('\n');
    const QByteArray line = "Exec=\"" + QFile::encodeName(store.dir.path()) + '/' + exec;
    QCOMPARE(lines.count(line), 1);
    QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                           [](const QByteArray &line) { return line.startsWith("Exec="); }),
             1);
    QVERIFY(lines.contains("Icon=mivra"));
    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess validate;
        validate.start(validator, {store.entryPath()});
        QVERIFY(validate.waitForFinished());
        QVERIFY2(validate.exitCode() == 0, validate.readAllStandardOutput().constData());
    }
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        QSKIP("gio (libglib2.0-bin) is not installed; the entry was not launched");
    const QString document = store.dir.filePath(QStringLiteral("my letter $x.rtf"));
    writeFile(document, "{\\rtf1 x}");
    QProcess launch;
    launch.start(gio, {QStringLiteral("launch"), store.entryPath(), document});
    QVERIFY(launch.waitForFinished());
    QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
    QTRY_COMPARE_WITH_TIMEOUT(readFile(record), QFile::encodeName(document) + '\0', 10000);
}

namespace {

// An environment variable set for one test and put back after it.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// What the desktop's own tool says of a type: its default and whether it offers the entry.
QString gioMime(const QString &gio, const QString &type)
{
    QProcess process;
    process.start(gio, {QStringLiteral("mime"), type});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString defaultOf(const QString &mime)
{
    return mime.section(u'\n', 0, 0);
}

} // namespace

void TestAssociation::defaultStaysWhatItWas_data()
{
    QTest::addColumn<QByteArray>("mimeTypes");
    QTest::addColumn<QByteArray>("userList");
    QTest::newRow("a program for the types")
        << QByteArray("application/rtf;text/rtf;") << QByteArray();
    QTest::newRow("a program for plain text only") << QByteArray("text/plain;") << QByteArray();
    QTest::newRow("a default the user chose")
        << QByteArray("application/rtf;text/rtf;")
        << QByteArray("[Added Associations]\napplication/rtf=writer.desktop;\n"
                      "[Default Applications]\ntext/rtf=writer.desktop;\n");
}

// The entry is offered under "Open With" and never becomes the default, before, with and
// after the association; what it wrote to keep the default goes with it.
void TestAssociation::defaultStaysWhatItWas()
{
    QFETCH(QByteArray, mimeTypes);
    QFETCH(QByteArray, userList);
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    const QString update =
        QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (gio.isEmpty() || update.isEmpty())
        QSKIP("gio (libglib2.0-bin) or update-desktop-database is not installed");
    StoreFixture store;
    const QString system = store.dir.filePath(QStringLiteral("system"));
    const ScopedEnv dataDirs("XDG_DATA_DIRS", QFile::encodeName(system) + ":/usr/share");
    const ScopedEnv config("XDG_CONFIG_HOME",
                           QFile::encodeName(store.dir.filePath(QStringLiteral("config"))));
    QVERIFY(QDir().mkpath(system + QStringLiteral("/applications")));
    writeFile(system + QStringLiteral("/applications/writer.desktop"),
              "[Desktop Entry]\nType=Application\nName=Writer\nExec=true %f\nMimeType=" +
                  mimeTypes + '\n');
    QProcess::execute(update, {system + QStringLiteral("/applications")});
    const QString list = store.dir.filePath(QStringLiteral("config/mimeapps.list"));
    if (!userList.isEmpty()) {
        QVERIFY(QDir().mkpath(store.dir.filePath(QStringLiteral("config"))));
        writeFile(list, userList);
    }
    const QStringList types{QStringLiteral("application/rtf"), QStringLiteral("text/rtf")};
    QStringList before;
    for (const QString &type : types)
        before << defaultOf(gioMime(gio, type));

    // The desktop offers only entries whose program is there.
    const QString program = store.dir.filePath(QStringLiteral("bin/mivra"));
    QVERIFY(QDir().mkpath(store.dir.filePath(QStringLiteral("bin"))));
    writeFile(program, "#!/bin/sh\n");
    QFile(program).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    add(store.dir.filePath(QStringLiteral("bin")));
    for (qsizetype i = 0; i < types.size(); ++i) {
        const QString mime = gioMime(gio, types[i]);
        QCOMPARE(defaultOf(mime), before[i]);
        QVERIFY2(mime.contains(QLatin1String("mivra-openwithmivra.desktop")), qPrintable(mime));
    }

    removeVerb();
    for (qsizetype i = 0; i < types.size(); ++i)
        QCOMPARE(defaultOf(gioMime(gio, types[i])), before[i]);
    if (userList.isEmpty())
        QVERIFY(!QFileInfo::exists(list));
    else
        QCOMPARE(readFile(list), userList);
}

QTEST_MAIN(TestAssociation)
#include "tst_association.moc"
