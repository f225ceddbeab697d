#pragma once

#include "platform/richedit/paragraphedit.h"
#include "platform/richedit/paragraphlines.h"

#include <QTextBlock>
#include <optional>

namespace platform {

// A long paragraph keeps its text engine's data between edits, with a copy of its character
// attributes, so that an edit inside it lays out again only the lines it changes and computes
// the attributes only around it.
bool isLongParagraph(const QTextBlock &block);

// The edit that changed the document, where it lies inside this long paragraph.
std::optional<ParagraphEdit> editInside(const QTextBlock &block, int from, int charsRemoved,
                                        int charsAdded);

// Lays a paragraph out. A long one, after an edit inside it, is laid out from the line before
// the edit to the first line that ends where a line ended before, keeping the rest; without an
// edit, or where what it kept does not fit the text, all of it.
ParagraphSize layOutParagraph(QTextBlock block, const ParagraphShape &shape,
                              const std::optional<ParagraphEdit> &edit);

} // namespace platform
