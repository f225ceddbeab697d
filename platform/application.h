#pragma once

#include <QString>

namespace platform {

// The program's own title: the caption of custom message boxes. Kept apart from window
// captions on purpose: Qt would append applicationDisplayName to every window title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

} // namespace platform
