#include "platform/widgets/maillabel.h"

#include "platform/dialogs/guard.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

TBFC_EmailLabel::TBFC_EmailLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void TBFC_EmailLabel::enterEvent(QEnterEvent *event)
{
    setUnderline(true);
    QLabel::enterEvent(event);
}

void TBFC_EmailLabel::leaveEvent(QEvent *event)
{
    setUnderline(false);
    QLabel::leaveEvent(event);
}

// A window closed by the keyboard under the mouse reports no leave, yet the mouse is gone.
void TBFC_EmailLabel::hideEvent(QHideEvent *event)
{
    setUnderline(false);
    QLabel::hideEvent(event);
}

void TBFC_EmailLabel::mouseDoubleClickEvent(QMouseEvent *)
{
    // A desktop without a mail program is not the program's concern: the result is ignored.
    guarded([this] { QDesktopServices::openUrl(QUrl(QStringLiteral("Mailto:") + text())); });
}

void TBFC_EmailLabel::setUnderline(bool underline)
{
    QFont underlined = font();
    underlined.setUnderline(underline);
    setFont(underlined);
}

} // namespace platform
