#include "platform/richedit/paragraphmeasure.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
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

// Qt's layout of a block splits its runs by the capitals of each format, and sizes relative
// ones by the document's font; a layout of its own does neither.
bool reproducibleFormat(const QTextFormat &format, QFont::Capitalization defaultCapitals)
{
    const QFont::Capitalization capitals =
        format.hasProperty(QTextFormat::FontCapitalization)
            ? QFont::Capitalization(format.intProperty(QTextFormat::FontCapitalization))
            : defaultCapitals;
    return capitals == QFont::MixedCase && !format.hasProperty(QTextFormat::FontSizeAdjustment);
}

bool scriptSized(const QTextCharFormat &format)
{
    const QTextCharFormat::VerticalAlignment alignment = format.verticalAlignment();
    return alignment == QTextCharFormat::AlignSuperScript ||
           alignment == QTextCharFormat::AlignSubScript;
}

// Qt's font cache lets go of the engines no font holds any more, and a layout's fonts live no
// longer than the layout: each worker holds one font of each kind it meets, so that it makes
// their engines once, not once a paragraph.
void keepEngines(QFont font, bool scriptSize)
{
    thread_local QSet<QFont> kept;
    if (scriptSize) {
        // As Qt's layout sizes super- and subscripts.
        if (font.pointSize() != -1)
            font.setPointSize((font.pointSize() * 2) / 3);
        else
            font.setPixelSize((font.pixelSize() * 2) / 3);
    }
    if (!kept.contains(font)) {
        QFontMetricsF(font).ascent();
        kept.insert(font);
    }
}

// The formats of one batch, made on the worker's thread from the table's properties.
class WorkerFormats
{
public:
    explicit WorkerFormats(const JobBatch::Work &work) : m_work(work)
    {
        keepEngines(work.defaultFont, false);
    }

    const QTextCharFormat &format(int index)
    {
        auto found = m_formats.find(index);
        if (found == m_formats.end()) {
            found = m_formats
                        .emplace(index, formatOf(m_work.formats->entries[size_t(index)].properties))
                        .first;
            keep(found->second);
        }
        return found->second;
    }

    // The font Qt's layout of a block finds for the format: the document's font where the
    // format sets nothing.
    QFont font(int index) { return format(index).font().resolve(m_work.defaultFont); }

    void keep(const QTextCharFormat &format)
    {
        const QFont font = format.font().resolve(m_work.defaultFont);
        keepEngines(font, false);
        if (scriptSized(format))
            keepEngines(font, true);
    }

private:
    const JobBatch::Work &m_work;
    std::unordered_map<int, QTextCharFormat> m_formats;
};

// The runs cut again where the highlighter's formats start and end, as Qt's layout of the
// block cuts them, each with those formats merged in.
QList<QTextLayout::FormatRange> cutAtLinks(const MeasureJob &job, WorkerFormats &formats)
{
    const int length = int(job.text.size());
    std::vector<int> cuts{length};
    for (const MeasureJob::Run &run : job.runs)
        cuts.push_back(run.start);
    for (const QTextLayout::FormatRange &link : job.links) {
        cuts.push_back(std::clamp(link.start, 0, length));
        cuts.push_back(std::clamp(link.start + link.length, 0, length));
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QList<QTextLayout::FormatRange> ranges;
    size_t run = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int start = cuts[i];
        const int end = cuts[i + 1];
        while (job.runs[run].start + job.runs[run].length <= start)
            ++run;
        QTextCharFormat format = formats.format(job.runs[run].format);
        for (const QTextLayout::FormatRange &link : job.links) {
            if (link.start <= start && link.start + link.length >= end)
                format.merge(link.format);
        }
        formats.keep(format);
        ranges.append({start, end - start, format});
    }
    return ranges;
}

ParagraphSize measureOne(const MeasureJob &job, WorkerFormats &formats, const QFont &defaultFont)
{
    QFont font = defaultFont;
    QList<QTextLayout::FormatRange> ranges;
    if (job.runs.empty()) {
        // An empty paragraph is as high as its paragraph mark.
        font = formats.font(job.markFormat);
    } else if (!job.links.isEmpty()) {
        ranges = cutAtLinks(job, formats);
    } else if (job.runs.size() == 1 && !formats.format(job.runs.front().format)
                                            .hasProperty(QTextFormat::TextVerticalAlignment)) {
        // One format throughout: its font is the layout's.
        font = formats.font(job.runs.front().format);
    } else {
        for (const MeasureJob::Run &run : job.runs)
            ranges.append({run.start, run.length, formats.format(run.format)});
    }
    QTextLayout layout(job.text, font);
    layout.setFormats(ranges);
    return layOutLines(layout, job.shape);
}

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

std::shared_ptr<const FormatTable> FormatTable::holding(std::shared_ptr<const FormatTable> table,
                                                        const QTextDocument *document, int index)
{
    if (table && index < int(table->entries.size()))
        return table;
    auto read = std::make_shared<FormatTable>();
    const QFont::Capitalization capitals = document->defaultFont().capitalization();
    for (const QTextFormat &format : document->allFormats())
        read->entries.push_back({format.properties(), reproducibleFormat(format, capitals)});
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

bool JobBatch::reproducible(int format)
{
    m_formats = FormatTable::holding(m_formats, m_document, format);
    return m_formats->entries[size_t(format)].reproducible;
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
    if (job.text.contains(QChar::ObjectReplacementCharacter) ||
        job.text.endsWith(QChar::LineSeparator) || !layout->preeditAreaText().isEmpty() ||
        (job.shape.option.flags() & marks))
        return {};
    // Qt's layout of a block cuts its text where the format changes from one fragment to the
    // next.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int format = fragment.charFormatIndex();
        if (!job.runs.empty() && job.runs.back().format == format) {
            job.runs.back().length += fragment.length();
            continue;
        }
        if (!reproducible(format))
            return {};
        job.runs.push_back({fragment.position() - block.position(), fragment.length(), format});
    }
    job.markFormat = block.charFormatIndex();
    if (job.runs.empty() && !reproducible(job.markFormat))
        return {};
    const QFont::Capitalization capitals = m_document->defaultFont().capitalization();
    for (const QTextLayout::FormatRange &link : layout->formats()) {
        if (!reproducibleFormat(link.format, capitals))
            return {};
        QTextCharFormat format;
        format.merge(link.format);
        job.links.append({link.start, link.length, format});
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
    WorkerFormats formats(work);
    std::vector<ParagraphMeasurer::Result> results;
    results.reserve(work.jobs.size());
    for (const MeasureJob &job : work.jobs) {
        if (!wanted())
            break;
        results.push_back({job.index, measureOne(job, formats, work.defaultFont)});
    }
    return results;
}

} // namespace platform
