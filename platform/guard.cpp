/*
 * Shows exceptions caught by guarded in an error box under the application's title, with a fixed
 * text where no std::exception is at hand.
 */
#include "platform/guard.h"

#include "platform/application.h"
#include "platform/exception.h"
#include "platform/messagedlg.h"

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
