#include "platform/richedit/richedit.h"

#include "platform/richedit/richdocument.h"
#include "platform/richedit/richformat.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <optional>
#include <vector>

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

// A picture of the selection: its name in the text, its image and its file's own bytes.
struct PictureResource
{
    QString name;
    QVariant image;
    QVariant bytes;
};

std::vector<PictureResource> picturesIn(const QTextCursor &selection)
{
    const QTextDocument &document = *selection.document();
    std::vector<PictureResource> pictures;
    for (QTextBlock block = document.findBlock(selection.selectionStart());
         block.isValid() && block.position() < selection.selectionEnd(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            pictures.push_back({name, document.resource(QTextDocument::ImageResource, QUrl(name)),
                                document.resource(richformat::PictureBytesResource,
                                                  richformat::pictureBytesName(name))});
        }
    }
    return pictures;
}

// The selection in every format the control offers. Qt asks for the selection's data at every
// move of an X11 selection, so the formats are made only when another program or a paste
// asks for them.
class SelectionMimeData : public QMimeData
{
public:
    explicit SelectionMimeData(const QTextCursor &selection)
        : m_fragment(selection.selection()), m_pictures(picturesIn(selection))
    {
    }

    QStringList formats() const override
    {
        return QStringList{QStringLiteral("text/plain"), QStringLiteral("text/html")} +
               rtfFormats();
    }

    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (mimeType == u"text/plain")
            return m_fragment.toPlainText();
        if (mimeType == u"text/html")
            return m_fragment.toHtml();
        if (rtfFormats().contains(mimeType))
            return rtf();
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QByteArray rtf() const
    {
        if (!m_rtf) {
            QTextDocument document;
            for (const PictureResource &picture : m_pictures) {
                document.addResource(QTextDocument::ImageResource, QUrl(picture.name),
                                     picture.image);
                document.addResource(richformat::PictureBytesResource,
                                     richformat::pictureBytesName(picture.name), picture.bytes);
            }
            QTextCursor(&document).insertFragment(m_fragment);
            m_rtf = rtf::write(richdocument::extract(document));
        }
        return *m_rtf;
    }

    QTextDocumentFragment m_fragment;
    std::vector<PictureResource> m_pictures;
    mutable std::optional<QByteArray> m_rtf;
};

} // namespace

// The selection as RTF beside the plain text and HTML Qt gives, so that other word
// processors and Mivra itself take it with its formats.
QMimeData *TRxRichEdit::createMimeDataFromSelection() const
{
    return new SelectionMimeData(textCursor());
}

// Asked at every move of a drag: the formats are looked at, not fetched.
bool TRxRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    const auto offered = [source](const QString &format) { return source->hasFormat(format); };
    return std::any_of(rtfFormats().begin(), rtfFormats().end(), offered) || source->hasText();
}

// Only the control's own formats: RTF first, with its formats, else plain text, each as one
// undo step. HTML would show headings, tables and highlights that no save keeps, and a
// picture alone pastes nothing.
void TRxRichEdit::insertFromMimeData(const QMimeData *source)
{
    rtf::Document pasted;
    QTextCursor cursor = textCursor();
    if (rtf::read(rtfOf(source), pasted))
        richdocument::insertFragment(cursor, pasted);
    else if (source->hasText())
        cursor.insertText(source->text());
    else
        return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace platform
