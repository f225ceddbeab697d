#include "platform/dialogs/dialogowner.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The show event comes before the window is mapped, so the hint is in place when the
// window manager first sees the window.
class DialogOwner : public QObject
{
public:
    DialogOwner(QWidget *dialog, QWidget *owner) : QObject(dialog), m_owner(owner)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_owner) {
            auto *dialog = static_cast<QWidget *>(watched);
            QWidget *ownerWindow = m_owner->window();
            ownerWindow->winId();
            if (QWindow *handle = dialog->windowHandle())
                handle->setTransientParent(ownerWindow->windowHandle());
        }
        return false;
    }

private:
    QPointer<QWidget> m_owner;
};

} // namespace

void setDialogOwner(QWidget *dialog, QWidget *owner)
{
    new DialogOwner(dialog, owner);
}

} // namespace platform
