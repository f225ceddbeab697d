#pragma once

#include "platform/richedit/paragraphlines.h"

#include <QFont>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVariant>
#include <QWaitCondition>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace platform {

// The document's formats as plain properties, read once on the document's thread and never
// changed afterwards, so that workers make formats of their own from them: Qt's formats and
// fonts keep caches that belong to the thread that uses them.
struct FormatTable
{
    std::vector<QMap<int, QVariant>> properties; // by the document's index of the format
    std::vector<bool> measurable;                // by a worker as by the block's own layout

    // The table itself where it holds the index, else one read afresh.
    static std::shared_ptr<const FormatTable> holding(std::shared_ptr<const FormatTable> table,
                                                      const QTextDocument *document, int index);
};

// A paragraph as a worker lays it out, in a document of its own: its text in runs of one
// format, the format of its paragraph mark, its shape.
struct MeasureJob
{
    struct Run
    {
        int start = 0;
        int length = 0;
        int format = 0;
    };
    int index = 0;
    QString text;
    std::vector<Run> runs;
    QList<QTextLayout::FormatRange> links; // the highlighter's formats, made afresh
    int markFormat = 0;                    // sets the height of an empty line
    ParagraphShape shape;
};

// The jobs of one batch, read on the document's thread. A batch goes to one worker, with the
// document's font copied for it alone.
class JobBatch
{
public:
    JobBatch(const QTextDocument *document, std::shared_ptr<const FormatTable> &formats,
             Fixed frameLeft, Fixed frameRight);

    // False where only the block's own layout lays the paragraph out as shown: pictures, the
    // capitals a font makes, text being composed, marks shown for the paragraph's end.
    bool add(const QTextBlock &block, int index);
    bool full() const;
    bool isEmpty() const;

    struct Work
    {
        std::shared_ptr<const FormatTable> formats;
        QFont defaultFont;
        std::vector<MeasureJob> jobs;
    };
    // Hands the jobs over and starts a batch that shares nothing with them.
    Work take();

private:
    std::optional<MeasureJob> read(const QTextBlock &block, int index);

    const QTextDocument *m_document;
    std::shared_ptr<const FormatTable> &m_formats;
    Fixed m_frameLeft;
    Fixed m_frameRight;
    Work m_work;
    qsizetype m_characters = 0;
};

// Measures batches of paragraphs on worker threads; the sizes are taken on the thread that
// started them. Results started before drop() are never handed out.
class ParagraphMeasurer : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        int index = 0;
        ParagraphSize size;
    };

    ParagraphMeasurer() = default;
    ~ParagraphMeasurer() override;

    void start(JobBatch::Work work);
    bool full(); // as many batches in flight as keep every worker busy
    void wait(); // till every batch in flight is done
    void drop();
    std::vector<Result> take();

Q_SIGNALS:
    void measured(); // some results are ready to take

private:
    QMutex m_mutex;
    QWaitCondition m_done;
    std::vector<Result> m_results; // guarded by the mutex, as is m_inFlight
    int m_inFlight = 0;
    std::atomic<int> m_generation = 0;
};

// Has every worker make the fonts of these formats now, while the text that uses them goes into
// its document, rather than when the first paragraphs wait for them.
void prepareWorkers(const QFont &defaultFont, const std::vector<QTextCharFormat> &formats);

// Lays the jobs of a batch out by themselves, on the worker's thread, while they are wanted.
std::vector<ParagraphMeasurer::Result> measure(const JobBatch::Work &work,
                                               const std::function<bool()> &wanted);

} // namespace platform
