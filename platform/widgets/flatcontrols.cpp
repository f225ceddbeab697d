#include "platform/widgets/flatcontrols.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace platform {

namespace {

constexpr int boxSize = 13;
constexpr int captionGap = 4;

} // namespace

TFlatCheckBox::TFlatCheckBox(const QString &caption, QWidget *parent)
    : QCheckBox(caption, parent), m_color(palette().color(QPalette::Base)),
      m_border(palette().color(QPalette::Dark))
{
}

void TFlatCheckBox::setColors(const QColor &color, const QColor &border)
{
    m_color = color;
    m_border = border;
    update();
}

void TFlatCheckBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box(0, (height() - boxSize) / 2, boxSize, boxSize);
    painter.setPen(m_border);
    painter.setBrush(isDown() ? palette().color(QPalette::Button) : m_color);
    painter.drawRect(box.adjusted(0, 0, -1, -1));

    if (isChecked()) {
        QPen mark(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                  QPalette::WindowText),
                  2);
        painter.setPen(mark);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPolyline(
            QPolygonF({box.topLeft() + QPointF(3, 6.5), box.topLeft() + QPointF(5.5, 9),
                       box.topLeft() + QPointF(10, 3.5)}));
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    const QString caption = shownCaption();
    const QRect textRect = rect().adjusted(boxSize + captionGap, 0, 0, 0);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    painter.drawText(textRect, flags, caption);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(textRect, flags, caption).adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

QSize TFlatCheckBox::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, shownCaption());
    return {boxSize + captionGap + text.width() + 2, std::max(boxSize, text.height())};
}

// Captions may end their lines in CR LF, where Qt breaks lines at LF alone; a line break at
// the end starts no line of its own.
QString TFlatCheckBox::shownCaption() const
{
    QString caption = text();
    caption.remove(QLatin1Char('\r'));
    while (caption.endsWith(QLatin1Char('\n')))
        caption.chop(1);
    return caption;
}

// The whole control answers the mouse, caption included.
bool TFlatCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

TFlatEdit::TFlatEdit(QWidget *parent) : QLineEdit(parent) {}

void TFlatEdit::setColors(const QColor &color, const QColor &border)
{
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; "
                                 "padding: 0px 1px; }")
                      .arg(color.name(), border.name()));
}

TFlatButton::TFlatButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

void TFlatButton::setColors(const QColor &color, const QColor &border)
{
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; }"
                       "QPushButton:hover { background: %3; }"
                       "QPushButton:pressed { background: %4; }"
                       "QPushButton:focus { border: 2px solid %2; }")
            .arg(color.name(), border.name(), color.lighter(106).name(), color.darker(110).name()));
}

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

} // namespace platform
