#include "platform/richedit/richedit.h"
#include "platform/richedit/richlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <functional>

using namespace platform;

namespace {

// A small document with what the control shows: bullets and numbers with their indents, every
// alignment, a picture, margins above and below, line spacing, tab stops, sizes and styles.
void fill(QTextDocument &document)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    document.addResource(QTextDocument::ImageResource, QUrl("test:picture"), picture);
    QTextCursor cursor(&document);
    const QString words =
        QStringLiteral("The quick brown fox jumps over the lazy dog while seven owls watch. ");
    QTextCharFormat big;
    big.setFontPointSize(16);
    big.setFontWeight(QFont::Bold);
    cursor.insertText(words, big);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setForeground(Qt::darkRed);
    cursor.insertText(words, italic);
    cursor.setCharFormat(QTextCharFormat());
    for (Qt::Alignment alignment :
         {Qt::Alignment(Qt::AlignHCenter), Qt::AlignRight | Qt::AlignAbsolute,
          Qt::Alignment(Qt::AlignJustify)}) {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        format.setTopMargin(6);
        format.setBottomMargin(3);
        cursor.insertBlock(format);
        cursor.insertText(words + words);
    }
    QTextBlockFormat indented;
    indented.setLeftMargin(30);
    indented.setTextIndent(-15);
    indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.insertBlock(indented);
    cursor.insertText(words);
    QTextImageFormat image;
    image.setName("test:picture");
    cursor.insertImage(image);
    cursor.insertText(words);
    QTextBlockFormat tabs;
    tabs.setTabPositions(
        {QTextOption::Tab(80, QTextOption::LeftTab), QTextOption::Tab(200, QTextOption::RightTab)});
    tabs.setLineHeight(20, QTextBlockFormat::FixedHeight);
    cursor.insertBlock(tabs);
    cursor.insertText("one\ttwo\tthree\nfour\tfive");
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    cursor.createList(bullets);
    cursor.insertText("first bullet " + words);
    cursor.insertBlock();
    cursor.insertText("second bullet");
    QTextBlockFormat plain;
    cursor.insertBlock(plain);
    cursor.setBlockFormat(plain);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    numbers.setIndent(2);
    cursor.createList(numbers);
    cursor.insertText("first number " + words);
    cursor.insertBlock();
    cursor.insertText("second number");
    cursor.insertBlock(plain);
    cursor.setBlockFormat(plain);
    QTextBlockFormat spaced;
    spaced.setTopMargin(9);
    spaced.setBottomMargin(12);
    cursor.insertBlock(spaced);
    cursor.insertText(words.repeated(3));
    cursor.movePosition(QTextCursor::Start);
    cursor.setBlockFormat(spaced);
}

void prepare(QTextDocument &document, bool wrap, qreal width)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setPageSize(QSizeF(width, -1));
}

// The same text twice: laid out by the control's layout and by Qt's.
struct Pair
{
    QTextDocument ours;
    QTextDocument qts;

    Pair(bool wrap, qreal width, const std::function<void(QTextDocument &)> &content = fill)
    {
        ours.setDocumentLayout(new RichLayout(&ours));
        for (QTextDocument *document : {&ours, &qts}) {
            prepare(*document, wrap, width);
            content(*document);
        }
    }

    void edit(const std::function<void(QTextCursor &)> &change)
    {
        for (QTextDocument *document : {&ours, &qts}) {
            QTextCursor cursor(document);
            change(cursor);
        }
    }

    void resize(qreal width)
    {
        ours.setPageSize(QSizeF(width, -1));
        qts.setPageSize(QSizeF(width, -1));
    }
};

QString describe(const QTextBlock &block, int line)
{
    return QStringLiteral("paragraph %1 line %2").arg(block.blockNumber()).arg(line);
}

// Every line of every paragraph in the same place with the same text.
void compareLayouts(Pair &pair)
{
    QAbstractTextDocumentLayout *ours = pair.ours.documentLayout();
    QAbstractTextDocumentLayout *qts = pair.qts.documentLayout();
    QCOMPARE(pair.ours.blockCount(), pair.qts.blockCount());
    QCOMPARE(ours->documentSize(), qts->documentSize());
    for (QTextBlock a = pair.ours.begin(), b = pair.qts.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        const QRectF rectA = ours->blockBoundingRect(a);
        const QRectF rectB = qts->blockBoundingRect(b);
        QVERIFY2(rectA == rectB, qPrintable(describe(a, -1)));
        QCOMPARE(a.layout()->lineCount(), b.layout()->lineCount());
        for (int i = 0; i < a.layout()->lineCount(); ++i) {
            const QTextLine lineA = a.layout()->lineAt(i);
            const QTextLine lineB = b.layout()->lineAt(i);
            QVERIFY2(lineA.textStart() == lineB.textStart() &&
                         lineA.textLength() == lineB.textLength(),
                     qPrintable(describe(a, i)));
            QVERIFY2(lineA.position() == lineB.position() &&
                         lineA.naturalTextRect() == lineB.naturalTextRect(),
                     qPrintable(describe(a, i)));
        }
    }
}

// A paragraph of some thousands of words between two short ones, with taller words here and
// there, an indented first line and spaced lines.
void fillLong(QTextDocument &document)
{
    QTextCursor cursor(&document);
    cursor.insertText("a short paragraph first");
    QTextBlockFormat format;
    format.setTextIndent(24);
    format.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
    cursor.insertBlock(format);
    QTextCharFormat big;
    big.setFontPointSize(18);
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing ");
    for (int i = 0; i < 300; ++i) {
        cursor.insertText(words, QTextCharFormat());
        if (i % 40 == 7)
            cursor.insertText("Tall ", big);
    }
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("and a short one last", QTextCharFormat());
}

const QSize kPictureSize(420, 640);

QImage render(QTextDocument &document, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(QPointF(0, 0), size);
    context.cursorPosition = 30;
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = QTextCursor(&document);
    selection.cursor.setPosition(150);
    selection.cursor.setPosition(260, QTextCursor::KeepAnchor);
    selection.format.setBackground(Qt::darkBlue);
    selection.format.setForeground(Qt::white);
    context.selections.append(selection);
    document.documentLayout()->draw(&painter, context);
    return image;
}

// Pixels further apart than font rendering differences between machines would take them.
int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qGray(p) - qGray(q)) > 96)
                ++differing;
        }
    }
    return differing;
}

} // namespace

class TestRichLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agreesWithQtThroughEdits_data();
    void agreesWithQtThroughEdits();
    void longParagraphAgreesWithQtThroughEdits_data();
    void longParagraphAgreesWithQtThroughEdits();
    void hitTestAndCursorRectangleRoundTrip();
    void drawsAsQtDoes();
    void drawsTheStoredPicture();
    void editLaysOutOnlyWhatItTouches();
    void textInViewStaysWhileTheRestSettles();
    void textAtTheEndStaysWhileTheDocumentShrinks();
};

void TestRichLayout::agreesWithQtThroughEdits_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::newRow("word wrap") << true;
    QTest::newRow("no wrap") << false;
}

// Insertions, deletions, a paste and undo at the top, in the middle and at the end, a word
// wider than the page, then a narrower page: after each, both layouts place every line alike.
void TestRichLayout::agreesWithQtThroughEdits()
{
    QFETCH(bool, wrap);
    Pair pair(wrap, 420);
    compareLayouts(pair);
    const auto middle = [](QTextCursor &cursor) {
        cursor.setPosition(cursor.document()->characterCount() / 2);
    };
    const auto end = [](QTextCursor &cursor) { cursor.movePosition(QTextCursor::End); };
    const auto top = [](QTextCursor &) {};
    using Place = std::function<void(QTextCursor &)>;
    for (const Place &place : {Place(top), Place(middle), Place(end)}) {
        pair.edit([&](QTextCursor &cursor) {
            place(cursor);
            cursor.insertText("inserted words that make the line wrap further along ");
        });
        compareLayouts(pair);
        pair.edit([&](QTextCursor &cursor) {
            place(cursor);
            cursor.insertBlock();
            cursor.insertText("a paragraph of its own");
        });
        compareLayouts(pair);
        pair.edit([&](QTextCursor &cursor) {
            place(cursor);
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 30);
            cursor.removeSelectedText();
        });
        compareLayouts(pair);
        pair.edit([&](QTextCursor &cursor) {
            place(cursor);
            QTextDocument source;
            fill(source);
            cursor.insertFragment(QTextDocumentFragment(&source));
        });
        compareLayouts(pair);
        pair.ours.undo();
        pair.qts.undo();
        compareLayouts(pair);
    }
    // A word wider than the page: broken anywhere with wrap, widening the page without.
    pair.edit([&](QTextCursor &cursor) {
        middle(cursor);
        cursor.insertText(QString(120, u'w'));
    });
    compareLayouts(pair);
    pair.resize(260);
    compareLayouts(pair);
    pair.resize(700);
    compareLayouts(pair);
}

void TestRichLayout::longParagraphAgreesWithQtThroughEdits_data()
{
    agreesWithQtThroughEdits_data();
}

// A long paragraph is laid out again only around each edit: its lines and height stay those of
// a layout of the whole paragraph through edits that move words between lines.
void TestRichLayout::longParagraphAgreesWithQtThroughEdits()
{
    QFETCH(bool, wrap);
    Pair pair(wrap, 420, fillLong);
    compareLayouts(pair);
    const QTextBlock ours = pair.ours.begin().next();
    const int middle = ours.position() + ours.length() / 2;
    // Where a line of the long paragraph starts in our layout, some lines after its middle.
    const auto lineStart = [&](int lines) {
        const QTextLayout *layout = ours.layout();
        const int line = layout->lineForTextPosition(middle - ours.position()).lineNumber();
        return ours.position() +
               layout->lineAt(std::min(line + lines, layout->lineCount() - 1)).textStart();
    };
    using Edit = std::function<void(QTextCursor &)>;
    const auto at = [](int position, const Edit &change) {
        return Edit([=](QTextCursor &cursor) {
            cursor.setPosition(position);
            change(cursor);
        });
    };
    const auto insert = [](const QString &text) {
        return Edit([=](QTextCursor &cursor) { cursor.insertText(text); });
    };
    const auto remove = [](int count) {
        return Edit([=](QTextCursor &cursor) {
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, count);
            cursor.removeSelectedText();
        });
    };
    QString pasted;
    for (int i = 0; i < 60; ++i)
        pasted += QStringLiteral("pasted%1 words ").arg(i);
    const QList<std::pair<const char *, Edit>> edits = {
        {"a letter", at(middle, insert("x"))},
        {"the letter deleted", at(middle, remove(1))},
        {"a space that breaks a word", at(lineStart(3) - 4, insert(" "))},
        {"the first word of a line deleted", at(lineStart(5), remove(6))},
        {"a word wider than the line", at(middle, insert(QString(120, u'w') + " "))},
        {"a paste without breaks", at(middle,
                                      [&](QTextCursor &cursor) {
                                          cursor.insertFragment(
                                              QTextDocumentFragment::fromPlainText(pasted));
                                      })},
        {"a tall word near the start", at(ours.position() + 3, insert("Tall "))},
        {"words made taller", at(middle - 40,
                                 [](QTextCursor &cursor) {
                                     cursor.movePosition(QTextCursor::NextCharacter,
                                                         QTextCursor::KeepAnchor, 30);
                                     QTextCharFormat taller;
                                     taller.setFontPointSize(24);
                                     cursor.mergeCharFormat(taller);
                                 })},
        {"a letter at the end", at(ours.position() + ours.length() - 1, insert("z"))},
    };
    for (const auto &[what, edit] : edits) {
        pair.edit(edit);
        qInfo() << what;
        compareLayouts(pair);
    }
    for (int i = 0; i < 5; ++i) {
        pair.ours.undo();
        pair.qts.undo();
        compareLayouts(pair);
    }
}

// For every character of the mixed document: the caret's rectangle is Qt's, and a click in its
// middle lands on the same character, in our layout as in Qt's.
void TestRichLayout::hitTestAndCursorRectangleRoundTrip()
{
    TRxRichEdit edit;
    edit.resize(500, 400);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    prepare(*edit.document(), true, edit.document()->pageSize().width());
    fill(*edit.document());
    QTextDocument reference;
    prepare(reference, true, edit.document()->pageSize().width());
    fill(reference);
    QAbstractTextDocumentLayout *ours = edit.document()->documentLayout();
    QAbstractTextDocumentLayout *qts = reference.documentLayout();
    QVERIFY(qobject_cast<RichLayout *>(ours));
    for (int position = 0; position < edit.GetTextLen(); ++position) {
        QTextCursor cursor(edit.document());
        cursor.setPosition(position);
        const QRect rect = edit.cursorRect(cursor).translated(edit.horizontalScrollBar()->value(),
                                                              edit.verticalScrollBar()->value());
        const QTextBlock block = reference.findBlock(position);
        const QTextLine line = (qts->blockBoundingRect(block),
                                block.layout()->lineForTextPosition(position - block.position()));
        const QPointF origin = qts->blockBoundingRect(block).topLeft();
        const QRectF expected(origin.x() + line.cursorToX(position - block.position()),
                              origin.y() + line.y(), 1, line.height());
        QVERIFY2(QRectF(rect) == expected.toRect(), qPrintable(QString::number(position)));
        const QPointF middle(rect.left() + 0.5, rect.center().y());
        QCOMPARE(ours->hitTest(middle, Qt::FuzzyHit), position);
        QCOMPARE(ours->hitTest(middle, Qt::FuzzyHit), qts->hitTest(middle, Qt::FuzzyHit));
        QCOMPARE(ours->hitTest(middle, Qt::ExactHit), qts->hitTest(middle, Qt::ExactHit));
    }
}

void TestRichLayout::drawsAsQtDoes()
{
    Pair pair(true, 420);
    const QSize size = kPictureSize;
    const QImage ours = render(pair.ours, size);
    const QImage qts = render(pair.qts, size);
    if (ours != qts) {
        ours.save(QDir::temp().filePath("richlayout-ours.png"));
        qts.save(QDir::temp().filePath("richlayout-qt.png"));
    }
    QCOMPARE(differingPixels(ours, qts), 0);
}

// The mixed document as it was drawn when the layout was written, in fonts set by name.
void TestRichLayout::drawsTheStoredPicture()
{
    Pair pair(true, 420);
    const QImage drawn = render(pair.ours, kPictureSize);
    const QString stored = QStringLiteral(MIVRA_SOURCE_DIR "/tests/platform/richedit/data/"
                                                           "richlayout.png");
    const QImage expected(stored);
    if (expected.isNull()) {
        drawn.convertToFormat(QImage::Format_Grayscale8)
            .save(QDir::temp().filePath("richlayout.png"));
        QFAIL(qPrintable("no stored picture at " + stored));
    }
    QCOMPARE(drawn.size(), expected.size());
    const int differing = differingPixels(drawn, expected.convertToFormat(QImage::Format_RGB32));
    if (differing > 200)
        drawn.save(QDir::temp().filePath("richlayout-drawn.png"));
    QVERIFY2(differing <= 200, qPrintable(QString::number(differing)));
}

// A keystroke at the top of a long document lays out one paragraph, and the height of the
// rest is still known without laying it out.
void TestRichLayout::editLaysOutOnlyWhatItTouches()
{
    QTextDocument document;
    auto *layout = new RichLayout(&document);
    document.setDocumentLayout(layout);
    prepare(document, true, 400);
    QTextCursor cursor(&document);
    for (int i = 0; i < 2000; ++i)
        cursor.insertText(QStringLiteral("paragraph %1 with a few words\n").arg(i));
    layout->complete();
    const qreal height = layout->documentSize().height();
    cursor.setPosition(0);
    cursor.insertText("x");
    int unlaid = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        unlaid += block.layout()->lineCount() == 0;
    QCOMPARE(unlaid, 0);
    QVERIFY(layout->isComplete());
    QCOMPARE(layout->documentSize().height(), height);
    QCOMPARE(layout->hitTest(QPointF(10, height - 8), Qt::FuzzyHit),
             document.lastBlock().position());
}

// Paragraphs above the view that the background lays out move the view with them, except
// while the user holds the scroll bar: then they wait.
void TestRichLayout::textInViewStaysWhileTheRestSettles()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("long.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray words = "some words of a paragraph that wraps now and then ";
    for (int i = 0; i < 20000; ++i)
        file.write(words.repeated(i % 9) + "paragraph " + QByteArray::number(i) + "\n");
    file.close();
    TRxRichEdit edit;
    edit.resize(400, 300);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.Lines()->LoadFromFile(file.fileName());
    auto *layout = qobject_cast<RichLayout *>(edit.document()->documentLayout());
    QVERIFY(layout);
    QScrollBar *bar = edit.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    edit.viewport()->repaint();
    QVERIFY(!layout->isComplete());
    const QPoint corner(20, 10);
    const int shown = edit.cursorForPosition(corner).position();
    const int offset = edit.cursorRect(edit.cursorForPosition(corner)).top();
    // Held by the user, the scroll bar stays where the hand put it.
    bar->setSliderDown(true);
    const int held = bar->value();
    QTest::qWait(100);
    QVERIFY(!layout->isComplete());
    QCOMPARE(bar->value(), held);
    bar->setSliderDown(false);
    QTRY_VERIFY_WITH_TIMEOUT(layout->isComplete(), 20000);
    QCOMPARE(edit.cursorForPosition(corner).position(), shown);
    QVERIFY(std::abs(edit.cursorRect(edit.cursorForPosition(corner)).top() - offset) <= 1);
}

// Unwrapped, the paragraphs keep their wrapped heights until they settle, so the document
// shrinks under a view at its very end: the view moves up with them and stays at the end, not
// pushed up by the scroll bar's shrinking range as well.
void TestRichLayout::textAtTheEndStaysWhileTheDocumentShrinks()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("wrapped.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray words = "some words of a paragraph that wraps now and then ";
    for (int i = 0; i < 5000; ++i)
        file.write(words.repeated(1 + i % 5) + "paragraph " + QByteArray::number(i) + "\n");
    file.close();
    TRxRichEdit edit;
    edit.resize(400, 300);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.Lines()->LoadFromFile(file.fileName());
    edit.Lines()->Count();
    auto *layout = qobject_cast<RichLayout *>(edit.document()->documentLayout());
    QVERIFY(layout && layout->isComplete());
    edit.setLineWrapMode(QTextEdit::NoWrap);
    QScrollBar *bar = edit.verticalScrollBar();
    bar->setValue(bar->maximum());
    edit.viewport()->repaint();
    QVERIFY(!layout->isComplete());
    QTRY_VERIFY_WITH_TIMEOUT(layout->isComplete(), 20000);
    QCOMPARE(bar->value(), bar->maximum());
}

QTEST_MAIN(TestRichLayout)
#include "tst_richlayout.moc"
