#pragma once

#include "platform/system/exception.h"

namespace platform {

// The failures of reading and writing a document file, with the texts the program shows.
class EFOpenError : public Exception
{
public:
    explicit EFOpenError(const QString &path);
};

class EFCreateError : public Exception
{
public:
    explicit EFCreateError(const QString &path);
};

class EStreamError : public Exception
{
public:
    using Exception::Exception;
    static EStreamError load();
    static EStreamError save();
};

} // namespace platform
