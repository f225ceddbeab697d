#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The desktop id of the application that opens files of mimeType by default, found as the
// desktop finds it (the XDG rules for MIME type applications: the defaults of every
// mimeapps.list, then the associations, for the type and then for each type it is a kind
// of), with the entry ignoredId left out; empty when no application opens the type.
QString defaultApplication(const QString &mimeType, const QString &ignoredId);

// The user's own list: $XDG_CONFIG_HOME/mimeapps.list.
QString userMimeAppsList();

// Whether the user's list names a default for mimeType.
bool hasUserDefault(const QString &mimeType);

// Names desktopId as the default for mimeType in the user's list. Raises platform::Exception
// when the list cannot be written.
void setUserDefault(const QString &mimeType, const QString &desktopId);

// Takes the default for mimeType out of the user's list when it names exactly desktopId;
// a group left empty goes too.
void removeUserDefault(const QString &mimeType, const QString &desktopId);

} // namespace platform
