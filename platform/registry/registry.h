// platform/registry/: the registry-like settings store and its file.
// It may use Qt and platform/system/, with what they use; nothing above it.
#pragma once

#include "platform/system/exception.h"

#include <QString>
#include <QStringList>

namespace platform {

enum HKEY
{
    HKEY_CLASSES_ROOT,
    HKEY_CURRENT_USER
};

class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

// The file that holds both hives: $MIVRA_REGISTRY, else
// $XDG_CONFIG_HOME/mivra/registry.reg (~/.config when unset).
QString registryFilePath();

// Deletes the store's lock file, which the program's writes leave behind.
void RemoveRegistryLock();

// The registry accessor. Paths use "\" between key names; a path that begins with "\"
// is taken from the root, any other from the open key when one is open, else from the
// root. Every change is on disk when the call returns. A store file that cannot be
// parsed raises ERegistryException naming the file and the line, and is left alone.
class TRegistry
{
public:
    TRegistry(); // root HKEY_CURRENT_USER, no key open
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    HKEY RootKey() const { return m_root; }
    void setRootKey(HKEY root); // another root closes the open key

    // With CanCreate a missing key is created with the keys above it. False, with
    // nothing changed, when the key cannot be opened.
    bool OpenKey(const QString &Key, bool CanCreate);
    void CloseKey();
    void CreateKey(const QString &Key); // raises "Failed to create key %s"
    bool DeleteKey(const QString &Key); // with all its subkeys
    // Deletes the key only when it holds neither values nor subkeys.
    bool DeleteKeyIfEmpty(const QString &Key);
    bool KeyExists(const QString &Key);
    bool ValueExists(const QString &Name);
    // "" names the default value. A missing value, or no key open, reads as "".
    QString ReadString(const QString &Name);
    void WriteString(const QString &Name, const QString &Value);

private:
    QStringList resolve(const QString &path) const;

    HKEY m_root = HKEY_CURRENT_USER;
    bool m_hasKey = false;
    QStringList m_openKey; // key names from the root
};

} // namespace platform
