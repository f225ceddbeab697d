#include "platform/richedit.h"

#include "platform/richdocument.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace platform {

namespace {

const QStringList &rtfFormats()
{
    static const QStringList formats{QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
    return formats;
}

QByteArray rtfOf(const QMimeData *source)
{
    for (const QString &format : rtfFormats()) {
        if (source->hasFormat(format))
            return source->data(format);
    }
    return {};
}

} // namespace

// The selection as RTF beside the plain text and HTML Qt gives, so that other word
// processors and Mivra itself take it with its formats.
QMimeData *TRxRichEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    const QTextDocumentFragment fragment = cursor.selection();
    auto *data = new QMimeData;
    data->setText(fragment.toPlainText());
    data->setHtml(fragment.toHtml());
    const QByteArray rtf = rtf::write(
        richdocument::extract(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    for (const QString &format : rtfFormats())
        data->setData(format, rtf);
    return data;
}

bool TRxRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return !rtfOf(source).isEmpty() || QTextEdit::canInsertFromMimeData(source);
}

// RTF first, with its formats, as one undo step; what is not RTF goes the way Qt takes it.
void TRxRichEdit::insertFromMimeData(const QMimeData *source)
{
    rtf::Document pasted;
    if (!rtf::read(rtfOf(source), pasted)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    richdocument::insertFragment(cursor, pasted);
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace platform
