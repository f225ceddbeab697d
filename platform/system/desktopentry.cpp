#include "platform/system/desktopentry.h"

#include "platform/system/exception.h"
#include "platform/system/mimedefaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

// A string value's own escapes: what a key's value may not hold literally.
QString escapedValue(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString escapedList(const QStringList &items)
{
    QString list;
    for (const QString &item : items)
        list += QString(item).replace(QLatin1Char(';'), QLatin1String("\\;")) + QLatin1Char(';');
    return escapedValue(list);
}

// The reverse of escapedValue.
QString unescapedValue(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 'n':
            text += QLatin1Char('\n');
            break;
        case 't':
            text += QLatin1Char('\t');
            break;
        case 'r':
            text += QLatin1Char('\r');
            break;
        case 's':
            text += QLatin1Char(' ');
            break;
        case '\\':
            text += QLatin1Char('\\');
            break;
        default:
            text += QLatin1Char('\\');
            text += value[i];
        }
    }
    return text;
}

// The reverse of escapedList.
QStringList unescapedList(const QString &value)
{
    QStringList items;
    QString item;
    const QString text = unescapedValue(value);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size() &&
            text[i + 1] == QLatin1Char(';')) {
            item += text[++i];
        } else if (text[i] == QLatin1Char(';')) {
            items.append(item);
            item.clear();
        } else {
            item += text[i];
        }
    }
    return items;
}

// What writing an entry changed elsewhere, recorded in the entry so that removing it can undo it:
// what it made (folders, files), and the defaults it wrote to keep those the desktop had.
constexpr QLatin1String madeKey("X-Mivra-Made=");
constexpr QLatin1String pinnedKey("X-Mivra-Kept-Defaults=");

QStringList recorded(const QString &entryPath, QLatin1String key)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(key.data()))
            return unescapedList(QString::fromUtf8(line.mid(key.size())));
    return {};
}

QString recordLine(QLatin1String key, const QStringList &items)
{
    return items.isEmpty() ? QString() : key + escapedList(items) + QLatin1Char('\n');
}

// The folders on the way to folder that do not exist, deepest first.
QStringList missingFolders(const QString &folder)
{
    QStringList missing;
    for (QDir dir(folder); !dir.exists(); dir.setPath(QFileInfo(dir.path()).path())) {
        missing.append(dir.path());
        if (dir.isRoot())
            break;
    }
    return missing;
}

// The desktop reads its handlers from a cache of the folder; without the tool it reads the
// entries themselves. Waiting for it leaves the cache in step when the call returns.
QString refreshTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
}

void refreshHandlers(const QString &folder)
{
    const QString tool = refreshTool();
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(tool, {folder});
    process.waitForFinished(10000);
}

} // namespace

QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1String("/applications");
}

QString quotedExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        // A lone "%" would be read as a field code.
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

bool canRunFromEntry(const QString &program)
{
    for (const QChar c : program) {
        const bool escapable =
            c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (c == QLatin1Char('%') || ((c.unicode() < 0x20 || c.unicode() == 0x7f) && !escapable))
            return false;
    }
    return true;
}

QByteArray openWithEntryText(const OpenWithEntry &entry)
{
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=%1\n"
                       "Exec=%2 %f\n"
                       "Icon=mivra\n"
                       "MimeType=%3\n"
                       "NoDisplay=true\n"
                       "Terminal=false\n")
            .arg(escapedValue(entry.name), escapedValue(quotedExecArgument(entry.program)),
                 escapedList(entry.mimeTypes));
    return (text + recordLine(madeKey, entry.made) + recordLine(pinnedKey, entry.keptDefaults))
        .toUtf8();
}

namespace {

// The entry is only offered under "Open With": the desktop would take an entry of the user's
// own folder as the default where no default is set, so the default it has now is set.
void keepDefaults(const QString &fileName, OpenWithEntry &entry)
{
    const QString list = userMimeAppsList();
    for (const QString &type : std::as_const(entry.mimeTypes)) {
        if (hasUserDefault(type))
            continue;
        const QString current = defaultApplication(type, fileName);
        if (current.isEmpty())
            continue;
        if (!QFileInfo::exists(list) && !entry.made.contains(list)) {
            entry.made.prepend(list);
            for (const QString &missing : missingFolders(QFileInfo(list).absolutePath()))
                entry.made.append(missing);
        }
        setUserDefault(type, current);
        entry.keptDefaults.append(type + u'=' + current);
    }
}

} // namespace

void WriteOpenWithEntry(const QString &fileName, const OpenWithEntry &entry)
{
    if (!canRunFromEntry(entry.program)) {
        RemoveOpenWithEntry(fileName);
        throw Exception(QStringLiteral("%1 cannot be offered in Open With: a desktop entry cannot "
                                       "run a program whose path holds \"%\" or a control "
                                       "character.")
                            .arg(entry.program));
    }
    const QString folder = applicationsFolder();
    const QString path = folder + QLatin1Char('/') + fileName;
    OpenWithEntry written = entry;
    written.made = recorded(path, madeKey);
    written.keptDefaults = recorded(path, pinnedKey);
    const QString cache = folder + QStringLiteral("/mimeinfo.cache");
    if (!QFileInfo::exists(cache) && !refreshTool().isEmpty() && !written.made.contains(cache))
        written.made.prepend(cache);
    for (const QString &missing : missingFolders(folder))
        written.made.append(missing);
    keepDefaults(fileName, written);
    QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(openWithEntryText(written)) < 0 ||
        !file.commit())
        throw Exception(QStringLiteral("Cannot write %1").arg(path));
    refreshHandlers(folder);
}

void RemoveOpenWithEntry(const QString &fileName)
{
    const QString folder = applicationsFolder();
    const QString path = folder + QLatin1Char('/') + fileName;
    const QStringList made = recorded(path, madeKey);
    const QStringList keptDefaults = recorded(path, pinnedKey);
    if (!QFile::remove(path))
        return;
    for (const QString &kept : keptDefaults)
        removeUserDefault(kept.section(u'=', 0, 0), kept.section(u'=', 1));
    const QString cache = folder + QStringLiteral("/mimeinfo.cache");
    const bool otherEntries =
        !QDir(folder)
             .entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden)
             .isEmpty();
    if (made.contains(cache) && !otherEntries)
        QFile::remove(cache);
    else
        refreshHandlers(folder);
    // A list of defaults left empty and folders left empty go when the entry made them.
    for (const QString &item : made) {
        if (item == userMimeAppsList() && QFileInfo(item).size() == 0)
            QFile::remove(item);
        else if (item != cache)
            QDir().rmdir(item);
    }
}

} // namespace platform
