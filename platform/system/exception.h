#pragma once

#include <QString>
#include <exception>

namespace platform {

// The program's exceptions carry a user-facing message; what() gives it as UTF-8.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The text shown for an exception that reached the default handler: a "." is added
// when the last character's code is above that of ".".
QString exceptionDisplayText(const QString &message);
QString exceptionMessage(const std::exception &e);

} // namespace platform
