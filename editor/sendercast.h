#pragma once

#include "platform/system/exception.h"

#include <QObject>

// Takes a handler's sender as the class the handler expects; any other sender is an error
// for the default handler, as a checked cast would raise.
template <class T> T *senderAs(QObject *sender)
{
    if (auto *typed = qobject_cast<T *>(sender))
        return typed;
    throw platform::Exception(QStringLiteral("Invalid class typecast"));
}
