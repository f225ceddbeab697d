#include "platform/widgets/columnmenu.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>

namespace platform {

namespace {

constexpr int kBarWidth = 6;

// The letter after the first lone "&", or a null character.
QChar markedLetter(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

QString withoutMark(const QString &caption)
{
    QString text = caption;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == u'&')
            text.remove(i, 1); // "&&" keeps one "&"
    return text;
}

} // namespace

TColumnMenu::TColumnMenu(QWidget *parent) : QMenu(parent) {}

void TColumnMenu::setBarBreak(QAction *action)
{
    m_barBreak = action;
    updateGeometry();
}

QList<QAction *> TColumnMenu::items() const
{
    QList<QAction *> visible;
    for (QAction *action : actions())
        if (action->isVisible())
            visible.append(action);
    return visible;
}

int TColumnMenu::breakIndex() const
{
    const int index = int(items().indexOf(m_barBreak));
    return index > 0 ? index : -1;
}

// How far up the second column moves to stand beside the first: the height of the first.
int TColumnMenu::secondColumnShift() const
{
    const QList<QAction *> visible = items();
    const int index = breakIndex();
    if (index < 0)
        return 0;
    return actionGeometry(visible[index]).top() - actionGeometry(visible.first()).top();
}

// The single-column place that the menu itself computes, with the items from the break on
// moved up and to the right of a bar.
QRect TColumnMenu::itemRect(QAction *action) const
{
    const QList<QAction *> visible = items();
    const int index = int(visible.indexOf(action));
    if (index < 0)
        return {};
    const QRect rect = actionGeometry(action);
    const int split = breakIndex();
    if (split < 0 || index < split)
        return rect;
    return rect.translated(rect.width() + kBarWidth, -secondColumnShift());
}

QAction *TColumnMenu::itemAt(const QPoint &position) const
{
    for (QAction *action : items())
        if (itemRect(action).contains(position))
            return action;
    return nullptr;
}

// Both columns side by side, as high as the higher one.
QSize TColumnMenu::sizeHint() const
{
    const QSize single = QMenu::sizeHint();
    if (breakIndex() < 0)
        return single;
    const QList<QAction *> visible = items();
    const QRect first = actionGeometry(visible.first());
    const QRect last = actionGeometry(visible.last());
    const int bottomMargin = single.height() - (last.bottom() + 1);
    const int total = last.bottom() + 1 - first.top();
    const int shift = secondColumnShift();
    return {single.width() + first.width() + kBarWidth,
            first.top() + std::max(shift, total - shift) + bottomMargin};
}

QChar TColumnMenu::shownMnemonic(QAction *action) const
{
    QList<QChar> taken;
    const QList<QAction *> visible = items();
    for (QAction *item : visible) {
        const QChar marked = markedLetter(item->text());
        if (!marked.isNull() && !taken.contains(marked))
            taken.append(marked);
    }
    QList<QChar> kept;
    for (QAction *item : visible) {
        QChar letter = markedLetter(item->text());
        if (!letter.isNull() && kept.contains(letter)) {
            letter = {};
            for (QChar c : withoutMark(item->text())) {
                const QChar upper = c.toUpper();
                if (upper.isLetterOrNumber() && !taken.contains(upper)) {
                    letter = upper;
                    taken.append(upper);
                    break;
                }
            }
        }
        if (!letter.isNull())
            kept.append(letter);
        if (item == action)
            return letter;
    }
    return {};
}

QString TColumnMenu::shownCaption(QAction *action) const
{
    const QChar mnemonic = shownMnemonic(action);
    if (mnemonic == markedLetter(action->text()))
        return action->text();
    QString text = withoutMark(action->text()).replace(u'&', QStringLiteral("&&"));
    if (mnemonic.isNull())
        return text;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            ++i;
            continue;
        }
        if (text[i].toUpper() == mnemonic) {
            text.insert(i, u'&');
            break;
        }
    }
    return text;
}

void TColumnMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionMenuItem background;
    background.initFrom(this);
    background.state = QStyle::State_None;
    background.rect = rect();
    style()->drawPrimitive(QStyle::PE_PanelMenu, &background, &painter, this);

    for (QAction *action : items()) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        option.rect = itemRect(action);
        option.text = shownCaption(action);
        if (action == activeAction() && action->isEnabled())
            option.state |= QStyle::State_Selected;
        else
            option.state &= ~QStyle::State_Selected;
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }

    if (breakIndex() > 0) {
        const QRect first = itemRect(items().first());
        const int x = first.right() + 1 + kBarWidth / 2;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(x - 1, first.top(), x - 1, height() - first.top() - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(x, first.top(), x, height() - first.top() - 1);
    }

    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
}

void TColumnMenu::mouseMoveEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint())) {
        QMenu::mouseMoveEvent(event);
        return;
    }
    QAction *action = itemAt(event->position().toPoint());
    if (action != activeAction()) {
        setActiveAction(action);
        update();
    }
}

void TColumnMenu::mousePressEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        QMenu::mousePressEvent(event); // closes the menu
}

void TColumnMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint())) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (QAction *action = itemAt(event->position().toPoint()))
        choose(action);
}

void TColumnMenu::choose(QAction *action)
{
    if (!action->isEnabled() || action->isSeparator())
        return;
    hide();
    action->activate(QAction::Trigger);
}

void TColumnMenu::moveActive(int step)
{
    const QList<QAction *> visible = items();
    if (visible.isEmpty())
        return;
    const int index = int(visible.indexOf(activeAction()));
    const int count = int(visible.size());
    const int next = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    setActiveAction(visible[next]);
    update();
}

// Left and Right go to the item at the same height in the other column.
void TColumnMenu::switchColumn()
{
    const QList<QAction *> visible = items();
    const int split = breakIndex();
    const int index = int(visible.indexOf(activeAction()));
    if (split < 0 || index < 0)
        return;
    const int row = index < split ? index : index - split;
    const int other =
        index < split ? std::min(split + row, int(visible.size()) - 1) : std::min(row, split - 1);
    setActiveAction(visible[other]);
    update();
}

void TColumnMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        moveActive(-1);
        return;
    case Qt::Key_Down:
        moveActive(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        switchColumn();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (activeAction())
            choose(activeAction());
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0].isLetterOrNumber() && event->modifiers() == Qt::NoModifier) {
        for (QAction *action : items())
            if (shownMnemonic(action) == text[0].toUpper()) {
                choose(action);
                return;
            }
        return;
    }
    QMenu::keyPressEvent(event);
}

} // namespace platform
