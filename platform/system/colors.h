#pragma once

#include <QColor>
#include <cstdint>

namespace platform {

// A colour as the program stores it: 0x00BBGGRR for RGB values (red in the lowest byte),
// or a system-colour code with the top bit set.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours: resolved from the desktop's palette when drawn.
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clBtnShadow = 0x80000010;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clBtnText = 0x80000012;

constexpr bool isSystemColor(TColor color)
{
    return (color & 0x80000000u) != 0;
}

// The colour to draw with; system colours come from the application palette.
QColor toQColor(TColor color);
// An RGB value of the program's own order.
TColor fromQColor(const QColor &color);

} // namespace platform
