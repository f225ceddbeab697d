#include "platform/desktopentry.h"

#include "platform/exception.h"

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
    // Each item ends with its own semicolon, the last one too, so an empty list gives an empty
    // string.
    for (const QString &item : items)
        list += QString(item).replace(QLatin1Char(';'), QLatin1String("\\;")) + QLatin1Char(';');
    return escapedValue(list);
}

// The desktop reads its handlers from a cache of the folder; without the tool it reads the
// entries themselves. Waiting for it leaves the cache in step when the call returns.
void refreshHandlers(const QString &folder)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(tool, {folder});
    // Waits at most ten seconds. The result is not checked, so a failing tool raises no error and
    // the entry stays as written.
    process.waitForFinished(10000);
}

} // namespace

QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1String("/applications");
}

// Wraps the argument in double quotes and puts a backslash before the characters that stay special
// inside them. For example, /opt/a$b 5% becomes "/opt/a\$b 5%%".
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
    return text.toUtf8();
}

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
    QDir().mkpath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(openWithEntryText(entry)) < 0 ||
        !file.commit())
        throw Exception(QStringLiteral("Cannot write %1").arg(path));
    refreshHandlers(folder);
}

void RemoveOpenWithEntry(const QString &fileName)
{
    const QString folder = applicationsFolder();
    // Removing a missing file returns false, which skips the refresh because nothing changed.
    if (QFile::remove(folder + QLatin1Char('/') + fileName))
        refreshHandlers(folder);
}

} // namespace platform
