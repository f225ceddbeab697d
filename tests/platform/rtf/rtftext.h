#pragma once

#include "platform/rtf/rtfdocument.h"

#include <QStringList>

// Helpers for the RTF tests: a document's text and the format of one character.
namespace rtftest {

inline QString text(const rtf::Document &document)
{
    QStringList paragraphs;
    for (const rtf::Paragraph &p : document.paragraphs)
        paragraphs << p.text;
    return paragraphs.join(u'\n');
}

// A character format; styles holds 'b', 'i', 'u' and 's' for the four switches.
inline rtf::CharFormat charFormat(const QString &font = {}, int sizeTwips = 0,
                                  std::optional<uint32_t> rgb = {}, QByteArrayView styles = {})
{
    rtf::CharFormat format;
    format.fontName = font;
    format.sizeTwips = sizeTwips;
    format.rgb = rgb;
    format.bold = styles.contains('b');
    format.italic = styles.contains('i');
    format.underline = styles.contains('u');
    format.strikeOut = styles.contains('s');
    return format;
}

// A paragraph format of the fields that every word processor has.
inline rtf::ParaFormat paraFormat(int alignment, int numbering = 0, int offset = 0, int left = 0,
                                  int right = 0, int first = 0)
{
    rtf::ParaFormat format;
    format.alignment = alignment;
    format.numbering = numbering;
    format.numberingOffsetTwips = offset;
    format.leftIndentTwips = left;
    format.rightIndentTwips = right;
    format.firstIndentTwips = first;
    return format;
}

inline rtf::CharFormat formatAt(const rtf::Document &document, int paragraph, int position)
{
    const rtf::Paragraph &p = document.paragraphs.at(size_t(paragraph));
    int start = 0;
    for (const rtf::Span &span : p.spans) {
        if (position < start + span.length)
            return document.charFormats.at(size_t(span.format));
        start += span.length;
    }
    return {};
}

} // namespace rtftest
