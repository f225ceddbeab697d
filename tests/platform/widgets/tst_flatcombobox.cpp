#include "platform/widgets/flatcombobox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using platform::TFlatComboBox;

namespace {

// Counts the Return presses that reach the box itself.
class ReturnFilter : public QObject
{
public:
    int returns = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            ++returns;
        return false;
    }
};

} // namespace

class TestFlatComboBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { box.reset(); }

    void typedTextIsNotInserted();
    void arrowsOnTheClosedBoxArePicks();
    void returnReachesTheBoxAndKeyUp();
    void sortedItems();
    void droppedDownItemsAre13PixelsHigh();
    void listOpensAtTheTextsItemAndPicksNothing();
    void openListIsAsWideAsItsWidestItem();

private:
    std::unique_ptr<TFlatComboBox> box;
};

void TestFlatComboBox::init()
{
    box = std::make_unique<TFlatComboBox>();
    box->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10")});
    box->setCurrentIndex(-1);
    box->setEditText(QStringLiteral("8"));
    box->show();
    box->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));
    box->setFocus();
}

void TestFlatComboBox::typedTextIsNotInserted()
{
    box->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentText(), QStringLiteral("13"));
}

void TestFlatComboBox::arrowsOnTheClosedBoxArePicks()
{
    QSignalSpy clicked(box.get(), &TFlatComboBox::OnClick);
    // From the text "8" with no item selected, Down picks the next item.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(box->currentText(), QStringLiteral("9"));
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(box->currentText(), QStringLiteral("8"));
    QCOMPARE(clicked.count(), 2);
    // At the first item Up changes nothing and raises nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(clicked.count(), 2);
    QVERIFY(!box->view()->isVisible());
}

void TestFlatComboBox::returnReachesTheBoxAndKeyUp()
{
    ReturnFilter filter;
    box->installEventFilter(&filter);
    QList<quint16> released;
    connect(box.get(), &TFlatComboBox::OnKeyUp,
            [&](quint16 &key, Qt::KeyboardModifiers) { released << key; });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QCOMPARE(filter.returns, 1);
    QCOMPARE(released, QList<quint16>({13, 'A'}));
}

void TestFlatComboBox::sortedItems()
{
    TFlatComboBox names;
    names.setSorted(true);
    names.setItems({QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    QCOMPARE(names.itemText(0), QStringLiteral("a"));
    QCOMPARE(names.itemText(1), QStringLiteral("b"));
    QCOMPARE(names.itemText(2), QStringLiteral("C"));
}

void TestFlatComboBox::droppedDownItemsAre13PixelsHigh()
{
    // Styled as the main window styles its font boxes.
    box->setColors(Qt::white, Qt::lightGray, Qt::darkGray);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    for (int row = 0; row < box->count(); ++row)
        QCOMPARE(list->visualRect(box->model()->index(row, 0)).height(), 13);
    box->hidePopup();
}

void TestFlatComboBox::listOpensAtTheTextsItemAndPicksNothing()
{
    QSignalSpy clicks(box.get(), &TFlatComboBox::OnClick);
    box->setEditText(QStringLiteral("10"));
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(box->view()->currentIndex().row(), 2);
    box->hidePopup();
    // Opening the list picks nothing, and neither does leaving the box with typed text.
    QCOMPARE(box->currentText(), QStringLiteral("10"));
    box->setFocus();
    box->setEditText(QStringLiteral("9"));
    box->lineEdit()->clearFocus();
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("9"));
}

// Long names that differ only at their ends can be told apart in the open list.
void TestFlatComboBox::openListIsAsWideAsItsWidestItem()
{
    const QString longest = QStringLiteral("DejaVu Serif Condensed Extra Long Name");
    box->addItems({QStringLiteral("DejaVu Sans Condensed"), longest});
    box->setFixedWidth(161);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex item = box->model()->index(box->findText(longest), 0);
    list->scrollTo(item);
    const int needed = list->fontMetrics().horizontalAdvance(longest);
    QVERIFY2(list->viewport()->width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(needed)));
    QVERIFY(list->visualRect(item).width() >= needed);
    box->hidePopup();
    QCOMPARE(box->width(), 161);
}

QTEST_MAIN(TestFlatComboBox)
#include "tst_flatcombobox.moc"
