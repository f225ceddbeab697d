#include "platform/system/mimedefaults.h"

#include "platform/system/exception.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

namespace platform {

namespace {

const QString defaultsGroup = QStringLiteral("[Default Applications]");

// One group of a key file: its keys and their ";"-separated lists.
using Group = QMap<QString, QStringList>;

QMap<QString, Group> readKeyFile(const QString &path)
{
    QMap<QString, Group> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QString group;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString text = line.trimmed();
        if (text.startsWith(u'[')) {
            group = text;
        } else if (const qsizetype equals = text.indexOf(u'='); equals > 0 && !group.isEmpty()) {
            groups[group][text.left(equals).trimmed()] =
                text.mid(equals + 1).split(u';', Qt::SkipEmptyParts);
        }
    }
    return groups;
}

// Where the desktop looks for applications and for lists of defaults and associations, in
// its order: the lists of the configuration folders first, then those of the data folders,
// each with its applications.
struct Folder
{
    QMap<QString, Group> list;
    QMap<QString, QStringList> entries; // desktop id -> MIME types, for the data folders
    QSet<QString> hidden;
    Group associations; // MIME type -> desktop ids
};

QList<Folder> folders()
{
    QList<Folder> found;
    for (const QString &config :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        found.append({readKeyFile(config + QStringLiteral("/mimeapps.list")), {}, {}, {}});
    for (const QString &data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString applications = data + QStringLiteral("/applications");
        Folder folder{readKeyFile(applications + QStringLiteral("/mimeapps.list")), {}, {}, {}};
        // The older name of the list of defaults is read after it.
        const Group older =
            readKeyFile(applications + QStringLiteral("/defaults.list")).value(defaultsGroup);
        for (auto type = older.cbegin(); type != older.cend(); ++type)
            folder.list[defaultsGroup][type.key()] += type.value();
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // An entry in a subfolder has the folder's name and a "-" before its own.
            const QString id = QDir(applications).relativeFilePath(path).replace(u'/', u'-');
            const Group entry = readKeyFile(path).value(QStringLiteral("[Desktop Entry]"));
            if (entry.value(QStringLiteral("Hidden")).value(0) == QLatin1String("true"))
                folder.hidden.insert(id);
            else if (!folder.entries.contains(id))
                folder.entries.insert(id, entry.value(QStringLiteral("MimeType")));
        }
        // Where the folder has the desktop's cache, its associations are the cache's, as the
        // desktop reads them.
        const Group cache = readKeyFile(applications + QStringLiteral("/mimeinfo.cache"))
                                .value(QStringLiteral("[MIME Cache]"));
        if (QFileInfo::exists(applications + QStringLiteral("/mimeinfo.cache")))
            folder.associations = cache;
        else
            for (auto entry = folder.entries.cbegin(); entry != folder.entries.cend(); ++entry)
                for (const QString &type : entry.value())
                    folder.associations[type].append(entry.key());
        found.append(folder);
    }
    return found;
}

// An id names the entry of the first folder that has one of that name.
bool isInstalled(const QList<Folder> &found, const QString &id)
{
    for (const Folder &folder : found) {
        if (folder.hidden.contains(id))
            return false;
        if (folder.entries.contains(id))
            return true;
    }
    return false;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    const QByteArray text = lines.isEmpty() ? QByteArray() : (lines.join(u'\n') + u'\n').toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit())
        throw Exception(QStringLiteral("Cannot write %1").arg(path));
}

// The line of the key in a defaults group with that group's header line, or -1 and the first
// defaults group's header (-1 when there is none).
std::pair<qsizetype, qsizetype> defaultLine(const QStringList &lines, const QString &mimeType)
{
    qsizetype first = -1;
    qsizetype current = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        if (text.startsWith(u'[')) {
            current = text == defaultsGroup ? i : -1;
            if (current >= 0 && first < 0)
                first = i;
        } else if (current >= 0 && text.section(u'=', 0, 0).trimmed() == mimeType) {
            return {i, current};
        }
    }
    return {-1, first};
}

} // namespace

QString defaultApplication(const QString &mimeType, const QString &ignoredId)
{
    const QList<Folder> found = folders();
    QStringList types{mimeType};
    types += QMimeDatabase().mimeTypeForName(mimeType).allAncestors();
    QSet<QString> removed;
    for (const QString &type : std::as_const(types)) {
        QStringList candidates;
        for (const Folder &folder : found)
            candidates += folder.list.value(defaultsGroup).value(type);
        for (const Folder &folder : found) {
            for (const QString &id :
                 folder.list.value(QStringLiteral("[Removed Associations]")).value(type))
                removed.insert(id);
            for (const QString &id :
                 folder.list.value(QStringLiteral("[Added Associations]")).value(type))
                if (!removed.contains(id))
                    candidates.append(id);
            for (const QString &id : folder.associations.value(type))
                if (!removed.contains(id))
                    candidates.append(id);
        }
        for (const QString &id : std::as_const(candidates))
            if (id != ignoredId && isInstalled(found, id))
                return id;
    }
    return {};
}

QString userMimeAppsList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mimeapps.list");
}

bool hasUserDefault(const QString &mimeType)
{
    return defaultLine(readLines(userMimeAppsList()), mimeType).first >= 0;
}

void setUserDefault(const QString &mimeType, const QString &desktopId)
{
    QStringList lines = readLines(userMimeAppsList());
    const auto [line, header] = defaultLine(lines, mimeType);
    const QString text = mimeType + u'=' + desktopId + u';';
    if (line >= 0)
        lines[line] = text;
    else if (header >= 0)
        lines.insert(header + 1, text);
    else
        lines << defaultsGroup << text;
    writeLines(userMimeAppsList(), lines);
}

void removeUserDefault(const QString &mimeType, const QString &desktopId)
{
    QStringList lines = readLines(userMimeAppsList());
    const auto [line, header] = defaultLine(lines, mimeType);
    if (line < 0 || lines[line].trimmed() != mimeType + u'=' + desktopId + u';')
        return;
    lines.removeAt(line);
    const bool groupEmpty =
        header + 1 == lines.size() || lines[header + 1].trimmed().startsWith(u'[');
    if (groupEmpty)
        lines.removeAt(header);
    writeLines(userMimeAppsList(), lines);
}

} // namespace platform
