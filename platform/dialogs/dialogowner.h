#pragma once

class QWidget;

namespace platform {

// Makes a window without a parent widget a dialog of owner as the window manager sees it:
// transient for owner's window at every showing. Window managers then keep it above its
// owner and minimize and restore the two together, so that a modal dialog never leaves its
// owner blocked with nothing on screen.
void setDialogOwner(QWidget *dialog, QWidget *owner);

} // namespace platform
