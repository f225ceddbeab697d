#pragma once

#include <QString>

// Lines broken at a fixed width, as paragraphs that wrap at any width: a line that goes on
// with the sentence of the line before it joins that line after one blank. A line goes on
// with the one before when both hold letters, the one before does not end with a colon and
// has lower-case letters (a heading has none), and the line itself starts with neither a
// capital nor a list mark ("- ", "Q:", "A:", a number and a point). Separators (lines of
// punctuation alone) are kept as lines of their own; one of hyphens becomes separatorLength
// hyphens.
QString FlowedText(const QString &text, int separatorLength);
