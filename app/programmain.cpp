#include "app/programmain.h"

#include "editor/form1.h"
#include "help/helpwindow.h"
#include "platform/dialogs/dialogowner.h"
#include "platform/system/application.h"
#include "platform/widgets/forms.h"
#include "settings/settingsdialog.h"

#include <QApplication>

int ProgramMain()
{
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setApplicationTitle(QStringLiteral("Mivra"));

    platform::CreateForm(Form1);
    platform::CreateForm(TheSettings1);
    platform::CreateForm(TheHelp);
    platform::setDialogOwner(TheSettings1, Form1);
    platform::setDialogOwner(TheHelp, Form1);

    Form1->show();
    const int result = QApplication::exec();

    platform::DestroyForm(TheHelp);
    platform::DestroyForm(TheSettings1);
    platform::DestroyForm(Form1);
    return result;
}
