#include "platform/system/exception.h"

namespace platform {

Exception::Exception(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}

QString exceptionDisplayText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString exceptionMessage(const std::exception &e)
{
    if (auto *own = dynamic_cast<const Exception *>(&e))
        return own->message();
    return QString::fromUtf8(e.what());
}

} // namespace platform
