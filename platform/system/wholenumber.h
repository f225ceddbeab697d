#pragma once

#include <QStringView>
#include <optional>

namespace platform {

// Reads a text as a whole number, the one rule for every number typed or stored as text:
// leading spaces are skipped; then either an optional sign and decimal digits within the
// signed 32-bit range, or a hexadecimal prefix ("$", "x", "X", "0x", "0X") and hexadecimal
// digits within 32 bits, a value above 2147483647 standing for the negative number of the
// same bits. Nothing may follow the digits. Anything else is no whole number.
std::optional<int> wholeNumber(QStringView text);

} // namespace platform
