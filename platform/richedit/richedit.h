// platform/richedit/: the rich-edit control and its document: lines, formats, links, plain text.
// It may use Qt, platform/rtf/ and platform/system/, with what they use; nothing above it.
#pragma once

#include "platform/system/colors.h"

#include <QCursor>
#include <QString>
#include <QTextEdit>
#include <functional>

class QTextCursor;
class QTextDocument;

namespace platform {

class TRxRichEdit;
class RichLayout;
class LinkHighlighter;

enum TFontStyle : unsigned
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
using TFontStyles = unsigned;

// Paragraph alignment codes: as read from and written to the paragraphs.
enum TAlignment : int
{
    taLeftJustify = 0,
    taRightJustify = 1,
    taCenter = 2,
    taJustify = 3
};

enum TRichSearchType : unsigned
{
    stWholeWord = 1,
    stMatchCase = 2,
    stBackward = 4,
    stSetSelection = 8
};
using TRichSearchTypes = unsigned;

// The character attributes of the selection (of the insertion point when it is empty).
class TRxTextAttributes
{
public:
    explicit TRxTextAttributes(TRxRichEdit *edit) : m_edit(edit) {}
    QString Name() const;
    void setName(const QString &name); // cut to 31 characters
    int Size() const;                  // whole points, the remainder dropped
    void setSize(int points);
    TColor Color() const; // clWindowText for the automatic colour
    void setColor(TColor color);
    TFontStyles Style() const;
    void setStyle(TFontStyles style);

private:
    TRxRichEdit *m_edit;
};

// The paragraph attributes of the paragraphs the selection touches (read: the first).
class TRxParaAttributes
{
public:
    explicit TRxParaAttributes(TRxRichEdit *edit) : m_edit(edit) {}
    int Alignment() const; // TAlignment
    void setAlignment(int alignment);
    int Numbering() const; // 0 none, 1 bullet, 2 and above numbered
    void setNumbering(int numbering);
    int FirstIndent() const; // whole points
    int LeftIndent() const;
    int Offset() const; // whole points: the hanging indent of a bullet
    void setOffset(int points);

private:
    TRxRichEdit *m_edit;
};

// The document as lines: load and save by path, and the display lines.
class TRichEditStrings
{
public:
    explicit TRichEditStrings(TRxRichEdit *edit) : m_edit(edit) {}
    // The format follows the extension: ".txt" in any case is plain text, all else RTF.
    // Throws EFOpenError, EFCreateError or EStreamError with the program's texts.
    void LoadFromFile(const QString &path);
    void SaveToFile(const QString &path);
    int Count() const;               // display lines
    QString Strings(int line) const; // a display line without its line end, cut at 4096

private:
    TRxRichEdit *m_edit;
};

// The rich-edit control.
class TRxRichEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TRxRichEdit(QWidget *parent = nullptr);
    ~TRxRichEdit() override;

    TRichEditStrings *Lines() { return &m_lines; }
    TRxTextAttributes *SelAttributes() { return &m_selAttributes; }
    TRxParaAttributes *Paragraph() { return &m_paragraph; }

    int SelStart() const;
    void setSelStart(int start); // an empty selection there, not scrolled
    int SelLength() const;
    void setSelLength(int length); // extends from the start, scrolls into view
    void SelectAll();
    int GetTextLen() const;

    // EM_LINEFROMCHAR and EM_LINEINDEX, counted in display lines.
    int LineFromChar(int charIndex) const;
    int LineIndex(int line) const;

    // Position of the first occurrence in [start, start + |length|), or -1.
    int FindText(const QString &text, int start, int length, TRichSearchTypes options);

    void Undo();
    bool CanUndo() const;
    bool Modified() const;
    void setModified(bool modified);

    bool WordWrap() const;
    void setWordWrap(bool wrap);

    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void Clear();

    // The links found in the text, as ranges of character positions.
    struct Link
    {
        int start = -1;
        int length = 0;
        bool operator==(const Link &) const = default;
    };
    Link linkAt(int position) const;

Q_SIGNALS:
    void OnChange();
    void OnSelectionChange();
    void OnURLClick(const QString &URLText, Qt::MouseButton Button);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    friend class TRichEditStrings;
    friend class TRxTextAttributes;
    friend class TRxParaAttributes;

    // Replaces the whole text at once: no undo step, one layout, the caret at the start.
    void replaceContent(const std::function<void(QTextCursor &)> &fill);
    void connectDocument(QTextDocument *doc);
    void releaseDocument(QTextDocument *doc);
    void installLayout(QTextDocument *doc);
    const RichLayout &richLayout() const;
    void revealQuietly();
    Q_SLOT void reveal(const QRectF &area);
    void contentsChanged();
    void undoCommandAdded();
    void selectionMaybeChanged();
    void emitSelectionChange();
    void redo();
    int linkPositionAt(const QPoint &point) const;

    struct Range
    {
        int start = 0;
        int end = 0;
    };

    // Word-wise selection while dragging across words.
    void startWordDrag(QMouseEvent *event);
    void extendWordDrag();
    // The selection bar: the strip of the left margin that selects whole lines.
    bool inSelectionBar(const QPoint &point) const;
    static QCursor selectionBarCursor();
    Range displayLineBeside(const QPoint &point) const;
    bool selectionBarPress(QMouseEvent *event);
    bool selectionBarDoubleClick(QMouseEvent *event);
    bool selectionBarMove(QMouseEvent *event);
    bool selectionBarRelease(QMouseEvent *event);
    void selectRange(int anchor, int position);

    TRichEditStrings m_lines{this};
    TRxTextAttributes m_selAttributes{this};
    TRxParaAttributes m_paragraph{this};
    LinkHighlighter *m_links;
    int m_undoDepth = 0;
    bool m_modified = false;
    bool m_replacing = false;
    int m_lastAnchor = 0;
    int m_lastPosition = 0;
    Link m_pressedLink;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
    bool m_linkMenuPress = false; // the last right press was on a link
    bool m_wordDrag = false;
    bool m_adjustingSelection = false;
    int m_dragOrigin = 0;
    Range m_originWord;
    bool m_barPress = false; // the left button went down in the selection bar
    bool m_barDrag = false;
    Range m_originLine;
    QCursor m_barCursor = selectionBarCursor();
};

} // namespace platform
