#pragma once

#include "platform/richedit/paragraphedit.h"
#include "platform/richedit/textengine.h"

#include <QStringView>
#include <vector>

namespace platform {

// The characters whose attributes the edit changed: [first, last) of the new text.
struct ChangedSpan
{
    qsizetype first = 0;
    qsizetype last = 0;
};

// The attributes Qt's text engine computes for a paragraph, over all of it: one for each
// character and one for the text's end.
std::vector<QCharAttributes> charAttributes(QStringView text,
                                            const QUnicodeTools::ScriptItemArray &scripts);

// Turns the attributes of the text before the edit into those of `text`, the text after it,
// computing only a stretch around the edit; `scripts` are the new text's script runs.
ChangedSpan patchCharAttributes(std::vector<QCharAttributes> &attributes, QStringView text,
                                const QUnicodeTools::ScriptItemArray &scripts, ParagraphEdit edit);

} // namespace platform
