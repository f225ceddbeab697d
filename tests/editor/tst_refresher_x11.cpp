#include "editor/form1.h"
#include "platform/system/keyboardstate.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "tests/support/files.h"
#include "tests/support/xserver.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

using namespace platform;

namespace {

// The private X server of the end-to-end case, and why there is none when it is missing.
const XServer *server = nullptr;
QString serverMissing;

// A macro, as a QSKIP leaves only the function it stands in: the calling test must end with it.
#define SKIP_WITHOUT_XVFB()                                                                        \
    do {                                                                                           \
        if (!serverMissing.isEmpty())                                                              \
            QSKIP(qPrintable(serverMissing + QStringLiteral(": the X11 case goes untested")));     \
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));                          \
    } while (false)

} // namespace

class TestRefresherX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ledFiles_data();
    void ledFiles();
    void lockKeysShowUnderXvfb();
    void pasteFollowsAnotherProgramsClipboard();
    void clipboardOwnerThatDoesNotAnswerFreezesNothing();

private:
    void xdotool(const QStringList &arguments);
};

void TestRefresherX11::ledFiles_data()
{
    QTest::addColumn<QStringList>("lit");
    QTest::addColumn<QStringList>("dark");
    QTest::addColumn<KeyboardState>("state");
    QTest::newRow("all dark") << QStringList()
                              << QStringList{"input3::capslock", "input3::numlock",
                                             "input3::scrolllock"}
                              << KeyboardState{};
    // The fields come in the order caps, num, scroll.
    QTest::newRow("caps and scroll")
        << QStringList{"input3::capslock", "input3::scrolllock"} << QStringList{"input3::numlock"}
        << KeyboardState{true, false, true};
    // The same lock is dark on one keyboard and lit on another, which counts as on.
    QTest::newRow("any keyboard") << QStringList{"input9::numlock"}
                                  << QStringList{"input3::numlock"}
                                  << KeyboardState{false, true, false};
    QTest::newRow("other leds") << QStringList{"phy0-led", "input3::kana"} << QStringList()
                                << KeyboardState{};
}

// A lock is on when any keyboard's LED of that lock is lit.
void TestRefresherX11::ledFiles()
{
    QFETCH(QStringList, lit);
    QFETCH(QStringList, dark);
    QFETCH(KeyboardState, state);
    QTemporaryDir folder;
    // Same shape as the Linux LED class folder: a folder for each LED, with its state in a file
    // called brightness.
    auto addLed = [&](const QString &name, const char *brightness) {
        QVERIFY(QDir(folder.path()).mkpath(name));
        writeFile(folder.filePath(name + QStringLiteral("/brightness")), brightness);
    };
    for (const QString &name : lit)
        addLed(name, "1\n");
    for (const QString &name : dark)
        addLed(name, "0\n");
    QCOMPARE(ledKeyboardState(folder.path()), state);
    // A folder that does not exist reads as all locks off.
    QCOMPARE(ledKeyboardState(folder.filePath(QStringLiteral("missing"))), KeyboardState{});
}

void TestRefresherX11::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(server->environment());
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 0);
}

// The real keyboard of an X server: the refresher's ticks show what xdotool toggles.
void TestRefresherX11::lockKeysShowUnderXvfb()
{
    SKIP_WITHOUT_XVFB();
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed: the X11 lock states go untested");

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TStatusPanel *caps = form.ALStatusBar1->Panels(5);
    TStatusPanel *num = form.ALStatusBar1->Panels(4);
    QTRY_COMPARE(caps->Text(), QString());
    QTRY_COMPARE(num->Text(), QString());

    xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    QTRY_COMPARE_WITH_TIMEOUT(caps->Text(), QStringLiteral("CAPS"), 1000);
    QCOMPARE(num->Text(), QString());

    // A held key is not a lock.
    xdotool({QStringLiteral("keydown"), QStringLiteral("Shift_L")});
    QTest::qWait(50);
    QCOMPARE(caps->Text(), QStringLiteral("CAPS"));
    xdotool({QStringLiteral("keyup"), QStringLiteral("Shift_L")});

    xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")});
    QTRY_COMPARE_WITH_TIMEOUT(num->Text(), QStringLiteral("NUM"), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(caps->Text(), QString(), 1000);
    xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")});
}

// Another program on the same display takes the clipboard with text, then with a picture
// alone, and finally quits: Paste follows each within a tick.
void TestRefresherX11::pasteFollowsAnotherProgramsClipboard()
{
    SKIP_WITHOUT_XVFB();
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.Paste1->isEnabled());

    QProcess other;
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--offer-clipboard")});
    auto offer = [&](const char *what) {
        other.write(what);
        QVERIFY(other.waitForReadyRead(5000));
        QCOMPARE(other.readLine(), QByteArray("offered\n"));
    };
    offer("text\n");
    QTRY_VERIFY_WITH_TIMEOUT(form.Paste1->isEnabled(), 1000);
    QVERIFY(form.Paste2->isEnabled());
    QVERIFY(form.ToolButton9->isEnabled());

    offer("picture\n");
    QTRY_VERIFY_WITH_TIMEOUT(!form.Paste1->isEnabled(), 1000);

    offer("text\n");
    QTRY_VERIFY_WITH_TIMEOUT(form.Paste1->isEnabled(), 1000);
    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!form.Paste1->isEnabled(), 1000);
}

// A program takes the clipboard and answers no request for it until told to: the window goes
// on at its own pace, Paste counts the clipboard as holding no text, and the late answer
// enables it.
void TestRefresherX11::clipboardOwnerThatDoesNotAnswerFreezesNothing()
{
    SKIP_WITHOUT_XVFB();
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QProcess offerer;
    offerer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--offer-clipboard")});
    offerer.write("text\n");
    QVERIFY(offerer.waitForReadyRead(5000));
    QTRY_VERIFY_WITH_TIMEOUT(form.Paste1->isEnabled(), 1000);

    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-clipboard")});
    QVERIFY(holder.waitForReadyRead(5000));
    QCOMPARE(holder.readLine(), QByteArray("held\n"));

    // A request that waited for the holder would stop the ticks for seconds.
    QSignalSpy ticks(form.Timer1, &QTimer::timeout);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(!form.Paste1->isEnabled(), 1000);
    QTest::qWait(300);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(ticks.count() >= 10);
    QVERIFY(!form.Paste2->isEnabled());
    QVERIFY(!form.ToolButton9->isEnabled());

    holder.write("answer\n");
    QVERIFY(holder.waitForReadyRead(5000));
    QCOMPARE(holder.readLine(), QByteArray("answered\n"));
    QTRY_VERIFY_WITH_TIMEOUT(form.Paste1->isEnabled(), 1000);

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!form.Paste1->isEnabled(), 1000);
    offerer.closeWriteChannel();
    QVERIFY(offerer.waitForFinished(5000));
}

// The owner of the case above, on a bare X connection: it takes the clipboard and leaves
// every request unanswered until a line "answer" comes; then it offers text to those asking
// for the formats. It ends with its input.
int holdClipboard()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
    const xcb_atom_t targets = internAtom(connection, "TARGETS");
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::printf("held\n");
    std::fflush(stdout);

    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        xcb_flush(connection);
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if ((event->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
                const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = request->time;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                if (request->target == targets) {
                    const xcb_atom_t offered[] = {targets, utf8};
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                                        request->property, XCB_ATOM_ATOM, 32, 2, offered);
                    notify.property = request->property;
                }
                xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&notify));
            }
            std::free(event);
        }
        xcb_flush(connection);
        std::printf("answered\n");
        std::fflush(stdout);
    }
    xcb_disconnect(connection);
    return 0;
}

// The other program of the clipboard case: offers what each line of its input names and
// keeps it on offer until its input ends.
int offerClipboard(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A notifier instead of a blocking read, because under X11 the owner of the clipboard must
    // keep its event loop running to hand out the data on request.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char line[64] = {};
        if (!std::fgets(line, sizeof line, stdin)) {
            QCoreApplication::quit();
            return;
        }
        if (QByteArray(line).startsWith("text")) {
            QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        } else {
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            QGuiApplication::clipboard()->setImage(picture);
        }
        std::printf("offered\n");
        // Output to a pipe is buffered, so without the flush the waiting test would not see the
        // answer.
        std::fflush(stdout);
    });
    return app.exec();
}

// The window runs on the Xvfb server when there is one, else offscreen with the X11 case
// skipped.
int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--offer-clipboard") == 0)
        return offerClipboard(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--hold-clipboard") == 0)
        return holdClipboard();
    XServer xvfb;
    server = &xvfb;
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        serverMissing = QStringLiteral("Xvfb is not installed");
    else if (!xvfb.start(QSize(800, 600)))
        serverMissing = QStringLiteral("Xvfb did not start");
    if (serverMissing.isEmpty()) {
        qputenv("DISPLAY", xvfb.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QApplication app(argc, argv);
    TestRefresherX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refresher_x11.moc"
