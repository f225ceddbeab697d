#include "platform/richedit/charattributes.h"

#include <QChar>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

static_assert(sizeof(QCharAttributes) == 1);

// What Qt's text engine asks for.
constexpr QUnicodeTools::CharAttributeOptions kOptions(QUnicodeTools::GraphemeBreaks |
                                                       QUnicodeTools::LineBreaks |
                                                       QUnicodeTools::WhiteSpaces |
                                                       QUnicodeTools::HangulLineBreakTailoring);
// How far from the edit the computed stretch starts and ends at the least, and how far it
// looks for a character that ends every rule's context before it gives up and goes to the
// text's end.
constexpr qsizetype kMargin = 16;
constexpr qsizetype kReach = 4096;

bool same(QCharAttributes a, QCharAttributes b)
{
    return std::memcmp(&a, &b, 1) == 0;
}

// A letter or an ideograph that no rule joins to what precedes it: the break and grapheme
// rules read nothing before it for what follows it, so a stretch computed on its own from such
// a character on agrees with the whole text after it.
bool endsContext(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    if (QChar::isSurrogate(c))
        return false;
    const QUnicodeTables::LineBreakClass lineBreak = QUnicodeTables::lineBreakClass(c);
    return (lineBreak == QUnicodeTables::LineBreak_AL ||
            lineBreak == QUnicodeTables::LineBreak_ID) &&
           QUnicodeTables::graphemeBreakClass(c) == QUnicodeTables::GraphemeBreak_Any;
}

qsizetype contextStartBefore(QStringView text, qsizetype position)
{
    for (qsizetype at = position - kMargin; at > 0 && position - at < kReach; --at) {
        if (endsContext(text, at))
            return at;
    }
    return 0;
}

qsizetype contextEndAfter(QStringView text, qsizetype position)
{
    const qsizetype length = text.size();
    for (qsizetype at = position + kMargin; at < length && at - position < kReach; ++at) {
        if (endsContext(text, at))
            return at;
    }
    return length;
}

// The script runs of text[from, to), counted from `from`.
QUnicodeTools::ScriptItemArray scriptsOf(const QUnicodeTools::ScriptItemArray &scripts,
                                         qsizetype from, qsizetype to)
{
    QUnicodeTools::ScriptItemArray window;
    for (qsizetype i = 0; i < scripts.size(); ++i) {
        const qsizetype end = i + 1 < scripts.size() ? scripts[i + 1].position : to;
        if (end > from && scripts[i].position < to)
            window.append({std::max(scripts[i].position, from) - from, scripts[i].script});
    }
    return window;
}

} // namespace

std::vector<QCharAttributes> charAttributes(QStringView text,
                                            const QUnicodeTools::ScriptItemArray &scripts)
{
    std::vector<QCharAttributes> attributes(size_t(text.size()) + 1);
    QUnicodeTools::initCharAttributes(text, scripts.data(), scripts.size(), attributes.data(),
                                      kOptions);
    return attributes;
}

ChangedSpan patchCharAttributes(std::vector<QCharAttributes> &attributes, QStringView text,
                                const QUnicodeTools::ScriptItemArray &scripts, ParagraphEdit edit)
{
    const auto at = [&](qsizetype index) { return attributes.begin() + index; };
    attributes.erase(at(edit.position), at(edit.position + edit.removed));
    attributes.insert(at(edit.position), size_t(edit.added), QCharAttributes{});

    // The stretch is computed from a character that ends the rules' context before the edit
    // to one after it, a little further so that the text's end does not count in it.
    const qsizetype start = contextStartBefore(text, edit.position);
    const qsizetype end = contextEndAfter(text, edit.position + edit.added);
    const qsizetype to = std::min(text.size(), end + kMargin);
    const std::vector<QCharAttributes> computed =
        charAttributes(text.sliced(start, to - start), scriptsOf(scripts, start, to));

    ChangedSpan changed{edit.position, edit.position + edit.added};
    const qsizetype first = start == 0 ? 0 : start + 1;
    const qsizetype last = end + 1;
    for (qsizetype i = first; i < last; ++i) {
        const QCharAttributes value = computed[size_t(i - start)];
        if (!same(value, *at(i))) {
            changed.first = std::min(changed.first, i);
            changed.last = std::max(changed.last, i + 1);
        }
        *at(i) = value;
    }
    return changed;
}

} // namespace platform
