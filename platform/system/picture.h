#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// Loads a picture file of the kind its extension names, compared without regard to case:
// "bmp", "ico", "emf", "wmf", "gif", "jpg" or "jpeg". Any other extension, a missing or
// unreadable file, and a metafile (not readable here) raise platform::Exception.
QPixmap LoadPictureFromFile(const QString &fileName);

} // namespace platform
