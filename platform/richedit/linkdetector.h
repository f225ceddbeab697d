#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTextCharFormat>

class QTextBlock;
class QTextDocument;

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
// formats, so it never becomes part of the document's formatting. An edit looks for links only
// in the words it touched, so that typing in a long paragraph costs what the edit does.
class LinkHighlighter : public QObject
{
    Q_OBJECT

public:
    // Owned by the control, not by a document: the control replaces its document on a load.
    LinkHighlighter(QTextDocument *document, QObject *owner);

    void setDocument(QTextDocument *document);
    void rehighlight(); // every paragraph

private:
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    void showLinks(const QTextBlock &block);
    void showLinksAround(const QTextBlock &block, int position, int removed, int added);
    void show(const QTextBlock &block, const QList<LinkRange> &links, int from, int length);

    QPointer<QTextDocument> m_document;
    int m_blocks = 0; // the document's paragraphs before the edit
    QTextCharFormat m_linkFormat;
};

} // namespace platform
