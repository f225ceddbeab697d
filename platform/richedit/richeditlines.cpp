#include "platform/richedit/richedit.h"

#include "platform/richedit/documentfile.h"
#include "platform/richedit/plaintext.h"
#include "platform/richedit/richdocument.h"
#include "platform/richedit/richlayout.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace platform {

namespace {

constexpr int kLineLimit = 4096;

// The largest file the control takes in; past it Qt's text layout overflows its int sizes, and
// a bound here also keeps endless sources such as /dev/zero from filling the memory.
constexpr qint64 kMaxFileBytes = 128 * 1024 * 1024;

// ".txt" in any case is plain text; every other name, and a name without an extension, RTF.
bool isPlainTextPath(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot + 1).toLower() == u"txt";
}

} // namespace

void TRichEditStrings::LoadFromFile(const QString &path)
{
    const QByteArray bytes = readDocumentFile(path, kMaxFileBytes);
    rtf::Document document;
    const bool plain = isPlainTextPath(path) || !rtf::read(bytes, document);
    if (plain) {
        const QString text = plaintext::decode(bytes);
        m_edit->replaceContent([&](QTextCursor &cursor) { cursor.insertText(text); });
    } else {
        m_edit->replaceContent(
            [&](QTextCursor &cursor) { richdocument::insert(cursor, document); });
    }
}

void TRichEditStrings::SaveToFile(const QString &path)
{
    const QTextDocument &document = *m_edit->document();
    const QByteArray bytes = isPlainTextPath(path)
                                 ? plaintext::encode(richdocument::plainText(document))
                                 : rtf::write(richdocument::extract(document));
    writeDocumentFile(path, bytes);
}

int TRichEditStrings::Count() const
{
    return m_edit->richLayout().lineCount();
}

QString TRichEditStrings::Strings(int line) const
{
    const auto [block, inBlock] = m_edit->richLayout().paragraphOfLine(line);
    if (!block.isValid())
        return {};
    const QTextLine textLine = block.layout()->lineAt(inBlock);
    QString text = textLine.isValid()
                       ? block.text().mid(textLine.textStart(), textLine.textLength())
                       : block.text();
    if (text.endsWith(QChar::LineSeparator))
        text.chop(1);
    // A picture has no text of its own: the line shows a blank in its place.
    text.replace(QChar::ObjectReplacementCharacter, u' ');
    return text.left(kLineLimit);
}

} // namespace platform
