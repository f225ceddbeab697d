#include "platform/richedit/paragraphmeasure.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>
#include <algorithm>
#include <latch>
#include <limits>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// Batches of about this size keep the hand-over cheap and the workers' shares even.
constexpr qsizetype kBatchCharacters = 32 * 1024;
// More workers wait on one another in Qt's font database and each holds its own font engines.
constexpr int kMaxWorkers = 6;

// A copy of a font with a private of its own: a font keeps its engines for the thread that
// used it last, so two threads must never share one. Any change detaches the copy.
QFont unshared(const QFont &font)
{
    QFont copy = font;
    copy.setKerning(!font.kerning());
    copy.setKerning(font.kerning());
    copy.setResolveMask(font.resolveMask());
    return copy;
}

QTextCharFormat formatOf(const QMap<int, QVariant> &properties)
{
    QTextCharFormat format;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        format.setProperty(it.key(), it.value());
    return format;
}

// What a format's font is made from: the properties of the font and the script position.
QMap<int, QVariant> fontProperties(const QTextFormat &format)
{
    QMap<int, QVariant> font;
    const QMap<int, QVariant> all = format.properties();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const bool line = it.key() == QTextFormat::FontUnderline ||
                          it.key() == QTextFormat::FontOverline ||
                          it.key() == QTextFormat::FontStrikeOut;
        if ((it.key() >= QTextFormat::FirstFontProperty &&
             it.key() <= QTextFormat::LastFontProperty && !line) ||
            it.key() == QTextFormat::TextVerticalAlignment)
            font.insert(it.key(), it.value());
    }
    return font;
}

// The capitals a font makes come out otherwise in a document of the worker's, and sizes
// relative to the document's font are left to it as well.
bool measurableFormat(const QTextFormat &format, QFont::Capitalization defaultCapitals)
{
    const QFont::Capitalization capitals =
        format.hasProperty(QTextFormat::FontCapitalization)
            ? QFont::Capitalization(format.intProperty(QTextFormat::FontCapitalization))
            : defaultCapitals;
    return capitals == QFont::MixedCase && !format.hasProperty(QTextFormat::FontSizeAdjustment);
}

// Characters that a cursor would not insert as they stand: pictures and paragraph breaks.
bool breaksInsertion(QChar c)
{
    return c == QChar::ObjectReplacementCharacter || c == u'\n' || c == u'\r' ||
           c == QChar::ParagraphSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1);
}

// A layout that lays nothing out: with one, Qt's layout of a block finds its fonts through the
// formats of its document, as in the control's document.
class NoLayout : public QAbstractTextDocumentLayout
{
public:
    using QAbstractTextDocumentLayout::QAbstractTextDocumentLayout;
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

// Each worker's own document, in which a paragraph is laid out as its block is in the
// control's: the same runs of the same formats, the same paragraph mark, the same formats of
// the highlighter. It keeps the formats, and with them the fonts and their engines, from one
// paragraph to the next.
class WorkerDocument
{
public:
    WorkerDocument()
    {
        m_document.setDocumentLayout(new NoLayout(&m_document));
        m_document.setUndoRedoEnabled(false);
    }

    static WorkerDocument &ofThisThread()
    {
        static QThreadStorage<WorkerDocument *> documents;
        if (!documents.hasLocalData())
            documents.setLocalData(new WorkerDocument);
        return *documents.localData();
    }

    ParagraphSize measure(const MeasureJob &job, const JobBatch::Work &work)
    {
        QTextCursor cursor = emptied(work.defaultFont);
        cursor.setBlockCharFormat(format(job.markFormat, work));
        for (const MeasureJob::Run &run : job.runs)
            cursor.insertText(job.text.mid(run.start, run.length), format(run.format, work));
        QTextLayout *layout = m_document.firstBlock().layout();
        layout->setFormats(job.links);
        const ParagraphSize size = layOutLines(*layout, job.shape);
        // A cursor reads the lines of its block: none are left that the next text outgrows.
        layout->clearLayout();
        return size;
    }

    void forgetFormats() { m_formats.clear(); }

    // Lays a line out in each format, so that their fonts' engines are made and kept.
    void prepare(const QFont &defaultFont, const std::vector<QMap<int, QVariant>> &formats)
    {
        QTextCursor cursor = emptied(defaultFont);
        for (const QMap<int, QVariant> &properties : formats)
            cursor.insertText(QStringLiteral("Aa "), formatOf(properties));
        QTextLayout *layout = m_document.firstBlock().layout();
        layout->beginLayout();
        layout->createLine().setLineWidth(std::numeric_limits<int>::max() / 256);
        layout->endLayout();
        layout->clearLayout();
    }

private:
    // The document without text, in the font given, and a cursor in it.
    QTextCursor emptied(const QFont &defaultFont)
    {
        if (m_document.defaultFont() != defaultFont)
            m_document.setDefaultFont(defaultFont);
        QTextCursor cursor(&m_document);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        return cursor;
    }

    // Made from the table's properties once a batch.
    const QTextCharFormat &format(int index, const JobBatch::Work &work)
    {
        auto found = m_formats.find(index);
        if (found == m_formats.end())
            found =
                m_formats.emplace(index, formatOf(work.formats->properties[size_t(index)])).first;
        return found->second;
    }

    QTextDocument m_document;
    std::unordered_map<int, QTextCharFormat> m_formats; // of the batch, by the table's index
};

// The workers: threads of the application's, which outlive a document and keep the engines of
// the fonts they met, which new threads would make again.
QThreadPool &workers()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMaxWorkers));
    }
    return *pool;
}

} // namespace

void prepareWorkers(const QFont &defaultFont, const std::vector<QTextCharFormat> &formats)
{
    // Formats that differ only in what makes no other font, a colour say, need one font.
    auto properties = std::make_shared<std::vector<QMap<int, QVariant>>>();
    for (const QTextCharFormat &format : formats) {
        if (format.isImageFormat())
            continue;
        const QMap<int, QVariant> font = fontProperties(format);
        if (std::find(properties->cbegin(), properties->cend(), font) == properties->cend())
            properties->push_back(font);
    }
    QThreadPool &pool = workers();
    const int count = pool.maxThreadCount();
    // Each worker waits for the others, so that every thread takes one.
    auto started = std::make_shared<std::latch>(count);
    for (int i = 0; i < count; ++i) {
        pool.start([properties, started, font = unshared(defaultFont)] {
            started->arrive_and_wait();
            WorkerDocument::ofThisThread().prepare(font, *properties);
        });
    }
}

std::shared_ptr<const FormatTable> FormatTable::holding(std::shared_ptr<const FormatTable> table,
                                                        const QTextDocument *document, int index)
{
    if (table && index < int(table->properties.size()))
        return table;
    auto read = std::make_shared<FormatTable>();
    const QFont::Capitalization capitals = document->defaultFont().capitalization();
    for (const QTextFormat &format : document->allFormats()) {
        read->properties.push_back(format.properties());
        read->measurable.push_back(measurableFormat(format, capitals));
    }
    return read;
}

JobBatch::JobBatch(const QTextDocument *document, std::shared_ptr<const FormatTable> &formats,
                   Fixed frameLeft, Fixed frameRight)
    : m_document(document), m_formats(formats), m_frameLeft(frameLeft), m_frameRight(frameRight)
{
    m_work.defaultFont = unshared(document->defaultFont());
}

bool JobBatch::add(const QTextBlock &block, int index)
{
    std::optional<MeasureJob> job = read(block, index);
    if (!job)
        return false;
    m_characters += job->text.size() + 1;
    m_work.jobs.push_back(std::move(*job));
    return true;
}

bool JobBatch::full() const
{
    return m_characters >= kBatchCharacters;
}

bool JobBatch::isEmpty() const
{
    return m_work.jobs.empty();
}

JobBatch::Work JobBatch::take()
{
    m_work.formats = m_formats;
    Work work = std::exchange(m_work, {});
    m_work.defaultFont = unshared(m_document->defaultFont());
    m_characters = 0;
    return work;
}

std::optional<MeasureJob> JobBatch::read(const QTextBlock &block, int index)
{
    MeasureJob job;
    job.index = index;
    job.text = block.text();
    job.shape = shapeOf(block, m_frameLeft, m_frameRight);
    const QTextLayout *layout = block.layout();
    constexpr QTextOption::Flags marks =
        QTextOption::ShowLineAndParagraphSeparators | QTextOption::ShowDocumentTerminator;
    if (std::any_of(job.text.cbegin(), job.text.cend(), breaksInsertion) ||
        !layout->preeditAreaText().isEmpty() || (job.shape.option.flags() & marks))
        return {};
    job.markFormat = block.charFormatIndex();
    int highest = job.markFormat;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int format = fragment.charFormatIndex();
        highest = std::max(highest, format);
        if (!job.runs.empty() && job.runs.back().format == format)
            job.runs.back().length += fragment.length();
        else
            job.runs.push_back({fragment.position() - block.position(), fragment.length(), format});
    }
    m_formats = FormatTable::holding(m_formats, m_document, highest);
    const auto unmeasurable = [this](const MeasureJob::Run &run) {
        return !m_formats->measurable[size_t(run.format)];
    };
    if (std::any_of(job.runs.cbegin(), job.runs.cend(), unmeasurable))
        return {};
    const QFont::Capitalization capitals = m_document->defaultFont().capitalization();
    for (const QTextLayout::FormatRange &link : layout->formats()) {
        if (!measurableFormat(link.format, capitals))
            return {};
        job.links.append({link.start, link.length, formatOf(link.format.properties())});
    }
    return job;
}

ParagraphMeasurer::~ParagraphMeasurer()
{
    drop();
    wait();
}

void ParagraphMeasurer::start(JobBatch::Work work)
{
    const int generation = m_generation.load();
    {
        QMutexLocker lock(&m_mutex);
        ++m_inFlight;
    }
    workers().start([this, generation, batch = std::move(work)]() mutable {
        std::vector<Result> results =
            measure(batch, [this, generation] { return m_generation.load() == generation; });
        batch = {}; // its fonts end on the thread that used them
        QMutexLocker lock(&m_mutex);
        if (m_generation.load() == generation)
            m_results.insert(m_results.end(), results.begin(), results.end());
        --m_inFlight;
        m_done.wakeAll();
        QMetaObject::invokeMethod(this, &ParagraphMeasurer::measured, Qt::QueuedConnection);
    });
}

bool ParagraphMeasurer::full()
{
    QMutexLocker lock(&m_mutex);
    return m_inFlight >= 2 * workers().maxThreadCount();
}

void ParagraphMeasurer::wait()
{
    QMutexLocker lock(&m_mutex);
    while (m_inFlight > 0)
        m_done.wait(&m_mutex);
}

void ParagraphMeasurer::drop()
{
    ++m_generation;
    QMutexLocker lock(&m_mutex);
    m_results.clear();
}

std::vector<ParagraphMeasurer::Result> ParagraphMeasurer::take()
{
    std::vector<Result> results;
    QMutexLocker lock(&m_mutex);
    results.swap(m_results);
    return results;
}

std::vector<ParagraphMeasurer::Result> measure(const JobBatch::Work &work,
                                               const std::function<bool()> &wanted)
{
    WorkerDocument &document = WorkerDocument::ofThisThread();
    std::vector<ParagraphMeasurer::Result> results;
    results.reserve(work.jobs.size());
    for (const MeasureJob &job : work.jobs) {
        if (!wanted())
            break;
        results.push_back({job.index, document.measure(job, work)});
    }
    document.forgetFormats();
    return results;
}

} // namespace platform
