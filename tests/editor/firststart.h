#pragma once

#include "editor/form1.h"
#include "platform/dialogs/messagedlg.h"
#include "platform/widgets/forms.h"
#include "tests/support/dialogscript.h"

#include <QTemporaryDir>

// Creates the main window as the program's first start does, with a registry file of its own
// in folder; the first start's message about the new settings is answered with OK.
inline void createOnFirstStart(const QTemporaryDir &folder)
{
    qputenv("MIVRA_REGISTRY", folder.filePath(QStringLiteral("registry.reg")).toLocal8Bit());
    DialogScript script;
    script.answer(platform::mrOk);
    platform::CreateForm(Form1);
}
