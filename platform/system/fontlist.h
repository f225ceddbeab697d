#pragma once

#include <QStringList>

namespace platform {

// The installed font families by the names documents use: Qt's foundry suffix (" [urw]")
// dropped, each name once, sorted without regard to case.
QStringList installedFontFamilies();

void sortWithoutCase(QStringList &names);

} // namespace platform
