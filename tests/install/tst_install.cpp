/*
 * Installs the built project into a temporary prefix and checks what lands there: the program, the
 * desktop entry, the icons and the metainfo file. initTestCase must succeed first, because the
 * tests after it only read files below the shared m_prefix and install nothing themselves. Field
 * checks parse the desktop entry with desktopEntry, while the two validation tests hand a file to
 * an external tool through runValidator and skip when that tool did not run.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The key=value lines of a desktop entry's main group.
QMap<QString, QString> desktopEntry(const QString &path)
{
    // A file that cannot be opened gives an empty map, so a lookup yields an empty string and the
    // field comparisons fail on that.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> entry;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Each group header resets the flag, so a key in a later group cannot replace the main
        // group's value. Only the first equals sign splits a line: "Exec=a=b" is stored as key
        // "Exec" with value "a=b".
        if (line.startsWith(u'['))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.contains(u'='))
            entry.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return entry;
}

// The ran flag tells a tool that did not run apart from one that rejected its input, so callers
// test it before they look at exitCode.
struct Validation
{
    bool ran = false;
    int exitCode = -1;
    QString output;
};

Validation runValidator(const QString &program, const QStringList &arguments)
{
    Validation result;
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return result;
    QProcess process;
    // Error output is merged into standard output, so the text shown on a failed check holds the
    // tool's complaints from both channels.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(found, arguments);
    result.ran = process.waitForFinished(60000);
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void program();
    void desktopEntryFields_data();
    void desktopEntryFields();
    void desktopEntryValidates();
    void themeIcons_data();
    void themeIcons();
    void metainfoNamesTheDesktopEntry();
    void metainfoValidates();

private:
    QString installed(const QString &relativePath) const { return m_prefix.filePath(relativePath); }

    // The folder is removed together with the test object, so it outlives every test function that
    // reads from it.
    QTemporaryDir m_prefix;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // The --prefix argument replaces the configured prefix for this run, so relative install
    // destinations end up in the temporary folder.
    install.start(QStringLiteral(MIVRA_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(MIVRA_BINARY_DIR),
                   QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    // The exit code means something only after a normal exit, hence both checks. A failure here
    // stops Qt Test from running the other test functions, which would find no files.
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
}

void TestInstall::program()
{
    const QFileInfo program(installed(QStringLiteral("bin/mivra")));
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());
}

void TestInstall::desktopEntryFields_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Values are compared whole, so the order of list items and the closing semicolon count too.
    QTest::newRow("type") << "Type"
                          << "Application";
    QTest::newRow("name") << "Name"
                          << "Mivra";
    QTest::newRow("generic name") << "GenericName"
                                  << "Rich Text Editor";
    QTest::newRow("command") << "Exec"
                             << "mivra %f";
    QTest::newRow("icon") << "Icon"
                          << "mivra";
    QTest::newRow("types") << "MimeType"
                           << "application/rtf;text/rtf;text/plain;";
    QTest::newRow("categories") << "Categories"
                                << "Office;WordProcessor;Qt;";
}

void TestInstall::desktopEntryFields()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The entry is parsed again for each row. A key that is absent reads as an empty string and
    // fails like a wrong value.
    const auto entry = desktopEntry(installed(QStringLiteral("share/applications/mivra.desktop")));
    QCOMPARE(entry.value(key), value);
}

void TestInstall::desktopEntryValidates()
{
    const Validation validation =
        runValidator(QStringLiteral("desktop-file-validate"),
                     {installed(QStringLiteral("share/applications/mivra.desktop"))});
    if (!validation.ran)
        QSKIP("desktop-file-validate (package desktop-file-utils) is not installed");
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));
}

void TestInstall::themeIcons_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1 px").arg(size))) << size;
}

// Each theme size is rendered from the scalable picture, so it must have exactly its size and
// show the picture rather than an empty canvas.
void TestInstall::themeIcons()
{
    QFETCH(int, size);
    QVERIFY(QFileInfo(installed(QStringLiteral("share/icons/hicolor/scalable/apps/mivra.svg")))
                .isFile());
    // One arg call fills both places of %1, so 48 gives "48x48". A missing or unreadable file
    // gives a null image, whose size of 0 by 0 fails the next comparison.
    const QImage icon(
        installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/mivra.png").arg(size)));
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    // The corner must be fully transparent and the centre fully opaque; for 48 px those are pixels
    // (0, 0) and (24, 24). An empty canvas would pass the first check but not the second.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

void TestInstall::metainfoNamesTheDesktopEntry()
{
    QFile file(installed(QStringLiteral("share/metainfo/mivra.metainfo.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString id;
    QString launchable;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Elements are matched at any depth, and a later match replaces an earlier one.
        if (xml.name() == QLatin1String("id"))
            id = xml.readElementText();
        else if (xml.name() == QLatin1String("launchable"))
            launchable = xml.readElementText();
    }
    // A parse error also ends the loop above, so it has to be told apart from the regular end of
    // the document before the values are compared.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(id, QStringLiteral("mivra"));
    QCOMPARE(launchable, QStringLiteral("mivra.desktop"));
    // The launchable must also lead to an installed file, not just carry the expected name.
    QVERIFY(QFileInfo(installed(QStringLiteral("share/applications/") + launchable)).isFile());
}

// With --no-net the result does not depend on whether the links in the metainfo can be reached.
void TestInstall::metainfoValidates()
{
    // The component id is the desktop entry's name, which the running program also reports to
    // the desktop, so the advice to use a reverse-domain id is taken as a remark only.
    const Validation validation =
        runValidator(QStringLiteral("appstreamcli"),
                     {QStringLiteral("validate"), QStringLiteral("--no-net"),
                      QStringLiteral("--override=cid-desktopapp-is-not-rdns=info"),
                      installed(QStringLiteral("share/metainfo/mivra.metainfo.xml"))});
    if (!validation.ran)
        QSKIP("appstreamcli (package appstream) is not installed");
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));
}

// No window is created and QImage works without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
