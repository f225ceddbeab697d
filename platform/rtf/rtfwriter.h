/*
 * Declares the function that turns a Document into a byte array.
 */
#pragma once

#include "platform/rtf/rtfdocument.h"

#include <QByteArray>

namespace rtf {

QByteArray write(const Document &document);

} // namespace rtf
