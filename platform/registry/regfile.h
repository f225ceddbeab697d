#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Value types as a registry export names them.
enum RegType : quint32
{
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

struct RegValue
{
    QString name; // empty for the key's default value
    quint32 type = REG_SZ;
    QByteArray data;      // the raw bytes, strings as UTF-16LE with their terminating NUL
    QStringList comments; // the comment lines that stood above it in the file
};

// A key with its values and subkeys, each in the order of creation. Names compare
// without regard to case and keep the case they were created with.
struct RegKey
{
    QString name;
    std::vector<RegValue> values;
    std::vector<RegKey> subkeys;
    QStringList comments;

    RegKey *subkey(const QString &name);
    const RegKey *subkey(const QString &name) const;
    RegKey &addSubkey(const QString &name);
    RegValue *value(const QString &name);
    const RegValue *value(const QString &name) const;
    bool removeSubkey(const QString &name);
};

// Both hives of the store.
struct RegDocument
{
    RegKey currentUser{QStringLiteral("HKEY_CURRENT_USER"), {}, {}, {}};
    RegKey classesRoot{QStringLiteral("HKEY_CLASSES_ROOT"), {}, {}, {}};
    QStringList trailingComments;
};

// Where and why a file could not be parsed; line counts from 1.
struct RegParseError
{
    int line;
    QString reason;
};

// The text of a registry export, "Windows Registry Editor Version 5.00" first.
// Comments (";") and blank lines are accepted. Throws RegParseError.
RegDocument parseRegFile(const QByteArray &bytes);
QByteArray formatRegFile(const RegDocument &document);

QByteArray regStringData(const QString &text);

} // namespace platform
