#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// An application entry of the desktop that offers a program for some file types, as the
// file manager's "Open With" list shows it.
struct OpenWithEntry
{
    QString name;    // the text the desktop shows
    QString program; // the executable's full path; the file is its only argument
    QStringList mimeTypes;
    // What writing the entry made that was not there before (folders, the desktop's cache),
    // deepest first; removing the entry removes them again when nothing else is in them.
    QStringList made = {};
    // The defaults of its types that writing it set, as "type=desktop id", so that they stay
    // what they were; removing the entry takes them out again.
    QStringList keptDefaults = {};
};

// The folder of the user's application entries: $XDG_DATA_HOME/applications
// (~/.local/share/applications when unset).
QString applicationsFolder();

// The Exec line's text for one argument, quoted as the desktop-entry specification requires,
// so that no character of it can start another argument or a field code.
QString quotedExecArgument(const QString &argument);

// Whether an entry can run the program: the desktop's launcher refuses a program path with a
// "%" (it looks for the path with the field code's escape left in), and a key's value has no
// way to hold a control character other than a tab or a line break.
bool canRunFromEntry(const QString &program);

// The entry's file text.
QByteArray openWithEntryText(const OpenWithEntry &entry);

// Writes the entry as fileName in the applications folder, then refreshes the desktop's
// list of handlers. Raises platform::Exception when the file cannot be written, and when the
// entry could not run the program, after deleting any entry of that name.
void WriteOpenWithEntry(const QString &fileName, const OpenWithEntry &entry);

// Deletes the entry and refreshes the list, then deletes what writing it made when nothing
// else is in it; a missing entry is no error.
void RemoveOpenWithEntry(const QString &fileName);

} // namespace platform
