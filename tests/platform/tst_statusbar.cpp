/*
 * Checks the panel layout, repaint counting and text room of TALStatusBar. Panels are numbered
 * from 0 in the order they are added, and the tests read their places with panelRect and textRect.
 * Apart from the size grip test, which needs a shown window, the tests work on a bar that is never
 * shown.
 */
#include "platform/statusbar.h"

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
    void indicatorTextsFitTheirPanels();
};

void TestStatusBar::panelEdgesAreSumsOfWidths()
{
    TALStatusBar bar;
    bar.resize(400, 19);
    bar.addPanel(QStringLiteral("Row"), 50, platform::pbLowered);
    bar.addPanel(QString(), 200, platform::pbNone);
    bar.addPanel(QString(), 50, platform::pbNone);
    // A panel starts where the widths before it add up to: 0, 50 and 250. The last one takes the
    // rest, 400 - 250 = 150.
    QCOMPARE(bar.panelRect(0), QRect(0, 0, 50, 19));
    QCOMPARE(bar.panelRect(1), QRect(50, 0, 200, 19));
    // The last panel reaches the end of the bar whatever its width.
    QCOMPARE(bar.panelRect(2), QRect(250, 0, 150, 19));
    // A panel of width 0 takes no room, so the last one moves to 50 and grows to 350.
    bar.Panels(1)->setWidth(0);
    QCOMPARE(bar.panelRect(2), QRect(50, 0, 350, 19));
}

void TestStatusBar::equalValuesDoNothing()
{
    TALStatusBar bar;
    platform::TStatusPanel *panel = bar.addPanel(QStringLiteral("NUM"), 33, platform::pbLowered);
    // Taken after addPanel, so repaints caused by adding the panel do not count.
    const int before = bar.panelRepaints();
    panel->setText(QStringLiteral("NUM"));
    panel->setWidth(33);
    panel->setBevel(platform::pbLowered);
    QCOMPARE(bar.panelRepaints(), before);
    panel->setText(QString());
    panel->setBevel(platform::pbNone);
    panel->setWidth(40);
    // One for each real change. No events are processed in between, so the count has to rise in
    // the setters themselves and not when painting happens.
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
    // QRect::right() is the last column inside the rectangle, hence the - 1: 586 for a width of
    // 587.
    QCOMPARE(grip->geometry().right(), bar.width() - 1);
}

// The texts the program shows in its narrow panels, at their designed widths.
void TestStatusBar::indicatorTextsFitTheirPanels()
{
    TALStatusBar bar;
    bar.resize(600, 19);
    const QList<QPair<QString, int>> panels = {{"Row:999", 50}, {"Col:999", 50}, {"Modified", 50},
                                               {"NUM", 33},     {"CAPS", 36},    {"SCRL", 37}};
    for (const auto &[text, width] : panels)
        bar.addPanel(text, width, platform::pbLowered);
    const QFontMetrics metrics(bar.font());
    // Compares with textRect, the room left for the text, and measures in the bar's own font; a
    // failure names the text that does not fit.
    for (int i = 0; i < panels.size(); ++i)
        QVERIFY2(metrics.horizontalAdvance(panels[i].first) <= bar.textRect(i).width(),
                 qPrintable(panels[i].first));
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
