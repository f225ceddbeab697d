#include "platform/richedit/richedit.h"

#include "platform/richedit/linkdetector.h"
#include "platform/richedit/richlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

namespace {

constexpr int kUndoLimit = 100;

// The selection stays as visible without the focus as with it.
QPalette withActiveSelection(QPalette palette)
{
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    return palette;
}

} // namespace

TRxRichEdit::TRxRichEdit(QWidget *parent)
    : QTextEdit(parent), m_links(new LinkHighlighter(document(), this))
{
    setTabChangesFocus(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setPalette(withActiveSelection(palette()));
    viewport()->setMouseTracking(true);
    installLayout(document());
    revealQuietly();
    connectDocument(document());
    connect(this, &QTextEdit::cursorPositionChanged, this, &TRxRichEdit::selectionMaybeChanged);
    connect(this, &QTextEdit::selectionChanged, this, &TRxRichEdit::selectionMaybeChanged);
}

// The link highlighter goes while the control still stands, and no change notification
// reaches a window being destroyed.
TRxRichEdit::~TRxRichEdit()
{
    disconnect(document(), nullptr, this, nullptr);
    blockSignals(true);
    releaseDocument(document());
    delete m_links;
    disconnect(this, nullptr, this, nullptr);
}

// The new text is built in a document of its own, without undo and without a layout, and
// then shown: Qt lays it out from the top, as far as the window and the queries need, and the
// rest in the background.
void TRxRichEdit::replaceContent(const std::function<void(QTextCursor &)> &fill)
{
    m_replacing = true;
    QPointer<QTextDocument> old = document();
    auto *doc = new QTextDocument(this);
    doc->setDefaultFont(old->defaultFont());
    doc->setDocumentMargin(old->documentMargin());
    doc->setIndentWidth(old->indentWidth());
    doc->setUndoRedoEnabled(false);
    {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        fill(cursor);
        cursor.endEditBlock();
    }
    doc->setUndoRedoEnabled(true);
    disconnect(old, nullptr, this, nullptr);
    installLayout(doc);
    connectDocument(doc);
    setDocument(doc);
    // Qt's caret keeps the insertion format of the old text; a fresh one reads the new text's.
    setTextCursor(QTextCursor(doc));
    if (old)
        releaseDocument(old);
    m_links->setDocument(doc);
    delete old; // Qt deletes its own first document itself
    // The loaded text's links, marked at once: marking them is no edit, the text stays
    // unmodified.
    m_links->rehighlight();

    m_undoDepth = 0;
    ensureCursorVisible();
    m_modified = false;
    m_replacing = false;
    Q_EMIT OnChange();
    emitSelectionChange();
}

// A document that is no longer shown needs no layout: without a page, whatever still touches
// it on its way out lays nothing out.
void TRxRichEdit::releaseDocument(QTextDocument *doc)
{
    doc->setPageSize(QSizeF(0, 0));
}

// The control's own layout: an edit costs the same wherever it is made in however long a text.
// Paragraphs that settle above the view move the view along, so that the text stays in place;
// none settle while the user holds the scroll bar.
void TRxRichEdit::installLayout(QTextDocument *doc)
{
    auto *layout = new RichLayout(doc);
    doc->setDocumentLayout(layout);
    layout->setViewTop(verticalScrollBar()->value());
    connect(verticalScrollBar(), &QScrollBar::valueChanged, layout, &RichLayout::setViewTop);
    connect(layout, &RichLayout::contentMoved, this,
            [this](int dy) { verticalScrollBar()->setValue(verticalScrollBar()->value() + dy); });
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, layout,
            [layout] { layout->holdBackground(true); });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, layout,
            [layout] { layout->holdBackground(false); });
}

const RichLayout &TRxRichEdit::richLayout() const
{
    return *qobject_cast<const RichLayout *>(document()->documentLayout());
}

void TRxRichEdit::connectDocument(QTextDocument *doc)
{
    connect(doc, &QTextDocument::contentsChanged, this, &TRxRichEdit::contentsChanged);
    connect(doc, &QTextDocument::undoCommandAdded, this, &TRxRichEdit::undoCommandAdded);
}

void TRxRichEdit::contentsChanged()
{
    if (m_replacing)
        return;
    m_modified = true;
    Q_EMIT OnChange();
}

void TRxRichEdit::undoCommandAdded()
{
    m_undoDepth = std::min(m_undoDepth + 1, kUndoLimit);
}

void TRxRichEdit::selectionMaybeChanged()
{
    if (m_replacing || m_adjustingSelection)
        return;
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() != m_lastAnchor || cursor.position() != m_lastPosition)
        emitSelectionChange();
}

void TRxRichEdit::emitSelectionChange()
{
    const QTextCursor cursor = textCursor();
    m_lastAnchor = cursor.anchor();
    m_lastPosition = cursor.position();
    Q_EMIT OnSelectionChange();
}

int TRxRichEdit::SelStart() const
{
    return textCursor().selectionStart();
}

void TRxRichEdit::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(start, 0, GetTextLen()));
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}

int TRxRichEdit::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TRxRichEdit::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, GetTextLen()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TRxRichEdit::SelectAll()
{
    selectAll();
}

int TRxRichEdit::GetTextLen() const
{
    return document()->characterCount() - 1;
}

int TRxRichEdit::LineFromChar(int charIndex) const
{
    if (charIndex < 0)
        charIndex = SelStart();
    return richLayout().lineOf(std::min(charIndex, GetTextLen()));
}

int TRxRichEdit::LineIndex(int line) const
{
    if (line < 0)
        line = LineFromChar(-1);
    return richLayout().lineStart(line);
}

int TRxRichEdit::FindText(const QString &text, int start, int length, TRichSearchTypes options)
{
    if (text.isEmpty())
        return -1;
    const int textEnd = GetTextLen();
    const int from = std::clamp(start, 0, textEnd);
    const int to = int(std::clamp<qint64>(qint64(start) + std::abs(qint64(length)), from, textEnd));
    QTextDocument::FindFlags flags;
    if (options & stWholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (options & stMatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    QTextCursor found;
    if (options & stBackward)
        found = document()->find(text, to, flags | QTextDocument::FindBackward);
    else
        found = document()->find(text, from, flags);
    if (found.isNull() || found.selectionStart() < from || found.selectionEnd() > to)
        return -1;
    if (options & stSetSelection) {
        setTextCursor(found);
        ensureCursorVisible();
    }
    return found.selectionStart();
}

void TRxRichEdit::Undo()
{
    if (!CanUndo())
        return;
    --m_undoDepth;
    undo();
}

void TRxRichEdit::redo()
{
    if (!document()->isRedoAvailable())
        return;
    m_undoDepth = std::min(m_undoDepth + 1, kUndoLimit);
    QTextEdit::redo();
}

bool TRxRichEdit::CanUndo() const
{
    return m_undoDepth > 0 && document()->isUndoAvailable();
}

bool TRxRichEdit::Modified() const
{
    return m_modified;
}

void TRxRichEdit::setModified(bool modified)
{
    m_modified = modified;
    document()->setModified(modified);
}

bool TRxRichEdit::WordWrap() const
{
    return lineWrapMode() != QTextEdit::NoWrap;
}

// The text re-wraps and a scroll bar may come or go, so the caret is brought back into view,
// once the paragraphs down to the caret's have their new heights and widths: a scroll by
// estimated heights would miss it.
void TRxRichEdit::setWordWrap(bool wrap)
{
    if (wrap == WordWrap())
        return;
    setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    richLayout().layOutUpTo(textCursor().blockNumber());
    ensureCursorVisible();
}

void TRxRichEdit::CutToClipboard()
{
    cut();
}

void TRxRichEdit::CopyToClipboard()
{
    copy();
}

void TRxRichEdit::PasteFromClipboard()
{
    paste();
}

// Clearing replaces the text like a load: the change is reported, the flag ends cleared.
void TRxRichEdit::Clear()
{
    replaceContent([](QTextCursor &) {});
}

void TRxRichEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redo();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

TRxRichEdit::Link TRxRichEdit::linkAt(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return {};
    const int offset = position - block.position();
    for (const LinkRange &link : findLinks(block.text())) {
        if (offset >= link.start && offset < link.start + link.length)
            return {block.position() + link.start, link.length};
    }
    return {};
}

int TRxRichEdit::linkPositionAt(const QPoint &point) const
{
    const QPointF documentPoint(point.x() + horizontalScrollBar()->value(),
                                point.y() + verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
}

void TRxRichEdit::mousePressEvent(QMouseEvent *event)
{
    if (selectionBarPress(event))
        return;
    const int position = linkPositionAt(event->position().toPoint());
    m_pressedLink = position >= 0 ? linkAt(position) : Link();
    m_pressedButton = m_pressedLink.start >= 0 ? event->button() : Qt::NoButton;
    m_linkMenuPress = m_pressedButton == Qt::RightButton;
    QTextEdit::mousePressEvent(event);
    startWordDrag(event);
    if (m_pressedButton != Qt::NoButton)
        event->accept();
}

void TRxRichEdit::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const int position = linkPositionAt(point);
    const bool overLink = position >= 0 && linkAt(position).start >= 0;
    if (inSelectionBar(point))
        viewport()->setCursor(m_barCursor);
    else
        viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    if (selectionBarMove(event))
        return;
    const bool wordDrag = m_wordDrag && (event->buttons() & Qt::LeftButton);
    m_adjustingSelection = wordDrag;
    QTextEdit::mouseMoveEvent(event);
    m_adjustingSelection = false;
    if (wordDrag)
        extendWordDrag();
}

// Qt selects the word; a drag after it goes on by words in Qt's own way.
void TRxRichEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_wordDrag = false;
    if (!selectionBarDoubleClick(event))
        QTextEdit::mouseDoubleClickEvent(event);
}

void TRxRichEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_wordDrag = false;
    if (selectionBarRelease(event))
        return;
    QTextEdit::mouseReleaseEvent(event);
    if (m_pressedButton == Qt::NoButton || event->button() != m_pressedButton)
        return;
    const Link pressed = m_pressedLink;
    m_pressedButton = Qt::NoButton;
    m_pressedLink = {};
    const int position = linkPositionAt(event->position().toPoint());
    if (position < 0 || linkAt(position) != pressed)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(pressed.start);
    cursor.setPosition(pressed.start + pressed.length, QTextCursor::KeepAnchor);
    Q_EMIT OnURLClick(cursor.selectedText(), event->button());
}

// A right click on a link is the link's: no context menu comes with it, whether the menu is
// asked for when the button goes down or when it comes up.
bool TRxRichEdit::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && m_linkMenuPress &&
        static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse) {
        m_linkMenuPress = false;
        event->accept();
        return true;
    }
    return QTextEdit::viewportEvent(event);
}

} // namespace platform
