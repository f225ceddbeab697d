#pragma once

#include <QList>
#include <QStringView>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace platform {

struct LinkRange
{
    int start = 0;
    int length = 0;
    bool operator==(const LinkRange &) const = default;
};

// The addresses in a paragraph's text, found as the version 2 rich-edit control finds them:
// a known scheme or "www." at the start of a word, running to the next blank.
QList<LinkRange> findLinks(QStringView text);

// Draws the links of each paragraph as links. The look lives in the layout's additional
// formats, so it never becomes part of the document's formatting.
class LinkHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // Owned by the control, not by a document: the control replaces its document on a load.
    LinkHighlighter(QTextDocument *document, QObject *owner);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_linkFormat;
};

} // namespace platform
