#include "settings/association.h"

#include "editor/form1.h"
#include "platform/registry/registry.h"
#include "platform/system/desktopentry.h"

namespace {

const QString rtfKey = QStringLiteral(".rtf");
const QString ownClass = QStringLiteral("Mivra.RTF");
const QString verbPath = QStringLiteral("\\shell\\openwithmivra");
const QString verbText = QStringLiteral("Open with &Mivra");
const QString entryFile = QStringLiteral("mivra-openwithmivra.desktop");

QString commandLine(const QString &folder)
{
    return QLatin1Char('"') + folder + QLatin1String("/mivra\" %1");
}

// The program of a command line as AddRtfAssociation writes it: everything between its
// first character, a quote, and the quote before its closing " %1". Taking the whole stretch
// keeps quotes typed into the folder inside the program's name.
QString programOf(const QString &command)
{
    const QString tail = QStringLiteral("\" %1");
    if (!command.startsWith(QLatin1Char('"')) || !command.endsWith(tail) ||
        command.size() < tail.size() + 2)
        return {};
    return command.mid(1, command.size() - 1 - tail.size());
}

// Closes the open key, opens the key, creating what is missing along the path, and writes its
// default value.
void writeDefault(const QString &key, const QString &value)
{
    SettingsRegistry->CloseKey();
    SettingsRegistry->OpenKey(key, true);
    SettingsRegistry->WriteString(QString(), value);
}

// Deletes the verb under the class that ".rtf" names; false when ".rtf" does not open.
bool removeVerb()
{
    SettingsRegistry->setRootKey(platform::HKEY_CLASSES_ROOT);
    if (!SettingsRegistry->OpenKey(rtfKey, false))
        return false;
    RtfFileClass = SettingsRegistry->ReadString(QString());
    if (!RtfFileClass.isEmpty()) {
        SettingsRegistry->CloseKey();
        SettingsRegistry->DeleteKey(RtfFileClass + verbPath);
    }
    return true;
}

// A default value that is no text names no class.
QString classNamed(platform::TRegistry &registry)
{
    try {
        return registry.ReadString(QString());
    } catch (const platform::ERegistryException &) {
        return {};
    }
}

// The entry is rewritten from the store, through an accessor of its own so that the caller's
// open key stays open.
void updateOpenWithEntry()
{
    platform::TRegistry registry;
    registry.setRootKey(platform::HKEY_CLASSES_ROOT);
    QString name;
    QString program;
    if (registry.OpenKey(rtfKey, false)) {
        const QString fileClass = classNamed(registry);
        if (!fileClass.isEmpty() &&
            registry.OpenKey(QLatin1Char('\\') + fileClass + verbPath, false)) {
            name = registry.ReadString(QString()).remove(QLatin1Char('&'));
            if (registry.OpenKey(QStringLiteral("command"), false))
                program = programOf(registry.ReadString(QString()));
        }
    }
    if (program.isEmpty())
        platform::RemoveOpenWithEntry(entryFile);
    else
        platform::WriteOpenWithEntry(
            entryFile,
            {name, program, {QStringLiteral("application/rtf"), QStringLiteral("text/rtf")}});
}

// Runs a step on the store, then brings the entry in line with the store, also when the step
// fails half-way: the entry exists exactly while the class that ".rtf" names has the verb.
// The step's own error is the one reported.
template <class Step> void thenFollowStore(Step step)
{
    try {
        step();
    } catch (...) {
        try {
            updateOpenWithEntry();
        } catch (const std::exception &) {
        }
        throw;
    }
    updateOpenWithEntry();
}

void addVerb(const QString &folder)
{
    SettingsRegistry->setRootKey(platform::HKEY_CLASSES_ROOT);
    SettingsRegistry->OpenKey(rtfKey, true);
    RtfFileClass = SettingsRegistry->ReadString(QString());
    if (!RtfFileClass.isEmpty()) {
        writeDefault(RtfFileClass + verbPath, verbText);
        writeDefault(RtfFileClass + verbPath + QLatin1String("\\command"), commandLine(folder));
    } else {
        SettingsRegistry->WriteString(QString(), ownClass);
        writeDefault(ownClass, QStringLiteral("Mivra Rich Format Document"));
        writeDefault(ownClass + QLatin1String("\\DefaultIcon"), folder + QLatin1String("/mivra,2"));
        writeDefault(ownClass + verbPath, verbText);
        writeDefault(ownClass + verbPath + QLatin1String("\\command"), commandLine(folder));
    }
}

} // namespace

void AddRtfAssociation(const QString &folder)
{
    thenFollowStore([&] { addVerb(folder); });
}

void RemoveRtfVerb()
{
    thenFollowStore(removeVerb);
}

void RemoveRtfAssociation()
{
    thenFollowStore([] {
        if (removeVerb() && RtfFileClass == ownClass) {
            SettingsRegistry->CloseKey();
            SettingsRegistry->DeleteKey(rtfKey);
            SettingsRegistry->DeleteKey(ownClass);
        }
    });
}
