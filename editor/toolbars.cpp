#include "editor/form1.h"

#include "platform/widgets/controlbar.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"

namespace {

// The item's check and the toolbar's visibility both take the opposite of the visibility.
void switchToolBar(platform::TMenuItem *item, platform::TToolBar *toolBar)
{
    // isHidden reads the toolbar's own flag, which stays false while only its window is hidden.
    const bool visible = toolBar->isHidden();
    item->setChecked(visible);
    toolBar->setVisible(visible);
}

} // namespace

void TForm1::ControlBar1Click(QObject *)
{
    for (QWidget *widget : {static_cast<QWidget *>(ControlBar1), static_cast<QWidget *>(ToolBar1),
                            static_cast<QWidget *>(ToolBar2), static_cast<QWidget *>(ToolBar3)})
        widget->repaint();
}

void TForm1::Standard1Click(QObject *)
{
    switchToolBar(Standard1, ToolBar1);
}

void TForm1::Formatting1Click(QObject *)
{
    switchToolBar(Formatting1, ToolBar2);
}

void TForm1::Font3Click(QObject *)
{
    switchToolBar(Font3, ToolBar3);
}
