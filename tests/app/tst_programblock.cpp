#include "app/programmain.h"
#include "editor/form1.h"
#include "help/helpwindow.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/system/application.h"
#include "platform/system/exception.h"
#include "platform/widgets/forms.h"
#include "settings/settingsdialog.h"
#include "tests/support/dialogscript.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QStringList events;

// Logs its lifetime and throws from both handlers, which shows that the pointer is set before
// DoCreate runs and that a failing handler stops neither creation nor deletion.
struct Probe : platform::FormEvents
{
    static Probe *instance;
    Probe() { events << QStringLiteral("construct"); }
    ~Probe() override { events << QStringLiteral("delete"); }
    void DoCreate() override
    {
        events << (instance == this ? QStringLiteral("create, instance set")
                                    : QStringLiteral("create, instance unset"));
        throw platform::Exception(QStringLiteral("creation failed"));
    }
    void DoDestroy() override
    {
        events << QStringLiteral("destroy");
        throw platform::Exception(QStringLiteral("destruction failed"));
    }
};
Probe *Probe::instance = nullptr;

} // namespace

class TestProgramBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlersRunWithInstanceSetAndErrorsAreShown();
    void programCreatesThreeWindowsAndEndsWithTheMainWindow();
};

void TestProgramBlock::handlersRunWithInstanceSetAndErrorsAreShown()
{
    DialogScript script;
    // One answer for each of the two error messages.
    script.answer(platform::mrOk);
    script.answer(platform::mrOk);
    events.clear();

    platform::CreateForm(Probe::instance);
    QVERIFY(Probe::instance);
    platform::DestroyForm(Probe::instance);

    QCOMPARE(events, (QStringList{"construct", "create, instance set", "destroy", "delete"}));
    QCOMPARE(Probe::instance, nullptr);
    QCOMPARE(script.shown().size(), 2);
    // The thrown text has no full stop; the shown one does.
    QCOMPARE(script.shown().at(0).text, QStringLiteral("creation failed."));
    QCOMPARE(script.shown().at(1).text, QStringLiteral("destruction failed."));
}

void TestProgramBlock::programCreatesThreeWindowsAndEndsWithTheMainWindow()
{
    const QTemporaryDir dir;
    // Must be set before ProgramMain runs; the path lies in the temporary folder.
    qputenv("MIVRA_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.reg"))));
    DialogScript script;
    for (int i = 0; i < 8; ++i)
        script.answer(platform::mrNo);
    bool allAlive = false;
    // Fires once an event loop runs, which happens inside ProgramMain.
    QTimer::singleShot(0, [&] {
        allAlive = Form1 && TheSettings1 && TheHelp && Form1->isVisible() &&
                   !TheSettings1->isVisible() && !TheHelp->isVisible();
        Form1->close();
    });
    QCOMPARE(ProgramMain(), 0);
    // Checked out here because QVERIFY inside the lambda would return from the lambda alone.
    QVERIFY(allAlive);
    QCOMPARE(Form1, nullptr);
    QCOMPARE(TheSettings1, nullptr);
    QCOMPARE(TheHelp, nullptr);
}

QTEST_MAIN(TestProgramBlock)
#include "tst_programblock.moc"
