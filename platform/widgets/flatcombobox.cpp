#include "platform/widgets/flatcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace platform {

namespace {
constexpr int ItemHeight = 13;

// Draws the dropped-down list's items in rows of the box's item height.
class ItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight);
    }
};
} // namespace

TFlatComboBox::TFlatComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFixedHeight(21);
    setItemDelegate(new ItemDelegate(this));
    // The line edit would swallow Return and the arrows; the box must see them first.
    lineEdit()->installEventFilter(this);
    // Leaving the box or opening its list would otherwise pick the item that the typed text
    // names and report it as a pick; typed text counts only when Return confirms it.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, SLOT(_q_editingFinished()));
    connect(this, &QComboBox::activated, this, &TFlatComboBox::OnClick);
}

void TFlatComboBox::setColors(const QColor &color, const QColor &arrowBackground,
                              const QColor &border)
{
    // A style sheet styles the frame and colours; paintEvent draws the arrow.
    setStyleSheet(QStringLiteral("QComboBox { background: %1; border: 1px solid %3; "
                                 "padding: 0px 1px; }"
                                 "QComboBox::drop-down { background: %2; width: 13px; }"
                                 "QComboBox::down-arrow { image: none; }")
                      .arg(color.name(), arrowBackground.name(), border.name()));
}

void TFlatComboBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QPointF centre(width() - 7.5, height() / 2.0 + 0.5);
    painter.drawPolygon(
        QPolygonF({centre + QPointF(-3.5, -2), centre + QPointF(3.5, -2), centre + QPointF(0, 2)}));
}

void TFlatComboBox::setSorted(bool sorted)
{
    m_sorted = sorted;
}

void TFlatComboBox::setItems(const QStringList &items)
{
    QStringList list = items;
    if (m_sorted)
        list.sort(Qt::CaseInsensitive);
    const QString text = currentText();
    clear();
    addItems(list);
    setCurrentIndex(-1);
    setEditText(text);
}

// The open list is as wide as its widest item, within the screen; the box keeps its width.
void TFlatComboBox::showPopup()
{
    const int match = findText(currentText(), Qt::MatchFixedString);
    QAbstractItemView *list = view();
    const int frame = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect();
    int widest = list->sizeHintForColumn(0) + frame;
    if (screenArea.isValid())
        widest = std::min(widest, screenArea.width());
    list->setMinimumWidth(std::max(widest, width()));
    QComboBox::showPopup();
    if (match < 0)
        return;
    const QModelIndex item = model()->index(match, modelColumn(), rootModelIndex());
    view()->setCurrentIndex(item);
    view()->scrollTo(item, QAbstractItemView::PositionAtTop);
}

bool TFlatComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // Hand the key to the box, where its filters and handlers live.
        QKeyEvent *key = static_cast<QKeyEvent *>(event);
        if (event->type() == QEvent::KeyPress)
            m_pressedKeys.insert(key->key());
        if (event->type() == QEvent::KeyRelease) {
            QApplication::sendEvent(this, key);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            QApplication::sendEvent(this, key);
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TFlatComboBox::keyPressEvent(QKeyEvent *event)
{
    m_pressedKeys.insert(event->key());
    switch (event->key()) {
    case Qt::Key_Up:
        if (event->modifiers() & Qt::AltModifier)
            break;
        stepSelection(-1);
        return;
    case Qt::Key_Down:
        if (event->modifiers() & Qt::AltModifier) {
            showPopup();
            return;
        }
        stepSelection(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void TFlatComboBox::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its press only; X11's repeated releases are not key releases. The
    // release of a key pressed elsewhere, such as the Enter that closed a message box, is not
    // the box's to act on.
    if (event->isAutoRepeat() || !m_pressedKeys.remove(event->key()))
        return;
    quint16 key = virtualKeyCode(event->key());
    if (key != 0)
        Q_EMIT OnKeyUp(key, event->modifiers());
    event->accept();
}

void TFlatComboBox::focusOutEvent(QFocusEvent *event)
{
    m_pressedKeys.clear();
    QComboBox::focusOutEvent(event);
}

void TFlatComboBox::stepSelection(int step)
{
    if (count() == 0)
        return;
    int index = currentIndex();
    if (index < 0)
        index = findText(currentText(), Qt::MatchFixedString);
    const int next = index < 0 ? 0 : qBound(0, index + step, count() - 1);
    if (next == index)
        return;
    setCurrentIndex(next);
    Q_EMIT OnClick();
}

quint16 virtualKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return quint16(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint16(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

} // namespace platform
