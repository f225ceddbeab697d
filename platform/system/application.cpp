#include "platform/system/application.h"

namespace platform {

namespace {
QString &title()
{
    static QString value;
    return value;
}
} // namespace

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString &newTitle)
{
    title() = newTitle;
}

} // namespace platform
