#include "platform/richedit/richedit.h"

#include "platform/richedit/richformat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace platform {

namespace {

constexpr int kFaceNameLength = 31;
// The largest size a word processor offers; nothing larger can be drawn sensibly.
constexpr int kLargestSize = 1638;

// The format the selection reports: that of its first character, or with an empty selection
// the format the next typed text takes.
QTextCharFormat selectionFormat(const QTextEdit &edit)
{
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection())
        return cursor.charFormat();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    if (!cursor.atBlockEnd())
        cursor.setPosition(start + 1);
    return cursor.charFormat();
}

// A paragraph whose first character changes takes the change for its mark too, so that its
// bullet is drawn in the format of its text.
void mergeSelection(QTextEdit &edit, const QTextCharFormat &change)
{
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection()) {
        cursor.mergeCharFormat(change);
        edit.setTextCursor(cursor);
        return;
    }
    cursor.beginEditBlock();
    cursor.mergeCharFormat(change);
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = edit.document()->findBlock(start);
         block.isValid() && block.position() < end; block = block.next()) {
        if (block.position() >= start)
            QTextCursor(block).mergeBlockCharFormat(change);
    }
    cursor.endEditBlock();
}

// Every fragment of the selection keeps its format but for the foreground, which goes. The
// pieces are collected first: changing formats splits and merges the fragments being walked.
void setAutomaticColor(QTextEdit &edit)
{
    QTextCursor cursor = edit.textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = cursor.charFormat();
        format.clearForeground();
        cursor.setCharFormat(format);
        edit.setTextCursor(cursor);
        return;
    }
    struct Piece
    {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument *document = edit.document();
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to)
                continue;
            QTextCharFormat format = fragment.charFormat();
            format.clearForeground();
            pieces.push_back({from, to, format});
        }
    }
    QTextCursor piece(document);
    piece.beginEditBlock();
    for (const Piece &p : pieces) {
        piece.setPosition(p.from);
        piece.setPosition(p.to, QTextCursor::KeepAnchor);
        piece.setCharFormat(p.format);
    }
    piece.endEditBlock();
}

QTextBlock firstSelectedBlock(const QTextEdit &edit)
{
    return edit.document()->findBlock(edit.textCursor().selectionStart());
}

// Calls change on the block format of every paragraph the selection touches, in one step. A
// selection that ends at the very start of a paragraph holds none of it and leaves it alone.
template <typename Change> void changeParagraphs(QTextEdit &edit, Change change)
{
    const QTextCursor selection = edit.textCursor();
    QTextDocument *document = edit.document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    const int end = selection.hasSelection() ? selection.selectionEnd() - 1 : selection.position();
    const QTextBlock last = document->findBlock(end);
    for (QTextBlock block = document->findBlock(selection.selectionStart()); block.isValid();
         block = block.next()) {
        cursor.setPosition(block.position());
        change(cursor, block);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

void setIndentsOf(QTextCursor &cursor, const QTextBlock &block, int offsetTwips, bool numbered)
{
    QTextBlockFormat format = block.blockFormat();
    richformat::setIndents(format, richformat::startIndent(format), offsetTwips,
                           richformat::rightIndent(format), numbered);
    cursor.setBlockFormat(format);
}

} // namespace

QString TRxTextAttributes::Name() const
{
    const QStringList families = selectionFormat(*m_edit).fontFamilies().toStringList();
    return families.isEmpty() ? m_edit->document()->defaultFont().family() : families.first();
}

// An empty name names no font and changes nothing.
void TRxTextAttributes::setName(const QString &name)
{
    if (name.isEmpty())
        return;
    QTextCharFormat change;
    change.setFontFamilies(QStringList(name.left(kFaceNameLength)));
    mergeSelection(*m_edit, change);
}

int TRxTextAttributes::Size() const
{
    const QTextCharFormat format = selectionFormat(*m_edit);
    const qreal points = format.hasProperty(QTextFormat::FontPointSize)
                             ? format.fontPointSize()
                             : m_edit->document()->defaultFont().pointSizeF();
    return int(points * 20) / 20;
}

// A size larger than the largest is the largest. One below a point is kept as given, and the
// text is drawn in the base font's size.
void TRxTextAttributes::setSize(int points)
{
    QTextCharFormat change;
    change.setFontPointSize(std::min(points, kLargestSize));
    mergeSelection(*m_edit, change);
}

TColor TRxTextAttributes::Color() const
{
    const QTextCharFormat format = selectionFormat(*m_edit);
    if (!format.hasProperty(QTextFormat::ForegroundBrush) ||
        format.foreground().style() == Qt::NoBrush)
        return clWindowText;
    return fromQColor(format.foreground().color());
}

void TRxTextAttributes::setColor(TColor color)
{
    if (color == clWindowText) {
        setAutomaticColor(*m_edit);
        return;
    }
    QTextCharFormat change;
    change.setForeground(toQColor(color));
    mergeSelection(*m_edit, change);
}

TFontStyles TRxTextAttributes::Style() const
{
    const QTextCharFormat format = selectionFormat(*m_edit);
    TFontStyles style = 0;
    if (format.fontWeight() >= QFont::DemiBold)
        style |= fsBold;
    if (format.fontItalic())
        style |= fsItalic;
    if (format.fontUnderline())
        style |= fsUnderline;
    if (format.fontStrikeOut())
        style |= fsStrikeOut;
    return style;
}

void TRxTextAttributes::setStyle(TFontStyles style)
{
    QTextCharFormat change;
    change.setFontWeight((style & fsBold) ? QFont::Bold : QFont::Normal);
    change.setFontItalic(style & fsItalic);
    change.setFontUnderline(style & fsUnderline);
    change.setFontStrikeOut(style & fsStrikeOut);
    mergeSelection(*m_edit, change);
}

int TRxParaAttributes::Alignment() const
{
    return richformat::alignmentCode(firstSelectedBlock(*m_edit).blockFormat().alignment());
}

void TRxParaAttributes::setAlignment(int alignment)
{
    if (alignment < taLeftJustify || alignment > taJustify)
        return;
    QTextBlockFormat change;
    change.setAlignment(richformat::alignmentFor(alignment));
    changeParagraphs(
        *m_edit, [&](QTextCursor &cursor, const QTextBlock &) { cursor.mergeBlockFormat(change); });
    // Without word wrap Qt lays out text that has no alignment at no width and looks again only
    // when the window is resized: the paragraphs aligned now would stay at the left edge.
    QTextDocument *document = m_edit->document();
    const int width = m_edit->viewport()->width();
    if (m_edit->lineWrapMode() == QTextEdit::NoWrap && document->pageSize().width() != width)
        document->setPageSize(QSizeF(width, -1));
}

int TRxParaAttributes::Numbering() const
{
    return richformat::numbering(firstSelectedBlock(*m_edit));
}

// Setting a numbering first fixes the offset: none takes it to 0, a numbering raises an
// offset below 10 points to 10 points. Then the paragraphs join one list or leave theirs.
void TRxParaAttributes::setNumbering(int numbering)
{
    constexpr int kMinimumOffset = 200;
    const bool raise = numbering == 0 || Offset() < 10;
    const int offset = numbering == 0 ? 0 : kMinimumOffset;
    QTextList *list = nullptr;
    changeParagraphs(*m_edit, [&](QTextCursor &cursor, const QTextBlock &block) {
        const QTextBlockFormat format = block.blockFormat();
        if (QTextList *old = block.textList())
            old->remove(block);
        const int blockOffset = raise ? offset : richformat::offset(format);
        setIndentsOf(cursor, block, blockOffset, numbering != 0);
        if (numbering == 0)
            return;
        if (list)
            list->add(block);
        else
            list = cursor.createList(richformat::listFormat(numbering));
    });
}

int TRxParaAttributes::FirstIndent() const
{
    return richformat::startIndent(firstSelectedBlock(*m_edit).blockFormat()) / 20;
}

int TRxParaAttributes::LeftIndent() const
{
    const QTextBlockFormat format = firstSelectedBlock(*m_edit).blockFormat();
    return (richformat::startIndent(format) + richformat::offset(format)) / 20;
}

int TRxParaAttributes::Offset() const
{
    return richformat::offset(firstSelectedBlock(*m_edit).blockFormat()) / 20;
}

void TRxParaAttributes::setOffset(int points)
{
    changeParagraphs(*m_edit, [&](QTextCursor &cursor, const QTextBlock &block) {
        setIndentsOf(cursor, block, points * 20, block.textList() != nullptr);
    });
}

} // namespace platform
