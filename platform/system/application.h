// platform/system/: system services: exceptions, lock keys, clipboard, desktop entry, fonts, time.
// It may use Qt only, no other folder.
#pragma once

#include <QString>

namespace platform {

// The program's own title: the caption of custom message boxes. Kept apart from window
// captions on purpose: Qt would append applicationDisplayName to every window title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

} // namespace platform
