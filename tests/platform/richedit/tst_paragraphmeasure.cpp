#include "platform/richedit/linkdetector.h"
#include "platform/richedit/paragraphmeasure.h"
#include "platform/richedit/richlayout.h"

#include <QImage>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <thread>

using namespace platform;

namespace {

const QString kWords =
    QStringLiteral("The quick brown fox jumps over the lazy dog while seven owls watch. ");

QTextCharFormat face(const QString &family, qreal points)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

// Every kind of paragraph the control shows, each in a paragraph of its own; the picture and
// the small capitals are laid out by their blocks alone.
void fill(QTextDocument &document)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    document.addResource(QTextDocument::ImageResource, QUrl("test:picture"), picture);
    QTextCursor cursor(&document);
    const auto paragraph = [&](const QTextBlockFormat &format = QTextBlockFormat()) {
        cursor.insertBlock(format, QTextCharFormat());
    };
    cursor.insertText(kWords, face("DejaVu Serif", 15));
    cursor.insertText(kWords, face("DejaVu Sans Mono", 9));
    QTextCharFormat bold = face("Nimbus Sans", 12);
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(kWords, bold);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setProperty(QTextFormat::FontPixelSize, 17);
    cursor.insertText(kWords, italic);
    paragraph();
    QTextCharFormat super;
    super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    QTextCharFormat sub = face("DejaVu Serif", 20);
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    cursor.insertText("E = mc");
    cursor.insertText("2", super);
    cursor.insertText(" and H");
    cursor.insertText("2", sub);
    cursor.insertText("O " + kWords);
    for (Qt::Alignment alignment :
         {Qt::Alignment(Qt::AlignLeft), Qt::Alignment(Qt::AlignHCenter),
          Qt::AlignRight | Qt::AlignAbsolute, Qt::Alignment(Qt::AlignJustify)}) {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        format.setLeftMargin(24);
        format.setRightMargin(12);
        format.setTextIndent(alignment == Qt::AlignJustify ? -18 : 30);
        paragraph(format);
        cursor.insertText(kWords + kWords, face("DejaVu Sans", 11));
    }
    QTextBlockFormat heights;
    heights.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    paragraph(heights);
    cursor.insertText(kWords.repeated(3));
    heights.setLineHeight(11, QTextBlockFormat::FixedHeight);
    paragraph(heights);
    cursor.insertText(kWords.repeated(3), face("DejaVu Serif", 14));
    heights.setLineHeight(30, QTextBlockFormat::MinimumHeight);
    paragraph(heights);
    cursor.insertText(kWords.repeated(2));
    heights.setLineHeight(8, QTextBlockFormat::LineDistanceHeight);
    paragraph(heights);
    cursor.insertText(kWords.repeated(2));
    QTextBlockFormat tabs;
    tabs.setTabPositions({QTextOption::Tab(80, QTextOption::LeftTab),
                          QTextOption::Tab(200, QTextOption::RightTab),
                          QTextOption::Tab(300, QTextOption::CenterTab)});
    paragraph(tabs);
    cursor.insertText("one\ttwo\tthree\tfour\tfive\tsix");
    paragraph();
    const QChar lineBreak = QChar::LineSeparator;
    cursor.insertText(QStringLiteral("a line") + lineBreak + "then another" + lineBreak +
                      "the last");
    paragraph();
    cursor.insertText(QStringLiteral("an empty last line") + lineBreak, face("DejaVu Serif", 8));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    paragraph();
    cursor.createList(bullets);
    cursor.insertText("a bullet " + kWords);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    paragraph();
    cursor.createList(numbers);
    cursor.insertText("a number " + kWords);
    paragraph();
    cursor.insertText("before " + QString(150, u'w') + " after");
    paragraph();
    cursor.insertText("see https://example.org/a/long/path/of/words and www.example.com too " +
                      kWords);
    paragraph();                                                      // empty
    cursor.insertBlock(QTextBlockFormat(), face("DejaVu Serif", 28)); // empty, a large mark
    paragraph();
    cursor.insertText(kWords, face("DejaVu Serif", 13)); // one format throughout
    paragraph();
    cursor.insertText("a picture ");
    QTextImageFormat image;
    image.setName("test:picture");
    cursor.insertImage(image);
    cursor.insertText(" in the text");
    paragraph();
    QTextCharFormat capitals;
    capitals.setFontCapitalization(QFont::SmallCaps);
    cursor.insertText("small capitals " + kWords, capitals);
}

// Marks the links as the control's highlighter does, in a format that changes their width, so
// that a wrong merge or cut shows in the sizes.
class BoldLinks : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Black);
        bold.setFontUnderline(true);
        for (const LinkRange &link : findLinks(text))
            setFormat(link.start, link.length, bold);
    }
};

void prepare(QTextDocument &document, bool wrap)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setPageSize(QSizeF(wrap ? 380 : -1, -1));
}

} // namespace

class TestParagraphMeasure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workersMeasureAsTheBlocksLayOut_data();
    void workersMeasureAsTheBlocksLayOut();
    void measuredDocumentMatchesQtsLayout_data();
    void measuredDocumentMatchesQtsLayout();
};

void TestParagraphMeasure::workersMeasureAsTheBlocksLayOut_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("word wrap") << true;
    QTest::newRow("no wrap") << false;
}

// Each paragraph a worker thread measures has the height, width and lines its block's own
// layout gets; the ones it cannot reproduce are left to their blocks.
void TestParagraphMeasure::workersMeasureAsTheBlocksLayOut()
{
    QFETCH(bool, wrap);
    QTextDocument document;
    document.setDocumentLayout(new RichLayout(&document));
    prepare(document, wrap);
    fill(document);
    BoldLinks links(&document);
    links.rehighlight();

    const Fixed margin = fixed(document.documentMargin());
    std::shared_ptr<const FormatTable> formats;
    JobBatch batch(&document, formats, margin, margin);
    QStringList leftToBlocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!batch.add(block, block.blockNumber()))
            leftToBlocks.append(block.text().left(12));
    }
    const QString picture = QStringLiteral("a picture ") + QChar::ObjectReplacementCharacter + u' ';
    QCOMPARE(leftToBlocks, QStringList({picture, "small capita"}));

    const JobBatch::Work work = batch.take();
    std::vector<ParagraphMeasurer::Result> results;
    std::thread worker([&] { results = measure(work, [] { return true; }); });
    worker.join();
    QCOMPARE(results.size(), size_t(document.blockCount() - leftToBlocks.size()));
    for (const ParagraphMeasurer::Result &result : results) {
        const QTextBlock block = document.findBlockByNumber(result.index);
        const ParagraphSize own = layOutLines(*block.layout(), shapeOf(block, margin, margin));
        const QString what = QString::number(result.index) + ": " + block.text().left(20);
        QVERIFY2(result.size.content == own.content, qPrintable(what));
        QVERIFY2(result.size.width == own.width, qPrintable(what));
        QVERIFY2(result.size.lines == own.lines, qPrintable(what));
    }
}

void TestParagraphMeasure::measuredDocumentMatchesQtsLayout_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("workers as they come") << false;
    QTest::newRow("workers that made the fonts first") << true;
}

// Shown all at once, the document is measured by the workers, then laid out by its blocks when
// drawn: the document keeps the height and lines Qt's own layout gives it throughout.
void TestParagraphMeasure::measuredDocumentMatchesQtsLayout()
{
    QFETCH(bool, prepared);
    QTextDocument ours;
    QTextDocument qts;
    auto *layout = new RichLayout(&ours);
    ours.setDocumentLayout(layout);
    LinkHighlighter oursLinks(&ours, nullptr);
    LinkHighlighter qtsLinks(&qts, nullptr);
    for (QTextDocument *document : {&ours, &qts}) {
        prepare(*document, true);
        document->setPageSize(QSizeF(0, 0)); // not shown while it is filled
        for (int i = 0; i < 40; ++i)
            fill(*document);
        document->setPageSize(QSizeF(380, -1));
    }
    if (prepared) {
        std::vector<QTextCharFormat> formats;
        for (const QTextFormat &format : ours.allFormats()) {
            if (format.isCharFormat())
                formats.push_back(format.toCharFormat());
        }
        prepareWorkers(ours.defaultFont(), formats);
    }
    layout->complete();
    int qtsLines = 0;
    for (QTextBlock block = qts.begin(); block.isValid(); block = block.next()) {
        qts.documentLayout()->blockBoundingRect(block);
        qtsLines += block.layout()->lineCount();
    }
    QCOMPARE(layout->documentSize(), qts.documentLayout()->documentSize());
    QCOMPARE(layout->lineCount(), qtsLines);
    int unbuilt = 0;
    for (QTextBlock block = ours.begin(); block.isValid(); block = block.next())
        unbuilt += block.layout()->lineCount() == 0;
    QVERIFY(unbuilt > ours.blockCount() / 2);
    for (QTextBlock block = ours.begin(); block.isValid(); block = block.next())
        QCOMPARE(layout->blockBoundingRect(block),
                 qts.documentLayout()->blockBoundingRect(qts.findBlock(block.position())));
    QCOMPARE(layout->documentSize(), qts.documentLayout()->documentSize());
}

QTEST_MAIN(TestParagraphMeasure)
#include "tst_paragraphmeasure.moc"
