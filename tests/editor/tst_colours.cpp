#include "editor/form1.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/columnmenu.h"
#include "platform/widgets/menus.h"
#include "tests/editor/quietwindow.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <memory>

using platform::TMenuItem;
using platform::TRxRichEdit;

class TestColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { form.reset(); }

    void itemsGiveTheirExactColour_data();
    void itemsGiveTheirExactColour();
    void choosingTheCheckedItemKeepsTheCheck();
    void emptySelectionColoursTheTextTypedNext();
    void blackAndAutomaticSurviveSaveAndReopen();
    void whiteHeadsTheSecondColumn();
    void itemsAreChosenWithMouseAndMnemonic();

private:
    TRxRichEdit *edit() const { return form->RichEdit1; }
    QColor colourAt(int position) const;
    QList<TMenuItem *> checkedItems() const;

    std::unique_ptr<TForm1> form;
};

void TestColours::init()
{
    form = makeQuietWindow();
}

// The foreground of the character after position, invalid for the automatic colour.
QColor TestColours::colourAt(int position) const
{
    QTextCursor cursor(edit()->document());
    // A cursor reports the format of the character before it, hence the step: for position 3 it
    // stands at 4.
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    // The property has to be asked for, because a missing foreground would read as a default
    // brush, whose colour is black, and automatic text would pass for black text.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor();
}

QList<TMenuItem *> TestColours::checkedItems() const
{
    QList<TMenuItem *> checked;
    // The list keeps the menu's order. Comparing it with a list of one item shows both that this
    // item is checked and that no other is.
    for (QAction *action : form->PopupMenu2->actions())
        if (action->isChecked())
            checked.append(qobject_cast<TMenuItem *>(action));
    return checked;
}

void TestColours::itemsGiveTheirExactColour_data()
{
    // Counts the menu's actions from 0, so the table below must follow the menu's order: Black is
    // 0, White 8, Gray 15. An action inserted in the menu shifts all rows after it.
    QTest::addColumn<int>("index"); // place in the menu
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    const struct
    {
        const char *caption;
        int r, g, b;
    } items[] = {
        {"&Black", 0, 0, 0},           {"Y&ellow", 255, 255, 0},   {"&Green", 0, 255, 0},
        {"&Aqua", 0, 255, 255},        {"B&lue", 0, 0, 255},       {"&Pink", 255, 0, 255},
        {"&Red", 255, 0, 0},           {"&Silver", 192, 192, 192}, {"&White", 255, 255, 255},
        {"&Dark yellow", 128, 128, 0}, {"Dar&k green", 0, 128, 0}, {"&Teal", 0, 128, 128},
        {"&Navy blue", 0, 0, 128},     {"&Violet", 128, 0, 128},   {"Da&rk red", 128, 0, 0},
        {"Gra&y", 128, 128, 128},
    };
    int index = 0;
    for (const auto &item : items) {
        QTest::newRow(item.caption)
            << index << QString::fromLatin1(item.caption) << QColor(item.r, item.g, item.b);
        ++index;
    }
}

// Chosen from the menu, each item colours the whole selection, checks itself alone, and
// shows its colour in a black-bordered swatch.
void TestColours::itemsGiveTheirExactColour()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    auto *item = qobject_cast<TMenuItem *>(form->PopupMenu2->actions().at(index));
    QVERIFY(item);
    QCOMPARE(item->text(), caption);

    edit()->setPlainText(QStringLiteral("one\ntwo"));
    edit()->SelectAll();
    item->trigger();

    // The first and last characters of both lines; position 3 is the paragraph break, which the
    // colour has to cross.
    for (int position : {0, 2, 4, 6})
        QCOMPARE(colourAt(position), colour);
    QCOMPARE(edit()->SelAttributes()->Color(), platform::fromQColor(colour));
    QCOMPARE(checkedItems(), QList<TMenuItem *>{item});

    const QImage swatch = item->icon().pixmap(16, 16).toImage();
    // With this size settled, 15,15 is the corner opposite 0,0, so the two black pixels stand for
    // the border and 8,8 for the filling.
    QCOMPARE(swatch.size(), QSize(16, 16));
    QCOMPARE(swatch.pixelColor(8, 8), colour);
    QCOMPARE(swatch.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(swatch.pixelColor(15, 15), QColor(Qt::black));
}

void TestColours::choosingTheCheckedItemKeepsTheCheck()
{
    edit()->setPlainText(QStringLiteral("text"));
    edit()->SelectAll();
    form->Red1->trigger();
    // Changes the colour without the menu, so that the second choice of Red has something to do.
    // Triggering a checked action would normally clear its check; here it must colour the text
    // again and stay checked.
    edit()->SelAttributes()->setColor(platform::clBlue);
    form->Red1->trigger();
    QCOMPARE(edit()->SelAttributes()->Color(), platform::clRed);
    QCOMPARE(checkedItems(), QList<TMenuItem *>{form->Red1});
}

void TestColours::emptySelectionColoursTheTextTypedNext()
{
    edit()->setPlainText(QStringLiteral("old"));
    // The caret stands behind "old", so the typed letters take positions 3 to 5, and position 2
    // must keep the automatic colour.
    edit()->setSelStart(3);
    form->Teal1->trigger();
    QTest::keyClicks(edit(), QStringLiteral("new"));
    QCOMPARE(edit()->toPlainText(), QStringLiteral("oldnew"));
    QVERIFY(!colourAt(2).isValid());
    QCOMPARE(colourAt(3), QColor(0, 128, 128));
    QCOMPARE(colourAt(5), QColor(0, 128, 128));
}

// Explicit black is a colour of its own: it matches the black item, the automatic colour
// matches none, and the saved document keeps them apart.
void TestColours::blackAndAutomaticSurviveSaveAndReopen()
{
    edit()->setPlainText(QStringLiteral("auto black"));
    // Only "black", positions 5 to 9, gets the explicit colour; "auto" is left as it was.
    edit()->setSelStart(5);
    edit()->setSelLength(5);
    form->Black1->trigger();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.rtf"));
    edit()->Lines()->SaveToFile(path);
    // Emptied before loading, so that the text and colours checked below can only come from the
    // file.
    edit()->Clear();
    edit()->Lines()->LoadFromFile(path);
    QCOMPARE(edit()->toPlainText(), QStringLiteral("auto black"));

    edit()->setSelStart(0);
    edit()->setSelLength(4);
    QCOMPARE(edit()->SelAttributes()->Color(), platform::clWindowText);
    edit()->setSelStart(5);
    edit()->setSelLength(5);
    QCOMPARE(edit()->SelAttributes()->Color(), platform::clBlack);
}

void TestColours::whiteHeadsTheSecondColumn()
{
    auto *menu = qobject_cast<platform::TColumnMenu *>(form->PopupMenu2);
    QVERIFY(menu);
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Sixteen items in two columns make eight rows: Black and Silver are the top and bottom of the
    // first column, White and Gray those of the second.
    const QRect black = menu->itemRect(form->Black1);
    const QRect silver = menu->itemRect(form->Silver1);
    const QRect white = menu->itemRect(form->White1);
    const QRect gray = menu->itemRect(form->Gray1);
    QCOMPARE(white.top(), black.top());
    QVERIFY(white.left() > silver.right());
    QCOMPARE(gray.top(), silver.top());
    QVERIFY(silver.top() > black.top());
    QVERIFY(menu->rect().contains(gray));
    QVERIFY(menu->rect().contains(silver));
    // Finding an item by point must agree with the rectangle reported for it, as mouse clicks
    // depend on it.
    QCOMPARE(menu->itemAt(white.center()), form->White1);
    menu->close();
}

// A click on an item chooses it; R chooses "&Red", which keeps the letter, while "Da&rk red"
// shows no mnemonic at all, every other letter of it being taken.
void TestColours::itemsAreChosenWithMouseAndMnemonic()
{
    auto *menu = qobject_cast<platform::TColumnMenu *>(form->PopupMenu2);
    edit()->setPlainText(QStringLiteral("text"));
    edit()->SelectAll();

    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(form->Navy1).center());
    QVERIFY(!menu->isVisible());
    QCOMPARE(edit()->SelAttributes()->Color(), platform::clNavy);
    QCOMPARE(checkedItems(), QList<TMenuItem *>{form->Navy1});

    // Only the caption on display loses its mnemonic; the item's own text stays as it was.
    QCOMPARE(menu->shownCaption(form->Red1), QStringLiteral("&Red"));
    QCOMPARE(menu->shownCaption(form->Darkred1), QStringLiteral("Dark red"));
    QCOMPARE(form->Darkred1->text(), QStringLiteral("Da&rk red"));
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // The key chooses at once because a single item answers to R. With two, a menu would only move
    // the highlight between them.
    QTest::keyClick(menu, Qt::Key_R);
    QVERIFY(!menu->isVisible());
    QCOMPARE(edit()->SelAttributes()->Color(), platform::clRed);
    QCOMPARE(checkedItems(), QList<TMenuItem *>{form->Red1});

    // The arrows walk the columns: Down twice to Yellow, Right across to Dark yellow.
    menu->popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Clears any highlight left from opening, so that the first Down lands on Black and the second
    // on Yellow. Right then keeps the row and changes the column, from place 1 to place 9.
    menu->setActiveAction(nullptr);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), form->Yellow1);
    QTest::keyClick(menu, Qt::Key_Right);
    QCOMPARE(menu->activeAction(), form->Olive1);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY(!menu->isVisible());
    QCOMPARE(edit()->SelAttributes()->Color(), platform::clOlive);
}

// Widgets and menus need a full QApplication, which this main function creates.
QTEST_MAIN(TestColours)
#include "tst_colours.moc"
