#pragma once

#include "platform/forms.h"

#include <QMainWindow>

class QCloseEvent;

// The main window: one document in a rich-edit area with its menus, toolbars and status bar.
class TForm1 : public QMainWindow, public platform::FormEvents
{
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    void DoCreate() override;
    void DoDestroy() override;

    // Event handlers.
    void FormCreate(QObject *Sender);
    void FormCloseQuery(QObject *Sender, bool &CanClose);
    void FormDestroy(QObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;
};

extern TForm1 *Form1;
