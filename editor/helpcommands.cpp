#include "editor/form1.h"

#include "help/helpwindow.h"
#include "platform/dialogs/dialogseam.h"

namespace {

// The help window chooses its page from the flag when it paints; its modal result means nothing.
void showHelpWindow(bool aboutPage)
{
    ShowAboutPage = aboutPage;
    platform::DialogRequest request;
    request.kind = QStringLiteral("help");
    request.dialog = TheHelp;
    platform::execDialog(request);
}

} // namespace

// Shows the help page.
void TForm1::Help2Click(QObject *)
{
    showHelpWindow(false);
}

// Shows the about page.
void TForm1::About1Click(QObject *)
{
    showHelpWindow(true);
}
