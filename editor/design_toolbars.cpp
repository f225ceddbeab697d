#include "editor/form1.h"

#include "editor/colourtable.h"

#include "platform/system/colors.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcombobox.h"
#include "platform/widgets/imagelist.h"
#include "platform/widgets/toolbar.h"

#include <QMenu>

using platform::TToolBar;
using platform::TToolButton;

namespace {

const QStringList standardImages = {
    QStringLiteral("new"),   QStringLiteral("open"),       QStringLiteral("save"),
    QStringLiteral("cut"),   QStringLiteral("copy"),       QStringLiteral("paste"),
    QStringLiteral("print"), QStringLiteral("printsetup"), QStringLiteral("find"),
    QStringLiteral("undo"),  QStringLiteral("help")};

const QStringList formattingImages = {
    QStringLiteral("bold"),      QStringLiteral("italic"),    QStringLiteral("underline"),
    QStringLiteral("alignleft"), QStringLiteral("center"),    QStringLiteral("alignright"),
    QStringLiteral("fontcolor"), QStringLiteral("strikeout"), QStringLiteral("bullet")};

const QStringList menuImages = {
    QStringLiteral("new"),       QStringLiteral("open"),       QStringLiteral("save"),
    QStringLiteral("print"),     QStringLiteral("printsetup"), QStringLiteral("undo"),
    QStringLiteral("cut"),       QStringLiteral("copy"),       QStringLiteral("paste"),
    QStringLiteral("settings"),  QStringLiteral("find"),       QStringLiteral("font"),
    QStringLiteral("help"),      QStringLiteral("alignleft"),  QStringLiteral("center"),
    QStringLiteral("alignright")};

// The palette's colours past the sixteen of the colour menu, which fill its image list up to
// twenty-one swatches: money green, sky blue, cream, medium grey and dark grey.
constexpr platform::TColor spareSwatchColours[] = {0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
                                                   0x404040};

QStringList resources(const QStringList &names, QString (*path)(const QString &))
{
    QStringList list;
    for (const QString &name : names)
        list.append(path(name));
    return list;
}

TToolButton *addButton(TToolBar *toolBar, const QString &hint, int image,
                       const platform::TImageList *images, const platform::TImageList *hot)
{
    TToolButton *button = toolBar->addButton();
    button->setToolTip(hint);
    button->setImages(image, images, hot);
    return button;
}

TToolButton *addSeparator(TToolBar *toolBar)
{
    return toolBar->addButton(platform::tbsSeparator);
}

} // namespace

void TForm1::CreateImageLists()
{
    ImageList1 = new platform::TImageList(resources(standardImages, platform::iconResource), this);
    ImageList2 =
        new platform::TImageList(resources(standardImages, platform::hotIconResource), this);
    ImageList3 =
        new platform::TImageList(resources(formattingImages, platform::iconResource), this);
    ImageList4 =
        new platform::TImageList(resources(formattingImages, platform::hotIconResource), this);
    ImageListMenu = new platform::TImageList(resources(menuImages, platform::iconResource), this);
    ImageList5 = new platform::TImageList(this);
    for (const TextColour &entry : TextColours)
        ImageList5->Add(colourSwatch(entry.colour));
    for (platform::TColor colour : spareSwatchColours)
        ImageList5->Add(colourSwatch(colour));
}

void TForm1::CreateBand()
{
    ControlBar1 = new platform::TControlBar(centralWidget());
    ControlBar1->setPopupMenu(PopupMenu3);

    ToolBar1 = new TToolBar(QStringLiteral("ToolBar1"));
    ToolButton1 = addButton(ToolBar1, QStringLiteral("New"), 0, ImageList1, ImageList2);
    ToolButton2 = addButton(ToolBar1, QStringLiteral("Open..."), 1, ImageList1, ImageList2);
    ToolButton3 = addButton(ToolBar1, QStringLiteral("Save"), 2, ImageList1, ImageList2);
    ToolButton22 = addSeparator(ToolBar1);
    ToolButton4 = addButton(ToolBar1, QStringLiteral("Print..."), 6, ImageList1, ImageList2);
    ToolButton5 = addButton(ToolBar1, QStringLiteral("Printer Setup"), 7, ImageList1, ImageList2);
    ToolButton20 = addSeparator(ToolBar1);
    ToolButton6 = addButton(ToolBar1, QStringLiteral("Find"), 8, ImageList1, ImageList2);
    ToolButton21 = addSeparator(ToolBar1);
    ToolButton7 = addButton(ToolBar1, QStringLiteral("Cut"), 3, ImageList1, ImageList2);
    ToolButton8 = addButton(ToolBar1, QStringLiteral("Copy"), 4, ImageList1, ImageList2);
    ToolButton9 = addButton(ToolBar1, QStringLiteral("Paste"), 5, ImageList1, ImageList2);
    ToolButton28 = addSeparator(ToolBar1);
    ToolButton10 = addButton(ToolBar1, QStringLiteral("Undo"), 9, ImageList1, ImageList2);
    ToolBar1->setFixedWidth(263);
    ToolBar1->setPlace(11, 2);

    ToolBar2 = new TToolBar(QStringLiteral("ToolBar2"));
    ToolButton12 = addButton(ToolBar2, QStringLiteral("Bold"), 0, ImageList3, ImageList4);
    ToolButton13 = addButton(ToolBar2, QStringLiteral("Italic"), 1, ImageList3, ImageList4);
    ToolButton14 = addButton(ToolBar2, QStringLiteral("Underline"), 2, ImageList3, ImageList4);
    ToolButton19 = addButton(ToolBar2, QStringLiteral("StrikeOut"), 7, ImageList3, ImageList4);
    ToolButton24 = addSeparator(ToolBar2);
    ToolButton15 = addButton(ToolBar2, QStringLiteral("Align left"), 3, ImageList3, ImageList4);
    ToolButton16 = addButton(ToolBar2, QStringLiteral("Center"), 4, ImageList3, ImageList4);
    ToolButton17 = addButton(ToolBar2, QStringLiteral("Align right"), 5, ImageList3, ImageList4);
    ToolButton23 = addSeparator(ToolBar2);
    ToolButton11 = addButton(ToolBar2, QStringLiteral("Font color"), 6, ImageList3, ImageList4);
    ToolButton26 = addSeparator(ToolBar2);
    ToolButton25 = addButton(ToolBar2, QStringLiteral("Bullet"), 8, ImageList3, ImageList4);
    ToolButton15->setTag(0);
    ToolButton16->setTag(2);
    ToolButton17->setTag(1);
    for (TToolButton *button : {ToolButton15, ToolButton16, ToolButton17})
        button->setGrouped(true);
    ToolButton11->setDropdownMenu(PopupMenu2);
    ToolBar2->setMinimumWidth(231);
    ToolBar2->setMaximumWidth(321);
    ToolBar2->resize(232, ToolBar2->height());
    ToolBar2->setPlace(236, 28);

    ToolBar3 = new TToolBar(QStringLiteral("ToolBar3"));
    FlatComboBox1 = new platform::TFlatComboBox;
    FlatComboBox1->setFixedWidth(161);
    FlatComboBox1->setToolTip(QStringLiteral("Font"));
    FlatComboBox1->setColors(platform::toQColor(platform::clWhite),
                             platform::toQColor(platform::clBtnFace),
                             platform::toQColor(platform::clBtnShadow));
    FlatComboBox1->setSorted(true);
    ToolBar3->addControl(FlatComboBox1);
    ToolButton18 = addSeparator(ToolBar3);
    FlatComboBox2 = new platform::TFlatComboBox;
    FlatComboBox2->setFixedWidth(40);
    FlatComboBox2->setToolTip(QStringLiteral("Font size"));
    FlatComboBox2->setColors(platform::toQColor(platform::clWindow),
                             platform::toQColor(platform::clBtnFace),
                             platform::toQColor(platform::clBtnShadow));
    FlatComboBox2->addItems(
        {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
         QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
         QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
         QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"), QStringLiteral("72")});
    FlatComboBox2->setCurrentIndex(-1);
    FlatComboBox2->setEditText(QStringLiteral("8"));
    ToolBar3->addControl(FlatComboBox2);
    ToolBar3->setFixedSize(212, 22);
    ToolBar3->setPlace(11, 28);
    // FlatComboBox2 comes first in the tab order.
    QWidget::setTabOrder(FlatComboBox2, FlatComboBox1);

    for (TToolBar *toolBar : {ToolBar1, ToolBar2, ToolBar3})
        ControlBar1->addToolBar(toolBar);
}
