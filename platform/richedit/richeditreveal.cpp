#include "platform/richedit/richedit.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextDocument>

namespace platform {

// Qt lays its scroll bars out again whenever the caret is brought into view while the
// horizontal bar shows (it weighs the caret's right edge against that bar's maximum), and that
// repaints both bars on every keystroke. The caret is brought into view here instead, leaving
// the bars to Qt only when they no longer match the document.
void TRxRichEdit::revealQuietly()
{
    for (QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") != 0)
            continue;
        if (disconnect(child, SIGNAL(visibilityRequest(QRectF)), this,
                       SLOT(_q_ensureVisible(QRectF))))
            connect(child, SIGNAL(visibilityRequest(QRectF)), this, SLOT(reveal(QRectF)));
    }
}

// Scrolls the area into view as Qt does.
void TRxRichEdit::reveal(const QRectF &area)
{
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    const QSize content = document()->documentLayout()->documentSize().toSize();
    const QSize view = viewport()->size();
    const bool barsMatch = horizontal->maximum() == std::max(0, content.width() - view.width()) &&
                           vertical->maximum() == std::max(0, content.height() - view.height()) &&
                           horizontal->pageStep() == view.width() &&
                           vertical->pageStep() == view.height();
    if (!barsMatch) {
        QMetaObject::invokeMethod(this, "_q_ensureVisible", Q_ARG(QRectF, area));
        return;
    }
    const QRect rect = area.toRect();
    const bool rightToLeft = isRightToLeft();
    const int left =
        rightToLeft ? horizontal->maximum() - horizontal->value() : horizontal->value();
    if (rect.x() < left)
        horizontal->setValue(rightToLeft ? horizontal->maximum() - rect.x() : rect.x());
    else if (rect.x() + rect.width() > left + view.width())
        horizontal->setValue(rightToLeft
                                 ? horizontal->maximum() - (rect.x() + rect.width() - view.width())
                                 : rect.x() + rect.width() - view.width());
    if (rect.y() < vertical->value())
        vertical->setValue(rect.y());
    else if (rect.y() + rect.height() > vertical->value() + view.height())
        vertical->setValue(rect.y() + rect.height() - view.height());
}

} // namespace platform
