// The real program under a real window manager (openbox on a private Xvfb): the stored
// placement round-trips exactly whatever the state at start and at exit, a stored size
// that would hide the window still shows it, and the modal windows are dialogs of the main
// window.
#include "tests/support/files.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kDeadlineMs = 20000;

struct Placement
{
    QString state;
    QRect outer;
};

// Every setting present and the program's own folder stored, so that no question comes
// between the test and the window.
QByteArray settings(const Placement &placement)
{
    const QString folder = QFileInfo(QStringLiteral(MIVRA_BINARY)).absolutePath() + u'/';
    const QRect &r = placement.outer;
    QByteArray reg = "Windows Registry Editor Version 5.00\r\n\r\n"
                     "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\r\n";
    const QList<std::pair<const char *, QString>> values = {{"Save", ""},
                                                            {"Open", ""},
                                                            {"Skin", ""},
                                                            {"State", placement.state},
                                                            {"Associate", "0"},
                                                            {"Width", QString::number(r.width())},
                                                            {"Left", QString::number(r.left())},
                                                            {"Top", QString::number(r.top())},
                                                            {"Height", QString::number(r.height())},
                                                            {"Standard", "1"},
                                                            {"Formatting", "1"},
                                                            {"Font", "1"},
                                                            {"T1Top", "2"},
                                                            {"T1Left", "11"},
                                                            {"T2Top", "28"},
                                                            {"T2Left", "236"},
                                                            {"T3Top", "28"},
                                                            {"T3Left", "11"},
                                                            {"Wordwrap", "1"},
                                                            {"Clock", "1"},
                                                            {"Savewindow", "1"},
                                                            {"Path", folder}};
    for (const auto &[name, value] : values)
        reg += '"' + QByteArray(name) + "\"=\"" + value.toUtf8() + "\"\r\n";
    return reg;
}

QString storedValue(const QByteArray &reg, const char *name)
{
    const QRegularExpression line(QStringLiteral("\"%1\"=\"([^\"]*)\"").arg(QLatin1String(name)));
    return line.match(QString::fromUtf8(reg)).captured(1);
}

Placement storedPlacement(const QByteArray &reg)
{
    return {storedValue(reg, "State"),
            QRect(storedValue(reg, "Left").toInt(), storedValue(reg, "Top").toInt(),
                  storedValue(reg, "Width").toInt(), storedValue(reg, "Height").toInt())};
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstStartRestoresToTheDefaults();
    void maximizedStartRestoresWithoutDrift();
    void closedMinimizedFromMaximizedKeepsTheNormalPlacement();
    void storedSizeOfZeroShowsAWindow();
    void helpWindowIsADialogOfTheMainWindow();

private:
    QString run(const QString &tool, const QStringList &arguments, bool *ok = nullptr);
    bool waitFor(const std::function<bool()> &condition);
    QString startProgram();
    void closeProgram(const QString &window);
    QString windowNamed(const QString &caption);
    QString property(const QString &window, const QString &name);
    QRect outerBounds(const QString &window);
    bool isMaximized(const QString &window);
    QString path(const QString &name) const { return m_dir->filePath(name); }

    QTemporaryDir m_serverDir;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_program;
};

void TestWindowManager::initTestCase()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed; the window-manager tests need it")
                                 .arg(QString::fromLatin1(tool))));
    }
    // Xvfb picks a free display and writes its number.
    const QString numberFile = m_serverDir.filePath(QStringLiteral("display"));
    m_server.start(QStringLiteral("sh"),
                   {QStringLiteral("-c"),
                    QStringLiteral("exec Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 "
                                   "3>\"$0\""),
                    numberFile});
    QVERIFY2(waitFor([&] { return readFile(numberFile).endsWith('\n'); }), "Xvfb did not start");
    m_display = u':' + QString::fromLatin1(readFile(numberFile).trimmed());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("HOME"), m_serverDir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_serverDir.filePath(QStringLiteral("config")));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), {});
    QVERIFY2(waitFor([&] {
                 return run(QStringLiteral("xprop"),
                            {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                     .contains(QLatin1String("window id"));
             }),
             "openbox did not start");
}

void TestWindowManager::cleanupTestCase()
{
    m_windowManager.terminate();
    m_windowManager.waitForFinished();
    m_server.terminate();
    m_server.waitForFinished();
}

void TestWindowManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestWindowManager::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    m_dir.reset();
}

QString TestWindowManager::run(const QString &tool, const QStringList &arguments, bool *ok)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    const bool finished = process.waitForFinished(kDeadlineMs) &&
                          process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = finished;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Polls: on a loaded machine the window manager takes its time.
bool TestWindowManager::waitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(kDeadlineMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

QString TestWindowManager::windowNamed(const QString &caption)
{
    const QString pattern = u'^' + QRegularExpression::escape(caption) + u'$';
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                pattern})
        .section(u'\n', 0, 0)
        .trimmed();
}

QString TestWindowManager::property(const QString &window, const QString &name)
{
    return run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, name}).trimmed();
}

// The window's outer bounds as the window manager frames it; empty until it is framed.
QRect TestWindowManager::outerBounds(const QString &window)
{
    const QRegularExpression numbers(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
    const QRegularExpressionMatch extents =
        numbers.match(property(window, QStringLiteral("_NET_FRAME_EXTENTS")));
    if (!extents.hasMatch())
        return {};
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    auto field = [&](const char *name) {
        return QRegularExpression(QLatin1String(name) + QStringLiteral(":\\s+(-?\\d+)"))
            .match(info)
            .captured(1)
            .toInt();
    };
    const QMargins frame(extents.captured(1).toInt(), extents.captured(3).toInt(),
                         extents.captured(2).toInt(), extents.captured(4).toInt());
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"))
        .marginsAdded(frame);
}

bool TestWindowManager::isMaximized(const QString &window)
{
    return property(window, QStringLiteral("_NET_WM_STATE"))
        .contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"));
}

// Starts the program on the registry file of this test and returns its main window once the
// window manager has framed it; a first-start message is answered on the way.
QString TestWindowManager::startProgram()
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
    m_program.start(QStringLiteral(MIVRA_BINARY), {});
    if (!m_program.waitForStarted())
        return {};
    QString window;
    waitFor([&] {
        const QString information = windowNamed(QStringLiteral("Information"));
        if (!information.isEmpty())
            run(QStringLiteral("xdotool"),
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), information,
                 QStringLiteral("key"), QStringLiteral("Return")});
        window = windowNamed(QStringLiteral("Untitled.rtf - Mivra"));
        return !window.isEmpty() && !outerBounds(window).isEmpty();
    });
    return window;
}

// Closes the window as its close box does and waits for the program to end.
void TestWindowManager::closeProgram(const QString &window)
{
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
    QVERIFY2(m_program.waitForFinished(kDeadlineMs), "the program did not end");
    QCOMPARE(m_program.exitCode(), 0);
}

void TestWindowManager::firstStartRestoresToTheDefaults()
{
    for (int cycle = 0; cycle < 5; ++cycle) {
        QFile::remove(path(QStringLiteral("registry.reg")));
        const QString window = startProgram();
        QVERIFY2(!window.isEmpty(), "no main window");
        QVERIFY(waitFor([&] { return isMaximized(window); }));
        run(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
             QStringLiteral("remove,maximized_vert,maximized_horz")});
        const QRect defaults(20, 20, 500, 300);
        waitFor([&] { return !isMaximized(window) && outerBounds(window) == defaults; });
        QCOMPARE(outerBounds(window), defaults);
        closeProgram(window);
        const Placement stored = storedPlacement(readFile(path(QStringLiteral("registry.reg"))));
        QCOMPARE(stored.state, QStringLiteral("wsNormal"));
        QCOMPARE(stored.outer, defaults);
    }
}

void TestWindowManager::maximizedStartRestoresWithoutDrift()
{
    const Placement placement{QStringLiteral("wsMaximized"), QRect(100, 50, 640, 480)};
    writeFile(path(QStringLiteral("registry.reg")), settings(placement));
    for (int cycle = 0; cycle < 5; ++cycle) {
        QByteArray reg = readFile(path(QStringLiteral("registry.reg")));
        writeFile(path(QStringLiteral("registry.reg")),
                  reg.replace("\"State\"=\"wsNormal\"", "\"State\"=\"wsMaximized\""));
        const QString window = startProgram();
        QVERIFY2(!window.isEmpty(), "no main window");
        QVERIFY(waitFor([&] { return isMaximized(window); }));
        run(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
             QStringLiteral("remove,maximized_vert,maximized_horz")});
        waitFor([&] { return !isMaximized(window) && outerBounds(window) == placement.outer; });
        QCOMPARE(outerBounds(window), placement.outer);
        closeProgram(window);
        const Placement stored = storedPlacement(readFile(path(QStringLiteral("registry.reg"))));
        QCOMPARE(stored.state, QStringLiteral("wsNormal"));
        QCOMPARE(stored.outer, placement.outer);
    }
}

void TestWindowManager::closedMinimizedFromMaximizedKeepsTheNormalPlacement()
{
    const Placement placement{QStringLiteral("wsNormal"), QRect(100, 50, 640, 480)};
    writeFile(path(QStringLiteral("registry.reg")), settings(placement));
    for (int cycle = 0; cycle < 5; ++cycle) {
        const QString window = startProgram();
        QVERIFY2(!window.isEmpty(), "no main window");
        waitFor([&] { return outerBounds(window) == placement.outer; });
        QCOMPARE(outerBounds(window), placement.outer);
        run(QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), window, QStringLiteral("-b"),
             QStringLiteral("add,maximized_vert,maximized_horz")});
        QVERIFY(waitFor([&] { return isMaximized(window); }));
        run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), window});
        QVERIFY(waitFor([&] {
            return property(window, QStringLiteral("_NET_WM_STATE"))
                .contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
        }));
        closeProgram(window);
        const Placement stored = storedPlacement(readFile(path(QStringLiteral("registry.reg"))));
        QCOMPARE(stored.state, QStringLiteral("wsNormal"));
        QCOMPARE(stored.outer, placement.outer);
    }
}

// A window too small to see or with its title bar off the screen could never be closed to
// store better bounds.
void TestWindowManager::storedSizeOfZeroShowsAWindow()
{
    writeFile(path(QStringLiteral("registry.reg")),
              settings({QStringLiteral("wsNormal"), QRect(-4000, 50, 0, 2)}));
    const QString window = startProgram();
    QVERIFY2(!window.isEmpty(), "no main window");
    const QRect shown = outerBounds(window);
    QVERIFY2(shown.width() >= 200 && shown.height() >= 150,
             qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    QVERIFY2(QRect(0, 0, 1280, 1024).contains(shown.topLeft()),
             qPrintable(QStringLiteral("at %1,%2").arg(shown.left()).arg(shown.top())));
    closeProgram(window);
}

// Minimizing the modal help window takes the main window with it, and restoring the main
// window brings the help window back, so the blocked main window is never left alone.
void TestWindowManager::helpWindowIsADialogOfTheMainWindow()
{
    writeFile(path(QStringLiteral("registry.reg")),
              settings({QStringLiteral("wsNormal"), QRect(100, 50, 640, 480)}));
    const QString window = startProgram();
    QVERIFY2(!window.isEmpty(), "no main window");
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                                    QStringLiteral("key"), QStringLiteral("F1")});
    QString help;
    QVERIFY2(waitFor([&] {
                 help = windowNamed(QStringLiteral("Learn more about Mivra"));
                 return !help.isEmpty();
             }),
             "no help window");
    QVERIFY(property(help, QStringLiteral("_NET_WM_WINDOW_TYPE"))
                .contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")));
    QCOMPARE(property(help, QStringLiteral("WM_TRANSIENT_FOR"))
                 .section(u'#', 1)
                 .trimmed()
                 .toULong(nullptr, 16),
             window.toULong());
    QVERIFY(!property(help, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                 .contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE")));

    run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), help});
    QVERIFY2(waitFor([&] {
                 return property(window, QStringLiteral("_NET_WM_STATE"))
                     .contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
             }),
             "the main window stayed on screen without its dialog");
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), window});
    QVERIFY2(waitFor([&] {
                 return !property(help, QStringLiteral("_NET_WM_STATE"))
                             .contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
             }),
             "the help window did not come back with the main window");
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), help,
                                    QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(
        waitFor([&] { return windowNamed(QStringLiteral("Learn more about Mivra")).isEmpty(); }));
    closeProgram(window);
}

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
