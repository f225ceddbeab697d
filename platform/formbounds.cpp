#include "platform/formbounds.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// The window frame's thickness; known only once the window is shown and framed.
QMargins frameMargins(const QWidget *form)
{
    const QRect frame = form->frameGeometry();
    const QRect client = form->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool isFramed(const QWidget *form)
{
    return form->isVisible() && !frameMargins(form).isNull();
}

bool isRestored(const QWidget *form)
{
    return !(form->windowState() &
             (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Bounds set before the window is framed: the frame's thickness is not known yet, so the
// window reports these bounds, and once it is shown in its normal state with its frame,
// its client area is fitted to them. Without that the window would grow by its frame
// from run to run. A window that shows no frame keeps them as they are.
class PendingBounds : public QObject
{
    Q_OBJECT

public:
    PendingBounds(QWidget *form) : QObject(form), m_form(form) { form->installEventFilter(this); }

    QRect outer;

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            QTimer::singleShot(0, this, [this] { settle(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void settle()
    {
        if (m_finished || !m_form || !m_form->isVisible() || !isRestored(m_form))
            return;
        if (isFramed(m_form)) {
            const QRect bounds = outer;
            finish();
            m_form->move(bounds.topLeft());
            m_form->resize(bounds.size().shrunkBy(frameMargins(m_form)));
        } else if (!m_expiring) {
            m_expiring = true;
            QTimer::singleShot(2000, this, [this] { finish(); });
        }
    }

    // From here on the window reports its own bounds.
    void finish()
    {
        m_finished = true;
        if (m_form)
            m_form->removeEventFilter(this);
        setParent(nullptr);
        deleteLater();
    }

    QPointer<QWidget> m_form;
    bool m_expiring = false;
    bool m_finished = false;
};

PendingBounds *pendingBounds(const QWidget *form)
{
    return form->findChild<PendingBounds *>(QString(), Qt::FindDirectChildrenOnly);
}

void setBounds(QWidget *form, const QRect &outer)
{
    if (!isFramed(form)) {
        PendingBounds *pending = pendingBounds(form);
        (pending ? pending : new PendingBounds(form))->outer = outer;
    }
    const QMargins frame = isFramed(form) ? frameMargins(form) : QMargins();
    form->move(outer.topLeft());
    form->resize(outer.size().shrunkBy(frame));
}

} // namespace

QRect formBounds(const QWidget *form)
{
    if (const PendingBounds *pending = pendingBounds(form))
        return pending->outer;
    if (isRestored(form) || form->normalGeometry().isEmpty())
        return form->frameGeometry();
    return form->normalGeometry().marginsAdded(frameMargins(form));
}

void setFormLeft(QWidget *form, int left)
{
    QRect bounds = formBounds(form);
    bounds.moveLeft(left);
    setBounds(form, bounds);
}

void setFormTop(QWidget *form, int top)
{
    QRect bounds = formBounds(form);
    bounds.moveTop(top);
    setBounds(form, bounds);
}

void setFormWidth(QWidget *form, int width)
{
    QRect bounds = formBounds(form);
    bounds.setWidth(width);
    setBounds(form, bounds);
}

void setFormHeight(QWidget *form, int height)
{
    QRect bounds = formBounds(form);
    bounds.setHeight(height);
    setBounds(form, bounds);
}

} // namespace platform

#include "formbounds.moc"
