#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// The frame's thickness as Qt measures it; known only once the window is shown and framed.
QMargins measuredFrameMargins(const QWidget *form);

// A window's Left, Top, Width and Height as a form has them: the outer size and the screen
// position of its normal placement. A maximized or minimized window reports the placement
// it restores to, so that what is stored at exit opens the same way next time.
QRect formBounds(const QWidget *form);
void setFormLeft(QWidget *form, int left);
void setFormTop(QWidget *form, int top);
void setFormWidth(QWidget *form, int width);
void setFormHeight(QWidget *form, int height);

} // namespace platform
