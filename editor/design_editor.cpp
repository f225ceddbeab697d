#include "editor/form1.h"

#include "editor/design.h"

#include "platform/dialogs/filedialogs.h"
#include "platform/dialogs/finddialog.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/richedit/richedit.h"
#include "platform/widgets/actions.h"

#include <QMenu>
#include <QTimer>

void TForm1::CreateEditor()
{
    RichEdit1 = new platform::TRxRichEdit(centralWidget());
    RichEdit1->setGeometry(8, 120, 561, 320);
    RichEdit1->setFont(designFont());
    // Tab types a tab character instead of moving the focus to the next control.
    RichEdit1->setTabChangesFocus(false);
    // With this policy Qt emits customContextMenuRequested instead of calling the control's own
    // context menu handler.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // PopupMenu1 is looked up when the menu is requested, so it may be created after the
        // editor. The position of a scroll area's request is relative to its viewport, hence the
        // mapping from there.
        PopupMenu1->exec(RichEdit1->viewport()->mapToGlobal(pos));
    });
}

void TForm1::CreateNonVisual()
{
    ActionList1 = new platform::TActionList(this);
    ActionList1->setImages(ImageListMenu);
    ACut1 = new platform::TEditCut(ActionList1);
    ACopy1 = new platform::TEditCopy(ActionList1);
    APaste1 = new platform::TEditPaste(ActionList1);
    ASelectAll1 = new platform::TAction(QStringLiteral("Select &All"), ActionList1);
    // The image numbers are positions in ImageListMenu. Cut, Copy and Paste have 18, 17 and 20
    // here, while the menu items of the same captions use 6, 7 and 8 of that list.
    const struct
    {
        platform::TAction *action;
        const char *hint;
        QKeySequence shortcut;
        int image;
    } actions[] = {{ACut1, "Cut", QKeySequence(Qt::CTRL | Qt::Key_X), 18},
                   {ACopy1, "Copy", QKeySequence(Qt::CTRL | Qt::Key_C), 17},
                   {APaste1, "Paste", QKeySequence(Qt::CTRL | Qt::Key_V), 20},
                   {ASelectAll1, "", QKeySequence(Qt::CTRL | Qt::Key_A), -1}};
    for (const auto &entry : actions) {
        entry.action->setCategory(QStringLiteral("Edit"));
        entry.action->setToolTip(QString::fromLatin1(entry.hint));
        entry.action->setShortcut(entry.shortcut);
        entry.action->setImageIndex(entry.image);
    }

    Timer1 = new QTimer(this);
    // Up to 100 ticks a second, so the work done in Timer1Timer has to stay small.
    Timer1->setInterval(10);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);

    OpenDialog1 = new platform::TOpenDialog(this);
    SaveDialog1 = new platform::TSaveDialog(this);
    // Comes after both file dialogs have been created.
    DesignFileDialogs();
    FontDialog1 = new platform::TFontDialog(this);
    PrintDialog1 = new platform::TPrintDialog(this);
    PrintDialog1->setCollate(true);
    PrintDialog1->setOptions(platform::poSelection);
    PrintDialog1->setPrintRange(platform::TPrintRange::prPageNums);
    PrinterSetupDialog1 = new platform::TPrinterSetupDialog(this);
    FindDialog1 = new platform::TFindDialog(this);
}
