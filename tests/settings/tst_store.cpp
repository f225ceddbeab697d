#include "tests/settings/settingsfixture.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/richedit/richedit.h"
#include "platform/system/formbounds.h"
#include "platform/widgets/alignlayout.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "tests/support/standarderror.h"

namespace {

// Compared whole with the dialog's text, so the leading blank and the blank before the full stop
// count.
const QString registered = QStringLiteral(" Mivra was registered successfully .");
const QString problem = QStringLiteral("There was a problem running the program.");

// Keeps the order of defaults(), so comparing this list with the stored names also checks the
// order in which values were written.
QStringList defaultNames()
{
    QStringList names;
    for (const auto &value : SettingsFixture::defaults())
        names.append(value.first);
    return names;
}

// What the window shows of one setting, as text.
QString probe(const QString &what)
{
    // isVisibleTo(Form1) leaves out whether Form1 itself is on screen. Bar and menu item are
    // reported separately, so a disagreement shows up as "hidden checked".
    if (what == QLatin1String("standard"))
        return QStringLiteral("%1 %2").arg(Form1->ToolBar1->isVisibleTo(Form1) ? "shown" : "hidden",
                                           Form1->Standard1->isChecked() ? "checked" : "unchecked");
    // "shown" needs both the bar and the menu item; "hidden" is also the answer when only one of
    // them is on.
    if (what == QLatin1String("font"))
        return Form1->ToolBar3->isVisibleTo(Form1) && Form1->Font3->isChecked() ? "shown"
                                                                                : "hidden";
    if (what == QLatin1String("wordwrap"))
        return Form1->RichEdit1->WordWrap() ? "on" : "off";
    // "lowered" stands for every bevel other than pbNone.
    if (what == QLatin1String("clock"))
        return QStringLiteral("%1 %2").arg(
            Form1->LCD->isVisibleTo(Form1) ? "shown" : "hidden",
            Form1->ALStatusBar1->Panels(8)->Bevel() == platform::pbNone ? "flat" : "lowered");
    if (what == QLatin1String("associate"))
        return AssociateEnabled ? "on" : "off";
    if (what == QLatin1String("savewindow"))
        return SaveWindowEnabled ? "on" : "off";
    // Every state but maximized reads as "normal", a minimized one included.
    if (what == QLatin1String("state"))
        return Form1->isMaximized() ? "maximized" : "normal";
    if (what == QLatin1String("width"))
        return QString::number(platform::formBounds(Form1).width());
    // No row expects this text, so a mistyped probe name fails its comparison.
    return QStringLiteral("unknown probe");
}

} // namespace

// Qt Test runs the private slots as tests, except reading_data(), which it pairs with reading() by
// name and calls first to get the rows.
class TestStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesEveryDefaultAndSaysSo();
    void laterStartsWriteOnlyWhatIsMissing();
    void reading_data();
    void reading();
    void faultyNumberStopsTheReadingThere();
    void numberValueStopsTheReadingAtIt();
    void storeThatCannotBeUsedFailsStartUp();
};

void TestStore::firstStartWritesEveryDefaultAndSaysSo()
{
    SettingsFixture fixture;
    fixture.script.answer(platform::mrOk);
    fixture.start();

    QCOMPARE(fixture.messages(), QStringList{registered});
    QCOMPARE(fixture.script.last().type, QStringLiteral("Information"));
    QCOMPARE(fixture.script.last().buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(fixture.names(), defaultNames());
    // Only the text of "Path" is left out; the list of names compared above still covers its
    // presence.
    for (const auto &[name, text] : SettingsFixture::defaults())
        if (name != QLatin1String("Path"))
            QCOMPARE(fixture.value(name), text);

    QVERIFY(Form1->isMaximized());
    // The window is maximized here, so these bounds are the ones it returns to, not the area it
    // fills at the moment.
    QCOMPARE(platform::formBounds(Form1), QRect(20, 20, 500, 300));
    QCOMPARE(probe("standard"), QStringLiteral("shown checked"));
    QCOMPARE(probe("clock"), QStringLiteral("shown lowered"));
    QCOMPARE(probe("wordwrap"), QStringLiteral("on"));
    // Pairs of top and left: ToolBar1 at 2 and 11, then ToolBar2 and ToolBar3 sharing the row at
    // 28, with ToolBar3 on the left at 11 and ToolBar2 at 236.
    QCOMPARE(QList<int>({Form1->ToolBar1->Top(), Form1->ToolBar1->Left(), Form1->ToolBar2->Top(),
                         Form1->ToolBar2->Left(), Form1->ToolBar3->Top(), Form1->ToolBar3->Left()}),
             QList<int>({2, 11, 28, 236, 28, 11}));
    QVERIFY(SaveWindowEnabled);
    QVERIFY(!AssociateEnabled);
    QVERIFY(SaveDirectory.isEmpty() && OpenDirectory.isEmpty() && SkinFile.isEmpty());
    QVERIFY(editorFillsWindow());
}

void TestStore::laterStartsWriteOnlyWhatIsMissing()
{
    SettingsFixture fixture;
    fixture.store({{"Path", platform::ProgramFolder()}});
    const QByteArray stored = fixture.fileText();
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList());
    // Comparing the whole file shows that start-up neither added, dropped nor reordered a value.
    QCOMPARE(fixture.fileText(), stored);
    // Exit can write settings, so the first run must end before the store is replaced below.
    fixture.exit();

    // A value deleted by hand: only it is written, at the end, and the message comes again.
    QList<QByteArray> lines;
    // The two-argument arg() fills both places in one pass, so a percent sign in a value is not
    // taken for a placeholder. Nothing is escaped, which relies on defaults without quotes or
    // backslashes.
    for (const auto &[name, text] : SettingsFixture::defaults())
        if (name != QLatin1String("Clock"))
            lines.append(QStringLiteral("\"%1\"=\"%2\"").arg(name, text).toUtf8());
    fixture.storeLines(lines);
    fixture.script.answer(platform::mrOk);
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList{registered});
    QStringList expected = defaultNames();
    expected.removeOne(QStringLiteral("Clock"));
    QCOMPARE(fixture.names(), expected << QStringLiteral("Clock"));
    QCOMPARE(fixture.value(QStringLiteral("Clock")), QStringLiteral("1"));
}

void TestStore::reading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Standard 0") << "Standard"
                                << "0"
                                << "standard"
                                << "hidden unchecked";
    QTest::newRow("Standard empty") << "Standard"
                                    << ""
                                    << "standard"
                                    << "shown checked";
    QTest::newRow("Standard 00") << "Standard"
                                 << "00"
                                 << "standard"
                                 << "shown checked";
    QTest::newRow("Standard blank 0") << "Standard"
                                      << " 0"
                                      << "standard"
                                      << "shown checked";
    QTest::newRow("Standard no") << "Standard"
                                 << "no"
                                 << "standard"
                                 << "shown checked";
    QTest::newRow("Font 0") << "Font"
                            << "0"
                            << "font"
                            << "hidden";
    QTest::newRow("Wordwrap 0") << "Wordwrap"
                                << "0"
                                << "wordwrap"
                                << "off";
    QTest::newRow("Wordwrap no") << "Wordwrap"
                                 << "no"
                                 << "wordwrap"
                                 << "on";
    QTest::newRow("Clock 0") << "Clock"
                             << "0"
                             << "clock"
                             << "hidden flat";
    QTest::newRow("Clock 00") << "Clock"
                              << "00"
                              << "clock"
                              << "shown lowered";
    QTest::newRow("Associate empty") << "Associate"
                                     << ""
                                     << "associate"
                                     << "on";
    QTest::newRow("Associate 1") << "Associate"
                                 << "1"
                                 << "associate"
                                 << "on";
    QTest::newRow("Savewindow empty") << "Savewindow"
                                      << ""
                                      << "savewindow"
                                      << "on";
    QTest::newRow("Savewindow 0") << "Savewindow"
                                  << "0"
                                  << "savewindow"
                                  << "off";
    QTest::newRow("State lower case") << "State"
                                      << "wsmaximized"
                                      << "state"
                                      << "normal";
    QTest::newRow("State wsMinimized") << "State"
                                       << "wsMinimized"
                                       << "state"
                                       << "normal";
    QTest::newRow("State wsNormal") << "State"
                                    << "wsNormal"
                                    << "state"
                                    << "normal";
    QTest::newRow("Width blank first") << "Width"
                                       << " 640"
                                       << "width"
                                       << "640";
    QTest::newRow("Width hexadecimal") << "Width"
                                       << "$280"
                                       << "width"
                                       << "640";
    // Narrower, the window could be neither seen nor closed.
    QTest::newRow("Width zero") << "Width"
                                << "0"
                                << "width"
                                << "200";
}

void TestStore::reading()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, shown);
    // A fresh fixture for each row keeps one stored value from affecting the next. No answer is
    // queued, because these values must raise no dialog.
    SettingsFixture fixture;
    fixture.store({{name, text}, {"Path", platform::ProgramFolder()}});
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList());
    QCOMPARE(probe(what), shown);
}

void TestStore::faultyNumberStopsTheReadingThere()
{
    // One text has valid digits followed by a blank, the other no digits at all; both must stop
    // the reading in the same way.
    for (const QString &faulty : {QStringLiteral("640 "), QStringLiteral("abc")}) {
        SettingsFixture fixture;
        fixture.store({{"Path", "/p/"},
                       {"Save", "/s"},
                       {"Skin", "/k.bmp"},
                       {"Open", "/o"},
                       {"Width", faulty},
                       {"State", "wsNormal"},
                       {"Standard", "0"},
                       {"Associate", "1"}});
        fixture.script.answer(platform::mrOk);
        fixture.start();
        QCOMPARE(fixture.messages(), QStringList{problem});
        QCOMPARE(fixture.script.last().type, QStringLiteral("Error"));
        QCOMPARE(ProgramPath, QStringLiteral("/p/"));
        QCOMPARE(SaveDirectory, QStringLiteral("/s"));
        QCOMPARE(SkinFile, QStringLiteral("/k.bmp"));
        QCOMPARE(OpenDirectory, QStringLiteral("/o"));
        // Nothing from "Width" on: the window keeps its design, start-up skips its steps.
        QCOMPARE(platform::formBounds(Form1), QRect(225, 124, 587, 576));
        // "Standard" is stored as "0", so a bar still shown proves that the value was never
        // applied.
        QCOMPARE(probe("standard"), QStringLiteral("shown checked"));
        // Both switches are stored as "1", so either one being true would mean that reading went
        // on past "Width".
        QVERIFY(!SaveWindowEnabled);
        QVERIFY(!AssociateEnabled);
        QVERIFY(!editorFillsWindow());
        QCOMPARE(Form1->FlatComboBox1->count(), 0);
        QCOMPARE(Form1->SaveDialog1->FileName(), QString());
        QCOMPARE(Form1->LCD->Value(), QStringLiteral("00:00"));
        QCOMPARE(fixture.value(QStringLiteral("Path")), QStringLiteral("/p/")); // not compared

        // With window saving unknown, the exit leaves the faulty text, and so the switches.
        fixture.exit();
        QCOMPARE(fixture.value(QStringLiteral("Width")), faulty);
        QCOMPARE(fixture.value(QStringLiteral("Savewindow")), QStringLiteral("1"));
        QCOMPARE(fixture.value(QStringLiteral("Associate")), QStringLiteral("1"));
    }
}

void TestStore::numberValueStopsTheReadingAtIt()
{
    SettingsFixture fixture;
    // These values bracket the stopping point: "Wordwrap" is read before "Clock" and must take
    // effect, "Associate" is read after it and must not. The number goes in as a raw line because
    // the pairs are stored as strings.
    fixture.store({{"Wordwrap", "0"}, {"Associate", "1"}, {"Path", platform::ProgramFolder()}},
                  {"\"Clock\"=dword:00000001"});
    fixture.script.answer(platform::mrOk);
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList{problem}); // the fill-in counts it as present
    QCOMPARE(probe("wordwrap"), QStringLiteral("off"));
    QVERIFY(!AssociateEnabled);

    // The exit writes "Clock" as a string again, so the next start reads it.
    fixture.exit();
    QCOMPARE(fixture.value(QStringLiteral("Clock")), QStringLiteral("1"));
    fixture.start();
    // The list still holds the first run's message; its unchanged length shows that the second
    // start raised none.
    QCOMPARE(fixture.messages(), QStringList{problem});
    QVERIFY(AssociateEnabled);
}

void TestStore::storeThatCannotBeUsedFailsStartUp()
{
    // No key can be made where a file stands in for the folder: the first default fails.
    SettingsFixture fixture;
    fixture.writeFile("Windows Registry Editor Version 5.00\n");
    qputenv("MIVRA_REGISTRY", QFile::encodeName(fixture.path + QStringLiteral("/registry.reg")));
    fixture.script.answer(platform::mrOk);
    fixture.start();
    QCOMPARE(fixture.messages(), QStringList{problem});
    QCOMPARE(SettingsRegistry, nullptr);
    QVERIFY(!editorFillsWindow());
    fixture.script.answer(platform::mrOk);
    fixture.exit();
    QCOMPARE(fixture.messages().last(), QStringLiteral("Failed to set data for 'Wordwrap'"));

    // A damaged store is reported the same way and left as it is, at exit too.
    qputenv("MIVRA_REGISTRY", QFile::encodeName(fixture.path));
    const QByteArray damaged = "Windows Registry Editor Version 5.00\n\n"
                               "[HKEY_CURRENT_USER\\SOFTWARE\\Mivra]\n\"Save\"=\"/home\n";
    fixture.writeFile(damaged);
    fixture.script.clear();
    fixture.script.answer(platform::mrOk);
    fixture.script.answer(platform::mrOk);
    StandardErrorCapture standardError;
    fixture.start();
    // The box names no cause; standard error names the file and the line.
    QVERIFY(standardError.text().startsWith(
        QStringLiteral("mivra: The registry file %1 cannot be read at line 4")
            .arg(fixture.path)
            .toLocal8Bit()));
    fixture.exit();
    QCOMPARE(fixture.messages().size(), 2);
    QCOMPARE(fixture.messages().first(), problem);
    QVERIFY(fixture.messages().last().startsWith(
        QStringLiteral("The registry file %1 cannot be read at line 4").arg(fixture.path)));
    QCOMPARE(fixture.fileText(), damaged);
}

// A Q_OBJECT class defined in a .cpp file needs its moc output included here, or its meta-object
// is missing when linking.
QTEST_MAIN(TestStore)
#include "tst_store.moc"
