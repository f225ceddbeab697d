#include "platform/widgets/groupbox.h"

#include <QPainter>
#include <QStyle>

namespace platform {

namespace {
constexpr int CaptionLeft = 8;
constexpr int CaptionPadding = 2;
} // namespace

TGroupBox::TGroupBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

int TGroupBox::frameTop() const
{
    return fontMetrics().height() / 2;
}

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, frameTop(), -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));

    // The caption stands on the window's colour over the frame's top line.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, title());
    const QRect caption(CaptionLeft, 0, text.width() + 2 * CaptionPadding, text.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}

} // namespace platform
