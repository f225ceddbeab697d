#include "editor/form1.h"

#include "platform/richedit/richedit.h"
#include "platform/widgets/actions.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/toolbar.h"

#include <QDesktopServices>
#include <QUrl>

void TForm1::Cut1Click(QObject *)
{
    ACut1->Execute();
}

void TForm1::Copy1Click(QObject *)
{
    ACopy1->Execute();
}

void TForm1::Paste1Click(QObject *)
{
    APaste1->Execute();
}

void TForm1::Undo1Click(QObject *)
{
    RichEdit1->Undo();
}

void TForm1::SelectAll1Click(QObject *)
{
    ASelectAll1->Execute();
}

// The whole text, wherever the focus is; the focus stays.
void TForm1::ASelectAll1Execute(QObject *)
{
    RichEdit1->SelectAll();
}

void TForm1::RichEdit1Change(QObject *)
{
    RichEdit1->setModified(true);
    const bool canUndo = RichEdit1->CanUndo();
    ToolButton10->setEnabled(canUndo);
    Undo1->setEnabled(canUndo);
}

// Either mouse button opens the link; a link the desktop cannot open is passed over.
void TForm1::RichEdit1URLClick(QObject *, const QString &URLText, Qt::MouseButton)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(URLText));
}
