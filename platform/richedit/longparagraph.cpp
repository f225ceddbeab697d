#include "platform/richedit/longparagraph.h"

#include "platform/richedit/charattributes.h"
#include "platform/richedit/textengine.h"

#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr int kLongParagraph = 4000;

// What the next edit starts from, kept with the paragraph: the engine's lines go whenever the
// block's layout is cleared or given other formats, its attributes at every edit.
class KeptLayout : public QTextBlockUserData
{
public:
    QScriptLineArray lines;
    std::vector<QCharAttributes> attributes;
};

KeptLayout &keptLayout(QTextBlock block)
{
    auto *kept = dynamic_cast<KeptLayout *>(block.userData());
    if (!kept) {
        kept = new KeptLayout;
        block.setUserData(kept);
    }
    return *kept;
}

int endOf(const QScriptLine &line)
{
    return line.from + line.length + line.trailingSpaces;
}

QUnicodeTools::ScriptItemArray scriptsOf(const QTextEngine &engine)
{
    QUnicodeTools::ScriptItemArray scripts;
    for (const QScriptItem &item : std::as_const(engine.layoutData->items))
        scripts.append({item.position, QChar::Script(item.analysis.script)});
    return scripts;
}

// Gives the engine the attributes, so that it does not compute them over the whole text. Its
// memory, when it has none yet, is made as small as it comes: the attributes of the whole
// text and a few glyphs, which grow as items are shaped, not glyphs for every character.
void install(const QTextEngine &engine, const std::vector<QCharAttributes> &attributes)
{
    QTextEngine::LayoutData &data = *engine.layoutData;
    if (!engine.ensureSpace(1))
        return;
    std::memcpy(data.memory, attributes.data(), attributes.size());
    data.haveCharAttributes = true;
}

void keepAttributes(KeptLayout &kept, const QTextEngine &engine)
{
    const QCharAttributes *attributes = engine.attributes();
    if (attributes)
        kept.attributes.assign(attributes, attributes + engine.layoutData->string.size() + 1);
    else
        kept.attributes.clear();
}

// The index of the line holding a position, the last line for the text's end.
qsizetype lineHolding(const QScriptLineArray &lines, int position)
{
    const auto after =
        std::upper_bound(lines.begin(), lines.end(), position,
                         [](int at, const QScriptLine &line) { return at < line.from; });
    return std::max<qsizetype>(0, (after - lines.begin()) - 1);
}

// The old lines after `match`, moved by the edit, below the line just laid out.
void appendRest(QTextLayout &layout, const QScriptLineArray &old, qsizetype match, int shift,
                const LineState &state)
{
    QScriptLineArray &lines = layout.engine()->lines;
    const qsizetype first = lines.size();
    for (qsizetype i = match + 1; i < old.size(); ++i) {
        lines.append(old[i]);
        lines.last().from += shift;
    }
    if (first == lines.size())
        return;
    const QTextLine next = layout.lineAt(int(first));
    const Fixed dy = state.y - lineTop(next, state.shape);
    for (qsizetype i = first; i < lines.size(); ++i)
        lines[i].y += QFixed::fromFixed(int(dy));
}

// Lays the lines out again from the line before the first change, keeping those before it,
// and stops at the first line that ends where an old line ended after every change.
void relayOut(QTextLayout &layout, const QScriptLineArray &old, ParagraphEdit edit,
              ChangedSpan changed, LineState &state)
{
    QScriptLineArray &lines = layout.engine()->lines;
    const int shift = edit.added - edit.removed;
    const int start = int(std::min<qsizetype>(edit.position, changed.first));
    const qsizetype kept = std::max<qsizetype>(0, lineHolding(old, start) - 1);
    lines = old.first(kept);
    state.resumeAfter(layout, int(kept));
    qsizetype candidate = kept;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        layOutLine(layout, line, state);
        const int end = endOf(lines.last());
        if (end < changed.last)
            continue;
        while (candidate < old.size() && endOf(old[candidate]) + shift < end)
            ++candidate;
        if (candidate < old.size() && endOf(old[candidate]) + shift == end) {
            appendRest(layout, old, candidate, shift, state);
            return;
        }
    }
}

ParagraphSize layOutLongParagraph(const QTextBlock &block, const ParagraphShape &shape,
                                  const std::optional<ParagraphEdit> &edit)
{
    QTextLayout &layout = *block.layout();
    QTextEngine &engine = *layout.engine();
    layout.setCacheEnabled(true);
    KeptLayout &kept = keptLayout(block);
    const QScriptLineArray old = edit ? std::move(kept.lines) : QScriptLineArray();
    std::vector<QCharAttributes> &attributes = kept.attributes;
    LineState state(shape);
    layout.setTextOption(state.shape.option);
    layout.beginLayout();
    const qsizetype length = engine.layoutData->string.size();
    const qsizetype oldLength = edit ? length - edit->added + edit->removed : -1;
    const bool keeps = edit && !old.isEmpty() && endOf(old.last()) == oldLength &&
                       qsizetype(attributes.size()) == oldLength + 1 &&
                       engine.preeditAreaPosition() < 0;
    if (keeps) {
        const ChangedSpan changed =
            patchCharAttributes(attributes, engine.layoutData->string, scriptsOf(engine), *edit);
        install(engine, attributes);
        relayOut(layout, old, *edit, changed, state);
    } else {
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            layOutLine(layout, line, state);
    }
    layout.endLayout();
    kept.lines = engine.lines;
    if (!keeps)
        keepAttributes(kept, engine);
    return sizeOfLines(layout, state.shape);
}

} // namespace

bool isLongParagraph(const QTextBlock &block)
{
    return block.length() > kLongParagraph;
}

std::optional<ParagraphEdit> editInside(const QTextBlock &block, int from, int charsRemoved,
                                        int charsAdded)
{
    const int position = from - block.position();
    if (!isLongParagraph(block) || position < 0 || position + charsAdded > block.length() - 1)
        return std::nullopt;
    return ParagraphEdit{position, charsRemoved, charsAdded};
}

ParagraphSize layOutParagraph(QTextBlock block, const ParagraphShape &shape,
                              const std::optional<ParagraphEdit> &edit)
{
    if (isLongParagraph(block))
        return layOutLongParagraph(block, shape, edit);
    // A paragraph no longer long lets go of what it kept.
    if (dynamic_cast<KeptLayout *>(block.userData()))
        block.setUserData(nullptr);
    return layOutLines(*block.layout(), shape);
}

} // namespace platform
