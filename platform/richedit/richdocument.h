#pragma once

#include "platform/rtf/rtfdocument.h"

#include <QString>

class QTextCursor;
class QTextDocument;

// Converts between the RTF model and the control's QTextDocument, and gives the plain text.
namespace platform::richdocument {

// Inserts the document at the cursor of an empty QTextDocument. The caller holds the edit
// block, so the layout runs once for the whole text.
void insert(QTextCursor &cursor, const rtf::Document &document);
// Inserts the document at any cursor, in place of its selection, as one edit.
void insertFragment(QTextCursor &cursor, const rtf::Document &document);
rtf::Document extract(const QTextDocument &document);
// The part of the document from position from up to position to.
rtf::Document extract(const QTextDocument &document, int from, int to);

// The paragraphs separated by '\n', line breaks inside them included as '\n'; pictures
// have no text.
QString plainText(const QTextDocument &document);

} // namespace platform::richdocument
