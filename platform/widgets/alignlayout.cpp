#include "platform/widgets/alignlayout.h"

#include <QWidget>

namespace platform {

TAlignLayout::TAlignLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

TAlignLayout::~TAlignLayout()
{
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

void TAlignLayout::addWidget(QWidget *widget, TAlign align)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), align});
    invalidate();
}

void TAlignLayout::setAlign(QWidget *widget, TAlign align)
{
    for (Entry &entry : m_entries)
        if (entry.item->widget() == widget && entry.align != align) {
            entry.align = align;
            invalidate();
            activate();
        }
}

TAlign TAlignLayout::align(QWidget *widget) const
{
    for (const Entry &entry : m_entries)
        if (entry.item->widget() == widget)
            return entry.align;
    return alNone;
}

void TAlignLayout::addItem(QLayoutItem *item)
{
    m_entries.append({item, alNone});
}

QLayoutItem *TAlignLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *TAlignLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int TAlignLayout::count() const
{
    return m_entries.size();
}

QSize TAlignLayout::sizeHint() const
{
    int height = 0;
    int width = 0;
    for (const Entry &entry : m_entries) {
        if (entry.align == alNone || entry.item->isEmpty())
            continue;
        const QSize hint = entry.item->sizeHint();
        width = std::max(width, hint.width());
        height += hint.height();
    }
    return QSize(width, height);
}

QSize TAlignLayout::minimumSize() const
{
    return QSize(0, 0);
}

void TAlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = rect;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.item->isEmpty())
            continue;
        const int height = entry.item->sizeHint().height();
        if (entry.align == alTop) {
            entry.item->setGeometry(QRect(free.left(), free.top(), free.width(), height));
            free.setTop(free.top() + height);
        } else if (entry.align == alBottom) {
            entry.item->setGeometry(
                QRect(free.left(), free.bottom() - height + 1, free.width(), height));
            free.setBottom(free.bottom() - height);
        }
    }
    for (const Entry &entry : std::as_const(m_entries))
        if (entry.align == alClient && !entry.item->isEmpty())
            entry.item->setGeometry(free);
}

void setAlign(QWidget *widget, TAlign align)
{
    if (auto *layout = qobject_cast<TAlignLayout *>(
            widget->parentWidget() ? widget->parentWidget()->layout() : nullptr))
        layout->setAlign(widget, align);
}

} // namespace platform
