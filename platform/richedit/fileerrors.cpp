#include "platform/richedit/fileerrors.h"

namespace platform {

EFOpenError::EFOpenError(const QString &path)
    : Exception(QStringLiteral("Cannot open file ") + path)
{
}

EFCreateError::EFCreateError(const QString &path)
    : Exception(QStringLiteral("Cannot create file ") + path)
{
}

EStreamError EStreamError::load()
{
    return EStreamError(QStringLiteral("Failed to Load Stream"));
}

EStreamError EStreamError::save()
{
    return EStreamError(QStringLiteral("Failed to Save Stream"));
}

} // namespace platform
