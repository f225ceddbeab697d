#include "platform/richedit/displaylines.h"

#include "platform/richedit/richlayout.h"

#include <QTextDocument>
#include <QTextLayout>

namespace platform {

DisplayLines::DisplayLines(QTextDocument *document, QObject *parent) : QObject(parent)
{
    setDocument(document);
}

void DisplayLines::setDocument(QTextDocument *document)
{
    m_document = document;
}

const RichLayout &DisplayLines::layout() const
{
    return *qobject_cast<const RichLayout *>(m_document->documentLayout());
}

int DisplayLines::count() const
{
    return layout().lineCount();
}

int DisplayLines::lineFromPosition(int position) const
{
    return layout().lineOf(position);
}

std::pair<QTextBlock, int> DisplayLines::locate(int line) const
{
    return layout().paragraphOfLine(line);
}

int DisplayLines::lineStart(int line) const
{
    const auto [block, inBlock] = locate(line);
    if (!block.isValid())
        return -1;
    const QTextLine textLine = block.layout()->lineAt(inBlock);
    return block.position() + (textLine.isValid() ? textLine.textStart() : 0);
}

} // namespace platform
