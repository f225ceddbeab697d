#include "platform/richedit/charattributes.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextLayout>
#include <cstring>

using namespace platform;

namespace {

// Pieces whose breaks depend on their neighbours: emoji joined by ZWJ, flags of paired
// regional indicators, ideographs and kana, combining marks, runs of spaces, numbers with
// punctuation, tabs, brackets and quotes.
const QStringList kPieces = {
    QStringLiteral("word "),
    QStringLiteral("lorem ipsum "),
    QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
    QStringLiteral("\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"),
    QStringLiteral("\U0001F1EF"),
    QStringLiteral("漢字とかなカナ。"),
    QStringLiteral("e\u0301\u0327"),
    QStringLiteral("    "),
    QStringLiteral("1,234.56% "),
    QStringLiteral("($12.50) "),
    QStringLiteral("\t"),
    QStringLiteral("\"quoted\" "),
    QStringLiteral("a-b—c "),
    QStringLiteral("한국어 "),
};

QString mixedText(QRandomGenerator &random, int pieces)
{
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += kPieces[random.bounded(int(kPieces.size()))];
    return text;
}

QUnicodeTools::ScriptItemArray scriptsOf(const QString &text)
{
    QUnicodeTools::ScriptItemArray scripts;
    QUnicodeTools::initScripts(text, &scripts);
    return scripts;
}

bool same(const std::vector<QCharAttributes> &a, const std::vector<QCharAttributes> &b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

class TestCharAttributes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeComputationIsTheEngines();
    void patchedAttributesEqualAWholeComputation();
};

// The attributes computed here are those Qt's text engine lays its lines out with.
void TestCharAttributes::wholeComputationIsTheEngines()
{
    QRandomGenerator random(3);
    const QString text = mixedText(random, 400);
    QTextLayout layout(text);
    QTextEngine *engine = layout.engine();
    engine->itemize();
    QUnicodeTools::ScriptItemArray scripts;
    for (const QScriptItem &item : std::as_const(engine->layoutData->items))
        scripts.append({item.position, QChar::Script(item.analysis.script)});
    const QCharAttributes *qts = engine->attributes();
    const std::vector<QCharAttributes> ours = charAttributes(text, scripts);
    QVERIFY(std::memcmp(ours.data(), qts, ours.size()) == 0);
}

// Random insertions, deletions and replacements, some of them splitting a character in two:
// after each the patched attributes are those of the whole text.
void TestCharAttributes::patchedAttributesEqualAWholeComputation()
{
    QRandomGenerator random(11);
    QString text = mixedText(random, 600);
    std::vector<QCharAttributes> attributes = charAttributes(text, scriptsOf(text));
    for (int step = 0; step < 400; ++step) {
        ParagraphEdit edit;
        edit.position = random.bounded(int(text.size()) + 1);
        edit.removed = std::min(int(random.bounded(6)), int(text.size()) - edit.position);
        const QString added = mixedText(random, random.bounded(3));
        edit.added = int(added.size());
        text.replace(edit.position, edit.removed, added);
        const QUnicodeTools::ScriptItemArray scripts = scriptsOf(text);
        patchCharAttributes(attributes, text, scripts, edit);
        QVERIFY2(same(attributes, charAttributes(text, scripts)),
                 qPrintable(QStringLiteral("step %1 at %2").arg(step).arg(edit.position)));
    }
}

QTEST_MAIN(TestCharAttributes)
#include "tst_charattributes.moc"
