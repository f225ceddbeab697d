#include "platform/richedit/richdocument.h"

#include "platform/richedit/paragraphmeasure.h"
#include "platform/richedit/richformat.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform::richdocument {

namespace {

constexpr QChar kObject = QChar::ObjectReplacementCharacter;
// A text of this many paragraphs is long enough for the layout's workers to measure.
constexpr size_t kPreparedParagraphs = 1000;

// Every picture gets a name of its own, so that pictures pasted into a document never take
// the place of those it holds.
QString newPictureName()
{
    static quint64 count = 0;
    return QStringLiteral("mivra-picture:%1").arg(++count);
}

// What stands for a picture that cannot be drawn (a metafile): a frame of the picture's size.
QImage frame(const rtf::Picture &picture)
{
    const auto pixels = [](int twips) {
        return twips > 0 ? std::clamp(int(std::lround(twips * richformat::pixelsPerTwip)), 2, 4096)
                         : 32;
    };
    QImage image(pixels(picture.widthTwips), pixels(picture.heightTwips),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QColor(Qt::gray));
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QTextImageFormat pictureFormat(QTextDocument &document, const rtf::Picture &picture)
{
    const QUrl name(newPictureName());
    QImage image = QImage::fromData(picture.data, picture.format.constData());
    if (image.isNull())
        image = frame(picture);
    document.addResource(QTextDocument::ImageResource, name, image);
    document.addResource(richformat::PictureBytesResource,
                         richformat::pictureBytesName(name.toString()), picture.data);
    QTextImageFormat format;
    format.setName(name.toString());
    format.setProperty(richformat::PictureFormat, QString::fromLatin1(picture.format));
    if (picture.widthTwips > 0)
        format.setWidth(picture.widthTwips * richformat::pixelsPerTwip);
    if (picture.heightTwips > 0)
        format.setHeight(picture.heightTwips * richformat::pixelsPerTwip);
    return format;
}

// Text in the control's own font and size keeps none of its own, as typed text has none, so
// that a document written and read again is the same.
QTextCharFormat charFormat(const rtf::CharFormat &source, const QFont &base)
{
    QTextCharFormat format;
    const QString face = richformat::installedFace(source.fontName);
    if (!face.isEmpty() && face != base.family())
        format.setFontFamilies(QStringList(face));
    // As large as the control lets the user set it, whatever a document asks for.
    constexpr int kLargestTwips = 1638 * 20;
    if (source.sizeTwips > 0 && source.sizeTwips != std::lround(base.pointSizeF() * 20))
        format.setFontPointSize(std::min(source.sizeTwips, kLargestTwips) / 20.0);
    if (source.rgb)
        format.setForeground(QColor(QRgb(*source.rgb)));
    if (source.bold)
        format.setFontWeight(QFont::Bold);
    if (source.italic)
        format.setFontItalic(true);
    if (source.underline)
        format.setFontUnderline(true);
    if (source.strikeOut)
        format.setFontStrikeOut(true);
    if (source.position == rtf::CharFormat::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (source.position == rtf::CharFormat::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (source.highlight)
        format.setBackground(QColor(QRgb(*source.highlight)));
    return format;
}

std::vector<QTextCharFormat> charFormats(QTextDocument &document, const rtf::Document &source)
{
    std::vector<QTextCharFormat> formats;
    formats.reserve(source.charFormats.size());
    for (const rtf::CharFormat &format : source.charFormats) {
        const int picture = format.picture;
        if (picture >= 0 && picture < int(source.pictures.size()))
            formats.push_back(pictureFormat(document, source.pictures[picture]));
        else
            formats.push_back(charFormat(format, document.defaultFont()));
    }
    return formats;
}

constexpr QTextOption::TabType tabTypes[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                             QTextOption::RightTab, QTextOption::DelimiterTab};

void setLineSpacing(QTextBlockFormat &format, const rtf::ParaFormat &source)
{
    if (source.lineSpacing == 0)
        return;
    if (source.lineSpacingMultiple)
        format.setLineHeight(source.lineSpacing * 100.0 / 240,
                             QTextBlockFormat::ProportionalHeight);
    else
        format.setLineHeight(std::abs(source.lineSpacing) * richformat::pixelsPerTwip,
                             source.lineSpacing < 0 ? QTextBlockFormat::FixedHeight
                                                    : QTextBlockFormat::MinimumHeight);
}

// The rich-edit model: the first line starts at \li + \fi, the others \fi further left.
QTextBlockFormat blockFormat(const rtf::ParaFormat &source)
{
    QTextBlockFormat format;
    format.setAlignment(richformat::alignmentFor(source.alignment));
    richformat::setIndents(format, source.leftIndentTwips + source.firstIndentTwips,
                           -source.firstIndentTwips, source.rightIndentTwips,
                           source.numbering != 0);
    if (source.spaceBeforeTwips > 0)
        format.setTopMargin(source.spaceBeforeTwips * richformat::pixelsPerTwip);
    if (source.spaceAfterTwips > 0)
        format.setBottomMargin(source.spaceAfterTwips * richformat::pixelsPerTwip);
    setLineSpacing(format, source);
    if (!source.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const rtf::TabStop &tab : source.tabs)
            tabs.append(QTextOption::Tab(tab.positionTwips * richformat::pixelsPerTwip,
                                         tabTypes[tab.kind],
                                         tab.kind == rtf::TabStop::Decimal ? QChar('.') : QChar()));
        format.setTabPositions(tabs);
    }
    return format;
}

void insertSpan(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    if (format.isImageFormat()) {
        for (int i = 0; i < text.size(); ++i)
            cursor.insertImage(format.toImageFormat());
        return;
    }
    cursor.insertText(text, format);
}

void insertText(QTextCursor &cursor, const rtf::Paragraph &paragraph,
                const std::vector<QTextCharFormat> &formats)
{
    qsizetype at = 0;
    for (const rtf::Span &span : paragraph.spans) {
        if (span.length <= 0 || at >= paragraph.text.size())
            continue;
        const bool known = span.format >= 0 && span.format < int(formats.size());
        insertSpan(cursor, paragraph.text.mid(at, span.length),
                   known ? formats[span.format] : QTextCharFormat());
        at += span.length;
    }
    if (at < paragraph.text.size())
        cursor.insertText(paragraph.text.mid(at), QTextCharFormat());
}

// The format of the paragraph mark, which Qt draws a bullet in and sizes an empty line by:
// that of the paragraph's first character.
QTextCharFormat markFormat(const rtf::Paragraph &paragraph,
                           const std::vector<QTextCharFormat> &formats)
{
    for (const rtf::Span &span : paragraph.spans) {
        if (span.length <= 0)
            continue;
        if (span.format < 0 || span.format >= int(formats.size()) ||
            formats[span.format].isImageFormat())
            break;
        return formats[span.format];
    }
    return {};
}

// How the first paragraph meets the paragraph at the cursor.
enum class Start
{
    TakesItsFormat, // the cursor's paragraph takes the first one's format
    Joins,          // the first one's text joins the cursor's paragraph, which keeps its format
    SplitsOff,      // the first one starts a paragraph of its own at the cursor
};

// Where a pasted text starts, as Qt starts a fragment: at the start of the document the first
// paragraph gives its format; a list item pasted into a paragraph outside any list stays one;
// otherwise the text joins the paragraph it goes into. An empty first paragraph only breaks.
Start pastedStart(const QTextCursor &cursor, const rtf::Document &document)
{
    if (document.paragraphs.empty() || document.paragraphs.front().text.isEmpty())
        return Start::Joins;
    if (cursor.position() == 0)
        return Start::TakesItsFormat;
    if (document.paragraphs.front().format.numbering != 0 && !cursor.block().textList())
        return Start::SplitsOff;
    return Start::Joins;
}

// The pictures' resources go to the document that shows them, which may be another than
// the cursor's.
void insertInto(QTextCursor &cursor, const rtf::Document &document, QTextDocument &resources,
                Start start)
{
    const std::vector<QTextCharFormat> formats = charFormats(resources, document);
    // The layout hands a long text's paragraphs to its workers as soon as the text is in.
    if (document.paragraphs.size() >= kPreparedParagraphs)
        prepareWorkers(cursor.document()->defaultFont(), formats);
    QTextList *list = nullptr;
    int listNumbering = 0;
    bool first = true;
    for (const rtf::Paragraph &paragraph : document.paragraphs) {
        const QTextBlockFormat format = blockFormat(paragraph.format);
        const QTextCharFormat mark = markFormat(paragraph, formats);
        const bool joins = first && start == Start::Joins;
        if (first && start == Start::TakesItsFormat) {
            cursor.setBlockFormat(format);
            cursor.setBlockCharFormat(mark);
        } else if (!joins) {
            cursor.insertBlock(format, mark);
        }
        first = false;
        const int numbering = paragraph.format.numbering;
        if (numbering == 0 || joins) {
            list = nullptr;
        } else if (list && listNumbering == numbering) {
            list->add(cursor.block());
        } else {
            list = cursor.createList(richformat::listFormat(numbering));
            listNumbering = numbering;
        }
        insertText(cursor, paragraph, formats);
    }
}

} // namespace

void insert(QTextCursor &cursor, const rtf::Document &document)
{
    insertInto(cursor, document, *cursor.document(), Start::TakesItsFormat);
}

// Inserted straight into the document, in one edit, with the paragraphs met as a fragment
// meets them: building a fragment apart and copying it in costs three times the work.
void insertFragment(QTextCursor &cursor, const rtf::Document &document)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertInto(cursor, document, *cursor.document(), pastedStart(cursor, document));
    cursor.endEditBlock();
}

namespace {

rtf::CharFormat modelFormat(const QTextCharFormat &format)
{
    rtf::CharFormat result;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        result.fontName = families.first();
    if (format.hasProperty(QTextFormat::FontPointSize))
        result.sizeTwips = int(std::lround(format.fontPointSize() * 20));
    else if (format.hasProperty(QTextFormat::FontPixelSize))
        result.sizeTwips = format.intProperty(QTextFormat::FontPixelSize) * 15;
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        result.rgb = format.foreground().color().rgb() & 0xFFFFFFu;
    result.bold = format.fontWeight() >= QFont::DemiBold;
    result.italic = format.fontItalic();
    result.underline = format.fontUnderline();
    result.strikeOut = format.fontStrikeOut();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        result.position = rtf::CharFormat::Superscript;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        result.position = rtf::CharFormat::Subscript;
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        result.highlight = format.background().color().rgb() & 0xFFFFFFu;
    return result;
}

int twips(qreal pixels)
{
    return int(std::lround(pixels / richformat::pixelsPerTwip));
}

void readLineSpacing(const QTextBlockFormat &format, rtf::ParaFormat &result)
{
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        result.lineSpacing = int(std::lround(format.lineHeight() * 240 / 100));
        result.lineSpacingMultiple = true;
        break;
    case QTextBlockFormat::FixedHeight:
        result.lineSpacing = -twips(format.lineHeight());
        break;
    case QTextBlockFormat::MinimumHeight:
        result.lineSpacing = twips(format.lineHeight());
        break;
    default:
        break;
    }
}

rtf::TabStop::Kind tabKind(QTextOption::TabType type)
{
    const auto found = std::find(std::begin(tabTypes), std::end(tabTypes), type);
    return found == std::end(tabTypes) ? rtf::TabStop::Left
                                       : rtf::TabStop::Kind(found - std::begin(tabTypes));
}

rtf::ParaFormat modelFormat(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    rtf::ParaFormat result;
    result.alignment = richformat::alignmentCode(format.alignment());
    result.numbering = richformat::numbering(block);
    const int offset = richformat::offset(format);
    result.firstIndentTwips = -offset;
    result.leftIndentTwips = richformat::startIndent(format) + offset;
    result.rightIndentTwips = richformat::rightIndent(format);
    result.numberingOffsetTwips = std::max(0, offset);
    result.spaceBeforeTwips = twips(format.topMargin());
    result.spaceAfterTwips = twips(format.bottomMargin());
    readLineSpacing(format, result);
    for (const QTextOption::Tab &tab : format.tabPositions())
        result.tabs.push_back({twips(tab.position), tabKind(tab.type)});
    return result;
}

// Collects the distinct character formats and the pictures while the paragraphs are read.
class Extractor
{
public:
    // The text from position from up to to; a range that ends at the start of a paragraph
    // holds the break before it, as an empty last paragraph.
    Extractor(const QTextDocument &document, int from, int to)
        : m_document(document), m_from(from), m_to(to)
    {
    }

    rtf::Document run()
    {
        const QFont base = m_document.defaultFont();
        m_result.baseFontName = base.family();
        if (base.pointSizeF() > 0)
            m_result.baseSizeTwips = int(std::lround(base.pointSizeF() * 20));
        for (QTextBlock block = m_document.findBlock(m_from);
             block.isValid() && block.position() <= m_to; block = block.next())
            m_result.paragraphs.push_back(paragraph(block));
        return std::move(m_result);
    }

private:
    static constexpr int kPicture = -1;

    rtf::Paragraph paragraph(const QTextBlock &block)
    {
        rtf::Paragraph result;
        result.format = modelFormat(block);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(fragment.position(), m_from);
            const int to = std::min(fragment.position() + fragment.length(), m_to);
            if (from >= to)
                continue;
            const int format = textFormat(fragment);
            if (format != kPicture) {
                append(result, fragment.text().mid(from - fragment.position(), to - from), format);
                continue;
            }
            const QTextImageFormat image = fragment.charFormat().toImageFormat();
            for (int i = from; i < to; ++i)
                addPicture(result, image);
        }
        return result;
    }

    // The model's format for a fragment's text, or kPicture; each of Qt's formats is
    // converted once.
    int textFormat(const QTextFragment &fragment)
    {
        const int qtIndex = fragment.charFormatIndex();
        auto known = m_formatIndex.constFind(qtIndex);
        if (known != m_formatIndex.constEnd())
            return *known;
        const QTextCharFormat format = fragment.charFormat();
        const int index = format.isImageFormat() ? kPicture : addFormat(modelFormat(format));
        m_formatIndex.insert(qtIndex, index);
        return index;
    }

    int addFormat(const rtf::CharFormat &format)
    {
        for (size_t i = 0; i < m_result.charFormats.size(); ++i) {
            if (m_result.charFormats[i] == format)
                return int(i);
        }
        m_result.charFormats.push_back(format);
        return int(m_result.charFormats.size() - 1);
    }

    static void append(rtf::Paragraph &paragraph, const QString &text, int format)
    {
        paragraph.text += text;
        if (!paragraph.spans.empty() && paragraph.spans.back().format == format)
            paragraph.spans.back().length += int(text.size());
        else
            paragraph.spans.push_back({int(text.size()), format});
    }

    void addPicture(rtf::Paragraph &paragraph, const QTextImageFormat &format)
    {
        std::optional<rtf::Picture> picture = pictureOf(format);
        if (!picture)
            return;
        m_result.pictures.push_back(*picture);
        rtf::CharFormat object;
        object.picture = int(m_result.pictures.size() - 1);
        append(paragraph, QString(kObject), addFormat(object));
    }

    // The file's own bytes when the picture came from a document, else the image as PNG.
    std::optional<rtf::Picture> pictureOf(const QTextImageFormat &format) const
    {
        const QUrl name(format.name());
        rtf::Picture picture;
        picture.data = m_document
                           .resource(richformat::PictureBytesResource,
                                     richformat::pictureBytesName(format.name()))
                           .toByteArray();
        picture.format = format.stringProperty(richformat::PictureFormat).toLatin1();
        if (picture.data.isEmpty() || picture.format.isEmpty()) {
            const QImage image =
                m_document.resource(QTextDocument::ImageResource, name).value<QImage>();
            if (image.isNull())
                return std::nullopt;
            QBuffer buffer(&picture.data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            picture.format = "png";
        }
        if (format.hasProperty(QTextFormat::ImageWidth))
            picture.widthTwips = twips(format.width());
        if (format.hasProperty(QTextFormat::ImageHeight))
            picture.heightTwips = twips(format.height());
        return picture;
    }

    const QTextDocument &m_document;
    const int m_from;
    const int m_to;
    rtf::Document m_result;
    QHash<int, int> m_formatIndex;
};

} // namespace

rtf::Document extract(const QTextDocument &document)
{
    return extract(document, 0, document.characterCount() - 1);
}

rtf::Document extract(const QTextDocument &document, int from, int to)
{
    return Extractor(document, from, to).run();
}

QString plainText(const QTextDocument &document)
{
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += u'\n';
        text += block.text();
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.remove(kObject);
    return text;
}

} // namespace platform::richdocument
