#include "platform/registry/registry.h"

#include "platform/registry/registrystore.h"

#include <QDir>
#include <QStringDecoder>

namespace platform {

namespace {

RegistryStore store()
{
    return RegistryStore(registryFilePath());
}

RegKey &hive(RegDocument &document, HKEY root)
{
    return root == HKEY_CLASSES_ROOT ? document.classesRoot : document.currentUser;
}

RegKey *findKey(RegDocument &document, HKEY root, const QStringList &names)
{
    RegKey *key = &hive(document, root);
    for (const QString &name : names)
        if (!(key = key->subkey(name)))
            return nullptr;
    return key;
}

// Whether any key on the way was missing and is now there.
bool ensureKey(RegDocument &document, HKEY root, const QStringList &names)
{
    bool created = false;
    RegKey *key = &hive(document, root);
    for (const QString &name : names) {
        RegKey *sub = key->subkey(name);
        if (!sub) {
            sub = &key->addSubkey(name);
            created = true;
        }
        key = sub;
    }
    return created;
}

// Names end up on lines of the store file, so they carry no control characters.
bool isStorableName(const QString &name)
{
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

bool allStorable(const QStringList &names)
{
    return std::all_of(names.cbegin(), names.cend(), isStorableName);
}

// Creates the key when missing; false when it could not be created.
bool createKey(HKEY root, const QStringList &names)
{
    if (!allStorable(names))
        return false;
    bool present = false;
    const bool written = store().modify([&](RegDocument &document) {
        present = findKey(document, root, names) != nullptr;
        return ensureKey(document, root, names);
    });
    return present || written;
}

QString stringData(const QByteArray &data)
{
    const QString text = QStringDecoder(QStringDecoder::Utf16LE).decode(data);
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace

void RemoveRegistryLock()
{
    store().removeLock();
}

QString registryFilePath()
{
    const QString own = qEnvironmentVariable("MIVRA_REGISTRY");
    if (!own.isEmpty())
        return own;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/mivra/registry.reg");
}

TRegistry::TRegistry() = default;

TRegistry::~TRegistry()
{
    CloseKey();
}

void TRegistry::setRootKey(HKEY root)
{
    if (root == m_root)
        return;
    CloseKey();
    m_root = root;
}

QStringList TRegistry::resolve(const QString &path) const
{
    const QStringList names = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (path.startsWith(QLatin1Char('\\')) || !m_hasKey)
        return names;
    return m_openKey + names;
}

bool TRegistry::OpenKey(const QString &Key, bool CanCreate)
{
    const QStringList names = resolve(Key);
    if (CanCreate) {
        if (!createKey(m_root, names))
            return false;
    } else {
        std::optional<RegDocument> document = store().read();
        if (!document || !findKey(*document, m_root, names))
            return false;
    }
    m_openKey = names;
    m_hasKey = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_hasKey = false;
    m_openKey.clear();
}

void TRegistry::CreateKey(const QString &Key)
{
    if (!createKey(m_root, resolve(Key)))
        throw ERegistryException(QStringLiteral("Failed to create key %1").arg(Key));
}

bool TRegistry::DeleteKey(const QString &Key)
{
    const QStringList names = resolve(Key);
    if (names.isEmpty())
        return false;
    return store().modify([&](RegDocument &document) {
        RegKey *parent = findKey(document, m_root, names.mid(0, names.size() - 1));
        return parent && parent->removeSubkey(names.back());
    });
}

bool TRegistry::DeleteKeyIfEmpty(const QString &Key)
{
    const QStringList names = resolve(Key);
    if (names.isEmpty())
        return false;
    return store().modify([&](RegDocument &document) {
        RegKey *parent = findKey(document, m_root, names.mid(0, names.size() - 1));
        const RegKey *key = parent ? parent->subkey(names.back()) : nullptr;
        return key && key->values.empty() && key->subkeys.empty() &&
               parent->removeSubkey(names.back());
    });
}

bool TRegistry::KeyExists(const QString &Key)
{
    std::optional<RegDocument> document = store().read();
    return document && findKey(*document, m_root, resolve(Key));
}

bool TRegistry::ValueExists(const QString &Name)
{
    if (!m_hasKey)
        return false;
    std::optional<RegDocument> document = store().read();
    if (!document)
        return false;
    const RegKey *key = findKey(*document, m_root, m_openKey);
    return key && key->value(Name);
}

QString TRegistry::ReadString(const QString &Name)
{
    if (!m_hasKey)
        return {};
    std::optional<RegDocument> document = store().read();
    if (!document)
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(Name));
    const RegKey *key = findKey(*document, m_root, m_openKey);
    const RegValue *value = key ? key->value(Name) : nullptr;
    if (!value || value->data.isEmpty())
        return {};
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return stringData(value->data);
}

void TRegistry::WriteString(const QString &Name, const QString &Value)
{
    const bool written =
        m_hasKey && isStorableName(Name) && store().modify([&](RegDocument &document) {
            RegKey *key = findKey(document, m_root, m_openKey);
            if (!key)
                return false;
            RegValue *value = key->value(Name);
            if (!value) {
                key->values.push_back(RegValue{Name, REG_SZ, {}, {}});
                value = &key->values.back();
            }
            value->type = REG_SZ;
            value->data = regStringData(Value);
            return true;
        });
    if (!written)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(Name));
}

} // namespace platform
