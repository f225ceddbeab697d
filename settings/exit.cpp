#include "editor/form1.h"

#include "platform/registry/registry.h"
#include "platform/richedit/richedit.h"
#include "platform/system/formbounds.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/toolbar.h"
#include "settings/readstate.h"
#include "settings/registryoperation.h"

namespace {

void writeText(const char *name, const QString &text)
{
    SettingsRegistry->WriteString(QLatin1String(name), text);
}

void writeSwitch(const char *name, bool on)
{
    writeText(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void writeNumber(const char *name, int number)
{
    writeText(name, QString::number(number));
}

} // namespace

void TForm1::FormDestroy(QObject *)
{
    if (Uninstalled)
        return;
    // The helpers dereference SettingsRegistry, so this comes before the first write.
    RegistryOperation operation;
    SettingsRegistry->setRootKey(platform::HKEY_CURRENT_USER);
    // When the key has gone, the first write reports it; the key is not made again.
    SettingsRegistry->OpenKey(QStringLiteral("SOFTWARE\\Mivra"), false);
    writeSwitch("Wordwrap", RichEdit1->WordWrap());
    // isVisibleTo ignores whether the form itself is showing; isVisible would store "0" for the
    // clock and the toolbars once the form is hidden.
    writeSwitch("Clock", LCD->isVisibleTo(this));
    if (SaveWindowEnabled)
        WriteWindowPlacement();
    else if (SaveWindowRead)
        writeSwitch("Savewindow", false);
    writeSwitch("Standard", ToolBar1->isVisibleTo(this));
    writeSwitch("Formatting", ToolBar2->isVisibleTo(this));
    writeSwitch("Font", ToolBar3->isVisibleTo(this));
    if (AssociateEnabled || AssociateRead)
        writeSwitch("Associate", AssociateEnabled);
}

void TForm1::WriteWindowPlacement()
{
    writeSwitch("Savewindow", true);
    // Maximized has to stand alone: a window minimized while maximized has both bits set, so it
    // takes the other branch and is stored as wsNormal.
    if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) == Qt::WindowMaximized) {
        // The normal placement stored last stays behind the maximized window.
        writeText("State", QStringLiteral("wsMaximized"));
    } else {
        writeText("State", QStringLiteral("wsNormal"));
        const QRect bounds = platform::formBounds(this);
        writeNumber("Height", bounds.height());
        writeNumber("Width", bounds.width());
        writeNumber("Top", bounds.top());
        writeNumber("Left", bounds.left());
    }
    writeNumber("T1Top", ToolBar1->Top());
    writeNumber("T1Left", ToolBar1->Left());
    writeNumber("T2Top", ToolBar2->Top());
    writeNumber("T2Left", ToolBar2->Left());
    writeNumber("T3Top", ToolBar3->Top());
    writeNumber("T3Left", ToolBar3->Left());
}
