#include "tests/support/files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Limits a single wait, not a whole test: a test with several xdotool calls may use this time for
// each of them.
constexpr int kDeadlineMs = 15000;

// Every setting present and the program's own folder stored, so that no first-start
// message or folder question comes between the test and the window. "Clock" reads as on and
// is stored back as "1" at exit.
QByteArray completeSettings()
{
    // Keeps the trailing slash: a binary at /build/bin/mivra gives "/build/bin/".
    const QString folder = QFileInfo(QStringLiteral(MIVRA_BINARY)).absolutePath() + u'/';
    QByteArray reg = "Windows Registry Editor Version 5.00\r\n\r\n"
                     "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\r\n";
    const QList<std::pair<const char *, QByteArray>> values = {
        {"Save", ""},        {"Open", ""},
        {"Skin", ""},        {"State", "wsNormal"},
        {"Associate", "0"},  {"Width", "600"},
        {"Left", "20"},      {"Top", "20"},
        {"Height", "400"},   {"Standard", "1"},
        {"Formatting", "1"}, {"Font", "1"},
        {"T1Top", "2"},      {"T1Left", "11"},
        {"T2Top", "28"},     {"T2Left", "236"},
        {"T3Top", "28"},     {"T3Left", "11"},
        {"Wordwrap", "1"},   {"Clock", "yes"},
        {"Savewindow", "1"}, {"Path", folder.toUtf8()}};
    // One line per value, such as "Width"="600" with its quotes. Nothing is escaped, so a name or
    // value must not hold a quote or a backslash.
    for (const auto &[name, value] : values)
        reg += '"' + QByteArray(name) + "\"=\"" + value + "\"\r\n";
    return reg;
}

} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void documentArgumentNamesTheWindow();
    void ctrlSSavesTypedText();
    void closingWithAChangeAsksToSave_data();
    void closingWithAChangeAsksToSave();
    void cancelledSaveDialogKeepsTheWindow();

private:
    bool startServer();
    void startProgram(const QString &document);
    bool xdotool(const QStringList &arguments, int timeoutMs = kDeadlineMs);
    bool waitForWindow(const QString &caption);
    bool askToClose(const QString &caption);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Runs from initTestCase to cleanupTestCase, shared by all tests.
    QProcess m_server;
    QString m_display;
    // Replaced for each test and each data row. path() dereferences it, so it may be called only
    // between init and cleanup.
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_program;
};

void TestEndToEnd::initTestCase()
{
    // A skip raised in initTestCase covers the whole run, so a machine without these tools reports
    // skipped tests and not failures.
    for (const char *tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed; the end-to-end tests need it")
                                 .arg(QString::fromLatin1(tool))));
    }
    QVERIFY2(startServer(), "no X server could be started");
}

// A display number that no other server holds: Xvfb refuses one that is taken, and the lock
// file names the server that got it, so several test runs at once each find their own.
bool TestEndToEnd::startServer()
{
    // Up to 100 numbers are tried, 140 to 239. A lock file that already exists rules its number
    // out without starting a server.
    for (int number = 140; number < 240; ++number) {
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(number);
        if (QFile::exists(lock))
            continue;
        m_display = QStringLiteral(":%1").arg(number);
        m_server.start(QStringLiteral("Xvfb"),
                       {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        m_server.waitForStarted();
        // An X server writes its process id into the lock file padded with blanks, hence the
        // trimming before the comparison.
        const QByteArray ours = QByteArray::number(m_server.processId());
        QDeadlineTimer deadline(kDeadlineMs);
        // The lock file alone does not show that the server answers yet, so a harmless xdotool
        // query has to succeed as well; it runs only once the lock is ours, never against another
        // run's server. A server that lost the race for the number exits, which ends the loop
        // early. waitForFinished is both the pause between tries and what lets QProcess notice
        // that exit, as no event loop runs here.
        while (!deadline.hasExpired() && m_server.state() == QProcess::Running &&
               !(readFile(lock).trimmed() == ours && xdotool({QStringLiteral("getmouselocation")})))
            m_server.waitForFinished(50);
        if (m_server.state() == QProcess::Running && readFile(lock).trimmed() == ours)
            return true;
        // The same QProcess is started again for the next number, which works only after the old
        // server has ended.
        m_server.kill();
        m_server.waitForFinished();
    }
    return false;
}

void TestEndToEnd::cleanupTestCase()
{
    // A polite end, which lets Xvfb remove its lock file and socket; a killed server would leave
    // them behind.
    m_server.terminate();
    m_server.waitForFinished();
}

void TestEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeFile(path(QStringLiteral("registry.reg")), completeSettings());
    writeFile(path(QStringLiteral("registry.reg.backup")), "the user's own copy");
}

void TestEndToEnd::cleanup()
{
    // True after the "cancel" row, after tests that never close the window and after a failure
    // halfway. The program must be gone before its working folder is deleted.
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    m_dir.reset();
}

void TestEndToEnd::startProgram(const QString &document)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("MIVRA_REGISTRY"), path(QStringLiteral("registry.reg")));
    env.insert(QStringLiteral("HOME"), m_dir->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    m_program.setProcessEnvironment(env);
    m_program.setWorkingDirectory(m_dir->path());
    m_program.start(QStringLiteral(MIVRA_BINARY),
                    document.isEmpty() ? QStringList() : QStringList{document});
    QVERIFY(m_program.waitForStarted());
}

bool TestEndToEnd::xdotool(const QStringList &arguments, int timeoutMs)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), arguments);
    // False for a tool that did not start, ran out of time, crashed or reported an error, so
    // callers need only one check.
    return tool.waitForFinished(timeoutMs) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// Waits until a window with exactly this caption is shown and gives it the keyboard.
bool TestEndToEnd::waitForWindow(const QString &caption)
{
    // xdotool reads the name as a regular expression and matches it anywhere in a caption. The
    // anchors demand the whole caption, and escaping makes the dot in "letter.rtf" a plain dot.
    const QString pattern = u'^' + QRegularExpression::escape(caption) + u'$';
    // One chained call: search blocks until a match appears and hands the window to windowfocus.
    // Only the timeout in xdotool() ends a search in vain. The focus is set by hand because no
    // window manager runs on this display to do it.
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern,
                    QStringLiteral("windowfocus"), QStringLiteral("--sync")});
}

// What a window manager's close box sends: WM_DELETE_WINDOW to the window of that caption.
bool TestEndToEnd::askToClose(const QString &caption)
{
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    search.setProcessEnvironment(env);
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), u'^' + QRegularExpression::escape(caption) + u'$'});
    if (!search.waitForFinished(kDeadlineMs))
        return false;
    bool found = false;
    const xcb_window_t window = search.readAllStandardOutput().trimmed().toUInt(&found);
    xcb_connection_t *connection = xcb_connect(m_display.toLocal8Bit().constData(), nullptr);
    if (!found || xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    auto atom = [connection](const char *name) {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so that the server has sent it on before the connection goes.
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                           reinterpret_cast<const char *>(&message)));
    const bool sent = !error;
    std::free(error);
    xcb_disconnect(connection);
    return sent;
}

void TestEndToEnd::documentArgumentNamesTheWindow()
{
    writeFile(path(QStringLiteral("letter.rtf")), "{\\rtf1 Dear reader\\par}");
    startProgram(path(QStringLiteral("letter.rtf")));
    QVERIFY2(waitForWindow(QStringLiteral("letter.rtf - Mivra")),
             "no window named after the document");
}

void TestEndToEnd::ctrlSSavesTypedText()
{
    const QString notes = path(QStringLiteral("notes.txt"));
    startProgram(notes);
    QVERIFY(waitForWindow(QStringLiteral("notes.txt - Mivra")));
    // Nothing is in the file before the typing, so the text found below can only come from Ctrl+S.
    QCOMPARE(readFile(notes), QByteArray());
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("typed by hand")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")}));
    // Polled, because xdotool returns once the key is sent, while the program saves in its own
    // time.
    QTRY_COMPARE_WITH_TIMEOUT(readFile(notes), QByteArray("typed by hand"), kDeadlineMs);
}

void TestEndToEnd::closingWithAChangeAsksToSave_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("ends");
    // Return takes the dialog's default button, which therefore has to be the one that saves.
    QTest::newRow("yes") << QStringLiteral("Return") << true << true;
    QTest::newRow("no") << QStringLiteral("alt+n") << false << true;
    QTest::newRow("cancel") << QStringLiteral("Escape") << false << false;
}

void TestEndToEnd::closingWithAChangeAsksToSave()
{
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    QFETCH(bool, ends);
    const QString draft = path(QStringLiteral("draft.txt"));
    writeFile(draft, "old");
    startProgram(draft);
    QVERIFY(waitForWindow(QStringLiteral("draft.txt - Mivra")));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral(" and new")}));
    // File > Exit, as a user without a close box reaches it.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+f")}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("x")}));
    QVERIFY2(waitForWindow(QStringLiteral("Confirm")), "no save question");
    QVERIFY(xdotool({QStringLiteral("key"), answer}));

    if (ends) {
        QVERIFY(m_program.waitForFinished(kDeadlineMs));
        QCOMPARE(m_program.exitCode(), 0);
        QVERIFY(readFile(path(QStringLiteral("registry.reg"))).contains("\"Clock\"=\"1\""));
        QCOMPARE(readFile(path(QStringLiteral("registry.reg.backup"))),
                 QByteArray("the user's own copy"));
    } else {
        QVERIFY(waitForWindow(QStringLiteral("draft.txt - Mivra")));
        QVERIFY(!m_program.waitForFinished(300));
    }
    QCOMPARE(readFile(draft), saved ? QByteArray("old and new") : QByteArray("old"));
}

// The window's close box, Yes to the question and then Esc in the save dialog of an untitled
// document: the window stays with the typed text, which a later save still writes.
void TestEndToEnd::cancelledSaveDialogKeepsTheWindow()
{
    startProgram(QString());
    QVERIFY(waitForWindow(QStringLiteral("Untitled.rtf - Mivra")));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                     QStringLiteral("not to lose")}));
    QVERIFY(askToClose(QStringLiteral("Untitled.rtf - Mivra")));
    QVERIFY2(waitForWindow(QStringLiteral("Confirm")), "no save question");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY2(waitForWindow(QStringLiteral("Save as...")), "no save dialog");
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));

    QVERIFY(waitForWindow(QStringLiteral("Untitled.rtf - Mivra")));
    QVERIFY(!m_program.waitForFinished(300));
    const QString kept = path(QStringLiteral("kept.rtf"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+s")}));
    QVERIFY2(waitForWindow(QStringLiteral("Save as...")), "no save dialog");
    QVERIFY(
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), kept}));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY(waitForWindow(QStringLiteral("kept.rtf - Mivra")));
    QVERIFY(readFile(kept).contains("not to lose"));
}

// The test process opens no window itself, so it needs no display of its own and can start before
// the X server does.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
