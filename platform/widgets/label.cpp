#include "platform/widgets/label.h"

#include <QMouseEvent>

namespace platform {

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent) {}

void TLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT OnClick();
    QLabel::mouseReleaseEvent(event);
}

} // namespace platform
