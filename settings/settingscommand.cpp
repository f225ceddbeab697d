#include "editor/form1.h"

#include "platform/dialogs/dialogseam.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/registry/registry.h"
#include "platform/richedit/richedit.h"
#include "platform/system/picture.h"
#include "platform/widgets/controlbar.h"
#include "platform/widgets/flatcontrols.h"
#include "platform/widgets/lcd99.h"
#include "platform/widgets/menus.h"
#include "platform/widgets/statusbar.h"
#include "platform/widgets/toolbar.h"
#include "settings/association.h"
#include "settings/registryoperation.h"
#include "settings/settingsdialog.h"

namespace {

const QString settingsKey = QStringLiteral("SOFTWARE\\Mivra");
// The status bar panel whose bevel follows the clock; ReadSettings names the same panel by the
// literal 8.
constexpr int clockPanel = 8;

// Stores the association switch in the settings key, which WriteSettings closed before.
void writeAssociateSwitch(bool on)
{
    SettingsRegistry->setRootKey(platform::HKEY_CURRENT_USER);
    SettingsRegistry->OpenKey(settingsKey, false);
    SettingsRegistry->WriteString(QStringLiteral("Associate"),
                                  on ? QStringLiteral("1") : QStringLiteral("0"));
    AssociateEnabled = on;
    // AddRtfAssociation and RemoveRtfVerb expect to start with no key open.
    SettingsRegistry->CloseKey();
}

} // namespace

// Shows the Settings dialog; OK applies and stores its values, Remove runs the removal.
void TForm1::Settings1Click(QObject *)
{
    platform::DialogRequest request;
    request.kind = QStringLiteral("settings");
    request.dialog = TheSettings1;
    const int result = platform::execDialog(request);
    if (result == 1) {
        RegistryOperation operation;
        // Applied before anything is stored, so an exception in here leaves the stored values as
        // they were.
        ApplySettings();
        SettingsRegistry->setRootKey(platform::HKEY_CURRENT_USER);
        SettingsRegistry->OpenKey(settingsKey, false);
        WriteSettings();
    } else if (result == 3) {
        Uninstall();
    }
}

// Makes the window take the Settings dialog's values.
void TForm1::ApplySettings()
{
    const TTheSettings1 *dialog = TheSettings1;
    RichEdit1->setWordWrap(dialog->Check1->isChecked());
    ToolBar1->setVisible(dialog->Check3->isChecked());
    ToolBar2->setVisible(dialog->Check4->isChecked());
    ToolBar3->setVisible(dialog->Check5->isChecked());
    LCD->setVisible(dialog->Check6->isChecked());
    ALStatusBar1->Panels(clockPanel)
        ->setBevel(dialog->Check6->isChecked() ? platform::pbLowered : platform::pbNone);
    Font3->setChecked(dialog->Check5->isChecked());
    Formatting1->setChecked(dialog->Check4->isChecked());
    Standard1->setChecked(dialog->Check3->isChecked());
    SaveWindowEnabled = dialog->Check7->isChecked();
    SaveDialog1->setInitialDir(dialog->Edit2->text());
    OpenDialog1->setInitialDir(dialog->Edit3->text());
    const QString skin = dialog->Edit1->text();
    if (!skin.isEmpty()) {
        ControlBar1->setPicture(platform::LoadPictureFromFile(skin));
        // Assigned after the picture has loaded: if loading throws, SkinFile still names the
        // earlier skin.
        SkinFile = skin;
        ControlBar1Click(ControlBar1);
    } else {
        ControlBar1->setPicture(QPixmap());
        SkinFile.clear();
    }
}

// Stores the Settings dialog's values into the open settings key, then the association.
void TForm1::WriteSettings()
{
    const TTheSettings1 *dialog = TheSettings1;
    // Path is written just when the text differs, while the three values below are written on
    // every OK.
    if (dialog->Edit4->text() != ProgramPath) {
        ProgramPath = dialog->Edit4->text();
        SettingsRegistry->WriteString(QStringLiteral("Path"), ProgramPath);
    }
    SettingsRegistry->WriteString(QStringLiteral("Save"), dialog->Edit2->text());
    SettingsRegistry->WriteString(QStringLiteral("Skin"), dialog->Edit1->text());
    SettingsRegistry->WriteString(QStringLiteral("Open"), dialog->Edit3->text());
    SettingsRegistry->CloseKey();
    if (dialog->CheckBox1->isChecked()) {
        // The switch is stored before the association is touched, because that step moves the
        // accessor to HKEY_CLASSES_ROOT and may leave a key open there.
        writeAssociateSwitch(true);
        AddRtfAssociation(dialog->Edit4->text());
    } else {
        writeAssociateSwitch(false);
        RemoveRtfVerb();
    }
}
