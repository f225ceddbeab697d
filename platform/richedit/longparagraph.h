#pragma once

#include "platform/richedit/paragraphedit.h"
#include "platform/richedit/paragraphlines.h"

#include <optional>

class QTextBlock;

namespace platform {

// A long paragraph keeps its text engine's data between edits, with a copy of its character
// attributes, so that an edit inside it lays out again only the lines it changes and computes
// the attributes only around it.
bool isLongParagraph(const QTextBlock &block);

// The edit that changed the document, where it lies inside this long paragraph.
std::optional<ParagraphEdit> editInside(const QTextBlock &block, int from, int charsRemoved,
                                        int charsAdded);

// Lays a long paragraph out: after an edit, from the line before it to the first line that
// ends where a line ended before, keeping the rest; without one, or where the lines kept do
// not fit the text, all of it.
ParagraphSize layOutLongParagraph(const QTextBlock &block, const ParagraphShape &shape,
                                  const std::optional<ParagraphEdit> &edit);

} // namespace platform
