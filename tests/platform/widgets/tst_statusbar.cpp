#include "platform/widgets/statusbar.h"

#include <QFontMetrics>
#include <QSizeGrip>
#include <QTest>

using platform::TALStatusBar;

class TestStatusBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void panelEdgesAreSumsOfWidths();
    void equalValuesDoNothing();
    void sizeGripAtTheRightEnd();
    void indicatorTextsFitTheirPanels_data();
    void indicatorTextsFitTheirPanels();
};

void TestStatusBar::panelEdgesAreSumsOfWidths()
{
    TALStatusBar bar;
    bar.resize(400, 19);
    bar.addPanel(QStringLiteral("Row"), 50, platform::pbLowered);
    bar.addPanel(QString(), 200, platform::pbNone);
    bar.addPanel(QString(), 50, platform::pbNone);
    QCOMPARE(bar.panelRect(0), QRect(0, 0, 50, 19));
    QCOMPARE(bar.panelRect(1), QRect(50, 0, 200, 19));
    // The last panel reaches the end of the bar whatever its width.
    QCOMPARE(bar.panelRect(2), QRect(250, 0, 150, 19));
    bar.Panels(1)->setWidth(0);
    QCOMPARE(bar.panelRect(2), QRect(50, 0, 350, 19));
}

void TestStatusBar::equalValuesDoNothing()
{
    TALStatusBar bar;
    platform::TStatusPanel *panel = bar.addPanel(QStringLiteral("NUM"), 33, platform::pbLowered);
    const int before = bar.panelRepaints();
    panel->setText(QStringLiteral("NUM"));
    panel->setWidth(33);
    panel->setBevel(platform::pbLowered);
    QCOMPARE(bar.panelRepaints(), before);
    panel->setText(QString());
    panel->setBevel(platform::pbNone);
    panel->setWidth(40);
    QCOMPARE(bar.panelRepaints(), before + 3);
    QCOMPARE(panel->Text(), QString());
    QCOMPARE(panel->Bevel(), platform::pbNone);
    QCOMPARE(panel->Width(), 40);
}

void TestStatusBar::sizeGripAtTheRightEnd()
{
    TALStatusBar bar;
    bar.resize(587, 19);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto *grip = bar.findChild<QSizeGrip *>();
    QVERIFY(grip);
    QCOMPARE(grip->geometry().right(), bar.width() - 1);
}

// The main window's panels at their designed widths and bevels, in a bar 587 pixels wide.
void addDesignPanels(TALStatusBar &bar)
{
    bar.resize(587, 19);
    const QList<QPair<int, platform::TStatusPanelBevel>> panels = {
        {50, platform::pbLowered}, {50, platform::pbLowered}, {50, platform::pbLowered},
        {187, platform::pbNone},   {33, platform::pbLowered}, {36, platform::pbLowered},
        {37, platform::pbLowered}, {50, platform::pbNone},    {48, platform::pbLowered},
        {50, platform::pbNone}};
    for (const auto &[width, bevel] : panels)
        bar.addPanel(QString(), width, bevel);
}

bool fits(const TALStatusBar &bar, int index)
{
    const QString text = bar.Panels(index)->Text();
    return QFontMetrics(bar.textFont(index)).horizontalAdvance(text) <= bar.textRect(index).width();
}

void TestStatusBar::indicatorTextsFitTheirPanels_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("1 digit") << "1";
    QTest::newRow("4 digits") << "1281";
    QTest::newRow("7 digits") << "1234567";
}

// Row and column of up to seven digits, "Modified" and the lock states can all be read in full;
// a panel grows only when its text needs it, out of the spacer after it, so the clock's panel
// stays where the window puts the clock.
void TestStatusBar::indicatorTextsFitTheirPanels()
{
    QFETCH(QString, number);
    TALStatusBar bar;
    addDesignPanels(bar);
    const QRect clockPanel = bar.panelRect(8);
    const QStringList texts = {"Row:" + number, "Col:" + number, "Modified", {},
                               "NUM",           "CAPS",          "SCRL"};
    for (int i = 0; i < texts.size(); ++i)
        bar.Panels(i)->setText(texts[i]);
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(fits(bar, i), qPrintable(texts[i]));
    QCOMPARE(bar.panelRect(8), clockPanel);
    if (number.size() == 1)
        QCOMPARE(bar.panelRect(0).width(), 50);

    bar.Panels(0)->setText(QStringLiteral("Row:1"));
    QCOMPARE(bar.panelRect(0).width(), 50);
    QVERIFY(fits(bar, 0));
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
