#pragma once

#include <QString>

class QWidget;

namespace platform {

// The folder browser: folders only, nothing preselected. True when a folder was confirmed;
// folder is then its full path, without a trailing "/" except for the root.
bool BrowseForFolder(QWidget *owner, const QString &title, QString &folder);

} // namespace platform
