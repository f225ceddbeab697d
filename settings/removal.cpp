#include "editor/form1.h"

#include "platform/dialogs/messagedlg.h"
#include "platform/registry/registry.h"
#include "settings/association.h"
#include "settings/registryoperation.h"

// Removes the settings and the association, after a confirmation, then closes the window
// as File > Exit does.
void TForm1::Uninstall()
{
    if (platform::MessageDlg(QStringLiteral("Are you sure you want to uninstall Mivra ?"),
                             platform::MsgDlgType::mtConfirmation,
                             platform::mbOK | platform::mbCancel) != platform::mrOk)
        return;
    {
        RegistryOperation operation;
        SettingsRegistry->setRootKey(platform::HKEY_CURRENT_USER);
        const QString settingsKey = QStringLiteral("SOFTWARE\\Mivra");
        if (SettingsRegistry->KeyExists(settingsKey))
            SettingsRegistry->DeleteKey(settingsKey);
        // The first start made the key above it too; it goes unless it holds something else.
        SettingsRegistry->DeleteKeyIfEmpty(QStringLiteral("SOFTWARE"));
        RemoveRtfAssociation();
    }
    platform::RemoveRegistryLock();
    platform::MessageBox(QStringLiteral("Mivra was successfully unregistered. To remove Mivra "
                                        "completely delete the .exe file.\n\r If you want to use "
                                        "Mivra again rerun the program file "),
                         QStringLiteral("Mivra"), platform::mbOK,
                         platform::MessageIcon::Information);
    Uninstalled = true;
    close();
}
