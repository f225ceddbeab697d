#pragma once

#include <QIcon>

namespace platform {

enum class CheckMark
{
    Dot, // a radio item's dot, at the image's lower right corner
    Tick // across the image
};

// The icon with a picture of its own for the checked state: the image with the mark drawn over
// it, black outlined in white, so that it shows on a plain row and a highlighted one alike and
// on an image of any colour. A menu draws a checked item with an image by that picture.
QIcon withCheckMark(const QIcon &icon, CheckMark mark);

} // namespace platform
