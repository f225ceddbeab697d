#include "editor/form1.h"

#include "editor/colourtable.h"

#include "platform/widgets/checkmarks.h"
#include "platform/widgets/columnmenu.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/menus.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

using platform::TMenuItem;

namespace {

// The menu is the item's parent and frees it. An icon is set only when there is both a list and an
// index of 0 or more, so the default arguments give an item without one.
TMenuItem *addItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut = {},
                   const platform::TImageList *images = nullptr, int image = -1)
{
    auto *item = new TMenuItem(caption, menu);
    item->setShortcut(shortcut);
    if (images && image >= 0)
        item->setIcon(images->Image(image));
    menu->addAction(item);
    return item;
}

} // namespace

void TForm1::CreateMenus()
{
    const platform::TImageList *images = ImageListMenu;

    MainMenu1 = new QMenuBar(this);
    setMenuBar(MainMenu1);

    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    New2 = addItem(File1, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), images, 0);
    Open1 =
        addItem(File1, QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O), images, 1);
    Save1 = addItem(File1, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), images, 2);
    SaveAs1 = addItem(File1, QStringLiteral("Save &As..."));
    N1 = platform::addSeparator(File1);
    Print1 = addItem(File1, QStringLiteral("&Print..."), {}, images, 3);
    PrintSetup1 = addItem(File1, QStringLiteral("P&rint Setup..."), {}, images, 4);
    N5 = platform::addSeparator(File1);
    Exit1 = addItem(File1, QStringLiteral("E&xit"));

    Edit1 = MainMenu1->addMenu(QStringLiteral("&Edit"));
    Undo1 = addItem(Edit1, QStringLiteral("&Undo "), QKeySequence(Qt::CTRL | Qt::Key_Z), images, 5);
    N8 = platform::addSeparator(Edit1);
    Cut1 = addItem(Edit1, QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), images, 6);
    Copy1 = addItem(Edit1, QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), images, 7);
    Paste1 =
        addItem(Edit1, QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), images, 8);
    SelectAll1 = addItem(Edit1, QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    New1 = addItem(Edit1, QStringLiteral("C&lear All"));
    N3 = platform::addSeparator(Edit1);
    Settings1 =
        addItem(Edit1, QStringLiteral("&Settings..."), QKeySequence(Qt::Key_F10), images, 9);

    Text1 = MainMenu1->addMenu(QStringLiteral("&Text"));
    Find1 =
        addItem(Text1, QStringLiteral("F&ind..."), QKeySequence(Qt::CTRL | Qt::Key_F), images, 10);
    Findnext1 = addItem(Text1, QStringLiteral("Find &next"), QKeySequence(Qt::Key_F3));
    Findnext1->setEnabled(false);
    N6 = platform::addSeparator(Text1);
    Font1 = addItem(Text1, QStringLiteral("&Set Font..."), {}, images, 11);
    Align1 = Text1->addMenu(QStringLiteral("&Align"));
    auto *alignment = new QActionGroup(Align1);
    Left1 = addItem(Align1, QStringLiteral("&Left"), {}, images, 13);
    Center1 = addItem(Align1, QStringLiteral("&Center"), {}, images, 14);
    Right1 = addItem(Align1, QStringLiteral("&Right"), {}, images, 15);
    Left1->setTag(0);
    Center1->setTag(2);
    Right1->setTag(1);
    for (TMenuItem *item : {Left1, Center1, Right1}) {
        item->setRadioGroup(alignment);
        item->setIcon(platform::withCheckMark(item->icon(), platform::CheckMark::Dot));
    }

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help2 = addItem(Help1, QStringLiteral("&Help... "), QKeySequence(Qt::Key_F1), images, 12);
    N4 = platform::addSeparator(Help1);
    About1 = addItem(Help1, QStringLiteral("&About..."));

    PopupMenu1 = new QMenu(this);
    Cut2 = addItem(PopupMenu1, QStringLiteral("Cu&t"), {}, images, 6);
    Copy2 = addItem(PopupMenu1, QStringLiteral("&Copy"), {}, images, 7);
    Paste2 = addItem(PopupMenu1, QStringLiteral("&Paste"), {}, images, 8);
    N2 = platform::addSeparator(PopupMenu1);
    Font2 = addItem(PopupMenu1, QStringLiteral("Set &Font..."), {}, images, 11);
    N7 = platform::addSeparator(PopupMenu1);
    Find2 = addItem(PopupMenu1, QStringLiteral("F&ind..."), {}, images, 10);

    PopupMenu3 = new QMenu(this);
    Standard1 = addItem(PopupMenu3, QStringLiteral("&Standard"));
    Formatting1 = addItem(PopupMenu3, QStringLiteral("&Formatting"));
    Font3 = addItem(PopupMenu3, QStringLiteral("F&ont"));
    for (TMenuItem *item : {Standard1, Formatting1, Font3}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
}

void TForm1::CreateColourMenu()
{
    auto *menu = new platform::TColumnMenu(this);
    PopupMenu2 = menu;
    auto *colours = new QActionGroup(PopupMenu2);
    for (std::size_t index = 0; index < TextColours.size(); ++index) {
        const TextColour &entry = TextColours[index];
        TMenuItem *item =
            addItem(PopupMenu2, QString::fromLatin1(entry.caption), {}, ImageList5, int(index));
        item->setRadioGroup(colours);
        item->setIcon(platform::withCheckMark(item->icon(), platform::CheckMark::Tick));
        this->*entry.item = item;
    }
    menu->setBarBreak(White1);
    Black1->setChecked(true);
}
