#include "editor/form1.h"

#include "platform/dialogs/messagedlg.h"
#include "platform/registry/registry.h"
#include "platform/richedit/richedit.h"
#include "platform/system/exception.h"
#include "platform/system/formbounds.h"
#include "platform/system/wholenumber.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "settings/readstate.h"

#include <array>

bool AssociateRead = false;
bool SaveWindowRead = false;

namespace {

// One value's name and the text stored when it is missing. Plain C strings let the table be
// constexpr; they are read as Latin-1.
struct Setting
{
    const char *name;
    const char *defaultText;
};

// Every value of the settings key, in the order the fill-in writes them.
constexpr std::array<Setting, 22> settings{{
    {"Save", ""},        {"Open", ""},      {"Skin", ""},        {"State", "wsMaximized"},
    {"Associate", "0"},  {"Width", "500"},  {"Left", "20"},      {"Top", "20"},
    {"Height", "300"},   {"Standard", "1"}, {"Formatting", "1"}, {"Font", "1"},
    {"T1Top", "2"},      {"T1Left", "11"},  {"T2Top", "28"},     {"T2Left", "236"},
    {"T3Top", "28"},     {"T3Left", "11"},  {"Wordwrap", "1"},   {"Clock", "1"},
    {"Savewindow", "1"}, {"Path", ""},
}};

QString readText(const char *name)
{
    return SettingsRegistry->ReadString(QLatin1String(name));
}

// A stored number that is no whole number ends the reading.
int readNumber(const char *name)
{
    const QString text = readText(name);
    if (const std::optional<int> number = platform::wholeNumber(text))
        return *number;
    throw platform::Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Only exactly "0" is off; any other text, the empty one too, is on.
bool readSwitch(const char *name)
{
    return readText(name) != QLatin1String("0");
}

// It can hide but never show: a switch that is on leaves the bar and its menu item as they were.
void hideToolBarWhenOff(const char *name, platform::TToolBar *toolBar, platform::TMenuItem *item)
{
    if (readSwitch(name))
        return;
    toolBar->hide();
    item->setChecked(false);
}

} // namespace

void TForm1::CheckRegistryDefaults()
{
    bool Missing = false;
    for (const Setting &setting : settings) {
        const QString name = QLatin1String(setting.name);
        // Presence counts, not content: a value stored as an empty text is kept.
        if (!SettingsRegistry->ValueExists(name)) {
            SettingsRegistry->WriteString(name, QLatin1String(setting.defaultText));
            Missing = true;
        }
    }
    // One message covers the whole fill-in, whether one value or all 22 were missing.
    if (Missing)
        platform::MessageDlg(QStringLiteral(" Mivra was registered successfully ."),
                             platform::MsgDlgType::mtInformation, platform::mbOK);
}

// Each value is applied before the next is read, so a faulty one leaves the rest as built.
void TForm1::ReadSettings()
{
    AssociateRead = false;
    SaveWindowRead = false;
    ProgramPath = readText("Path");
    SaveDirectory = readText("Save");
    SkinFile = readText("Skin");
    OpenDirectory = readText("Open");

    platform::setFormWidth(this, readNumber("Width"));
    // With Width "500" and Left "abc", the width is already set when this throws; the toolbars,
    // the switches and both read flags below are then not reached.
    platform::setFormLeft(this, readNumber("Left"));
    platform::setFormTop(this, readNumber("Top"));
    platform::setFormHeight(this, readNumber("Height"));
    // Follows the bounds so that they describe the normal window: the defaults give 500 by 300 at
    // 20, 20, and then maximize it.
    if (readText("State") == QLatin1String("wsMaximized"))
        setWindowState(windowState() | Qt::WindowMaximized);

    hideToolBarWhenOff("Standard", ToolBar1, Standard1);
    hideToolBarWhenOff("Formatting", ToolBar2, Formatting1);
    hideToolBarWhenOff("Font", ToolBar3, Font3);

    ToolBar1->setTop(readNumber("T1Top"));
    ToolBar1->setLeft(readNumber("T1Left"));
    ToolBar2->setTop(readNumber("T2Top"));
    ToolBar2->setLeft(readNumber("T2Left"));
    ToolBar3->setTop(readNumber("T3Top"));
    ToolBar3->setLeft(readNumber("T3Left"));

    if (!readSwitch("Wordwrap"))
        RichEdit1->setWordWrap(false);
    if (!readSwitch("Clock")) {
        LCD->hide();
        ALStatusBar1->Panels(8)->setBevel(platform::pbNone);
    }
    AssociateEnabled = readSwitch("Associate");
    // Raised after its switch has been read, so FormDestroy may store "0" for a switch that is
    // truly off.
    AssociateRead = true;
    SaveWindowEnabled = readSwitch("Savewindow");
    SaveWindowRead = true;
}
