#pragma once

#include "editor/form1.h"
#include "platform/system/colors.h"

#include <QIcon>
#include <array>

// One text colour of the colour menu: its item, the item's caption and the explicit colour
// the item gives the selection.
struct TextColour
{
    platform::TMenuItem *TForm1::*item;
    const char *caption;
    platform::TColor colour;
};

// The sixteen text colours in menu order. The menu is built from it and the refresher checks
// the item whose colour the selection has; item names and captions differ on purpose.
inline constexpr std::array<TextColour, 16> TextColours{{
    {&TForm1::Black1, "&Black", platform::clBlack},
    {&TForm1::Yellow1, "Y&ellow", platform::clYellow},
    {&TForm1::Lime1, "&Green", platform::clLime},
    {&TForm1::Aqua1, "&Aqua", platform::clAqua},
    {&TForm1::Blue1, "B&lue", platform::clBlue},
    {&TForm1::Fuchsia1, "&Pink", platform::clFuchsia},
    {&TForm1::Red1, "&Red", platform::clRed},
    {&TForm1::Silver1, "&Silver", platform::clSilver},
    {&TForm1::White1, "&White", platform::clWhite},
    {&TForm1::Olive1, "&Dark yellow", platform::clOlive},
    {&TForm1::Green1, "Dar&k green", platform::clGreen},
    {&TForm1::Teal1, "&Teal", platform::clTeal},
    {&TForm1::Navy1, "&Navy blue", platform::clNavy},
    {&TForm1::Purple1, "&Violet", platform::clPurple},
    {&TForm1::Darkred1, "Da&rk red", platform::clMaroon},
    {&TForm1::Gray1, "Gra&y", platform::clGray},
}};

// A 16 x 16 square of the colour inside a one-pixel black border.
QIcon colourSwatch(platform::TColor colour);
