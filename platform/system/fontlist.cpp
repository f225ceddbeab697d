#include "platform/system/fontlist.h"

#include <QFontDatabase>
#include <algorithm>

namespace platform {

namespace {

QString withoutFoundry(const QString &family)
{
    const qsizetype bracket = family.lastIndexOf(QLatin1String(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        return family.left(bracket);
    return family;
}

} // namespace

void sortWithoutCase(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

QStringList installedFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families())
        families << withoutFoundry(family);
    families.removeDuplicates();
    sortWithoutCase(families);
    return families;
}

} // namespace platform
