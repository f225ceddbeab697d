#include "editor/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    setWindowTitle(QStringLiteral("Untitled.rtf - Mivra"));
    setGeometry(225, 124, 587, 576);
}

TForm1::~TForm1() = default;

void TForm1::DoCreate()
{
    FormCreate(this);
}

void TForm1::DoDestroy()
{
    FormDestroy(this);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    platform::guarded([&] { FormCloseQuery(this, canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main window ends the message loop, whatever other windows are open.
    QCoreApplication::quit();
}
