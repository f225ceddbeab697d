#include "platform/dialogs/guard.h"

#include "platform/dialogs/messagedlg.h"
#include "platform/system/application.h"
#include "platform/system/exception.h"

namespace platform {

void showException(const std::exception &e)
{
    MessageBox(exceptionDisplayText(exceptionMessage(e)), applicationTitle(), mbOK,
               MessageIcon::Error);
}

void showUnknownException()
{
    MessageBox(QStringLiteral("Unknown error."), applicationTitle(), mbOK, MessageIcon::Error);
}

} // namespace platform
