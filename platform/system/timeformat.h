#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace platform {

// The system's long time format without its time-zone part, as the clock shows it.
QString longTimeFormat(const QLocale &locale = QLocale::system());
QString longTimeText(const QTime &time, const QLocale &locale = QLocale::system());

} // namespace platform
