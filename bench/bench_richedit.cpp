// The rich-edit control's speed and memory on large documents, generated at run time:
//   bench_richedit [path of gen_rtf.py]
// Prints the median of a few runs for each figure.
#include "bench/gendocument.h"
#include "platform/richedit/richedit.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using platform::TRxRichEdit;

namespace {

// The first command line argument wins over the path built in through the BENCH_GENERATOR macro.
QString generatorPath(int argc, char **argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BENCH_GENERATOR);
}

// Ends the whole process with code 1 when generation fails, so a caller always gets a path it can
// load.
QString generate(const QString &generator, const QTemporaryDir &dir, const QString &name,
                 const QStringList &arguments)
{
    const QString path = generateDocument(generator, dir, name, arguments);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot generate %s\n", qPrintable(name));
        std::exit(1);
    }
    return path;
}

// Times one call of work on a clock with nanosecond readings; 2,500,000 ns come back as 2.5, so
// work shorter than a millisecond still gives a figure.
double milliseconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Sorts the measured times and takes the middle one: index 1 of 3, index 7 of 15. With an even
// count that is the upper of the two middle values. runs must be at least 1, since an empty vector
// has no element to return.
double median(int runs, const std::function<double()> &measure)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(measure());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Takes the number from the VmRSS line of the process status: "VmRSS:   20480 kB" loses its
// six-character label, is trimmed to "20480 kB", and its first word gives 20480. The result is -1
// when there is no such line.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void report(const char *what, double value, const char *unit)
{
    std::printf("%-52s %10.2f %s\n", what, value, unit);
    // Flushing shows each figure as soon as it is measured, even when the output goes to a pipe or
    // a file.
    std::fflush(stdout);
}

// One character typed, then the event loop and a repaint: what the user waits for.
double keystroke(TRxRichEdit &edit)
{
    return milliseconds([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        // sendEvent delivers the key before it returns, so the control's handling of it falls
        // within the measured time; a posted event would wait for the loop.
        QApplication::sendEvent(&edit, &press);
        QApplication::sendEvent(&edit, &release);
        edit.LineFromChar(edit.SelStart());
        // repaint() paints at once, whereas update() would only schedule it and might merge
        // several keystrokes into one paint.
        edit.viewport()->repaint();
        QApplication::processEvents();
    });
}

// Ctrl+End at once after a load, with the row the status bar shows, and the repaint.
double jumpToEnd(TRxRichEdit &edit, const QString &path)
{
    edit.Lines()->LoadFromFile(path);
    QApplication::processEvents();
    return milliseconds([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(&edit, &press);
        edit.LineFromChar(edit.SelStart());
        edit.viewport()->repaint();
        QApplication::processEvents();
    });
}

// Just after the jump every paragraph has the size the workers measured; each laid out by its
// own block afterwards must leave the document's height, width and lines as they were.
int differingAfterAJump(TRxRichEdit &edit, const QString &path)
{
    jumpToEnd(edit, path);
    QAbstractTextDocumentLayout *layout = edit.document()->documentLayout();
    int differing = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        const QSizeF size = layout->documentSize();
        const int lines = edit.Lines()->Count();
        layout->blockBoundingRect(block);
        differing += layout->documentSize() != size || edit.Lines()->Count() != lines;
    }
    return differing;
}

// A paragraph of about a megabyte without a break, typed into in its middle.
void typingInALongParagraph(TRxRichEdit &edit, const QTemporaryDir &dir)
{
    QFile file(dir.filePath("paragraph1m.txt"));
    file.open(QIODevice::WriteOnly);
    const QByteArray words = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
    for (qsizetype size = 0; size < 1024 * 1024; size += words.size())
        file.write(words);
    file.close();
    edit.Lines()->LoadFromFile(file.fileName());
    edit.setSelStart(edit.GetTextLen() / 2);
    edit.ensureCursorVisible();
    QApplication::processEvents();
    report("keystroke in the middle of a 1 MB paragraph",
           median(7, [&] { return keystroke(edit); }), "ms");
}

// Loads the document afresh, then times typing at the start and at the end. The characters typed
// at the start stay in the text, so the end position is read from GetTextLen only when its turn
// comes.
void typing(TRxRichEdit &edit, const QString &path, const char *size)
{
    edit.Lines()->LoadFromFile(path);
    // Asking for the line count before any timing keeps the first count of the new document out of
    // the keystroke figures.
    edit.Lines()->Count();
    QApplication::processEvents();
    for (bool atEnd : {false, true}) {
        edit.setSelStart(atEnd ? edit.GetTextLen() : 0);
        edit.ensureCursorVisible();
        QApplication::processEvents();
        const double ms = median(15, [&] { return keystroke(edit); });
        const QString what = QStringLiteral("keystroke at the %1, word wrap, %2")
                                 .arg(atEnd ? "end" : "start", QString::fromLatin1(size));
        report(qPrintable(what), ms, "ms");
    }
    // Times the caret placement together with the lookup of its line and of that line's index, one
    // character before the end, where the whole document lies ahead of the caret.
    const double selection = median(15, [&] {
        return milliseconds([&] {
            edit.setSelStart(edit.GetTextLen() - 1);
            const int line = edit.LineFromChar(edit.SelStart());
            edit.LineIndex(line);
        });
    });
    report(qPrintable(QStringLiteral("caret move and row/column, %1").arg(size)), selection, "ms");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString generator = generatorPath(argc, argv);
    QTemporaryDir dir;
    const QString rtf10 = generate(generator, dir, "doc10m.rtf", {"--bytes", "10M"});
    const QString rtf1 = generate(generator, dir, "doc1m.rtf", {"--bytes", "1M"});
    const QString plain20 = generate(generator, dir, "plain20m.txt", {"--plain", "--bytes", "20M"});

    QFile file(rtf10);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const double reader = median(3, [&] {
        return milliseconds([&] {
            rtf::Document document;
            rtf::read(bytes, document);
        });
    });
    report("RTF reader alone, 10 MB", reader, "ms");
    report("RTF reader alone, throughput", bytes.size() / 1e6 / (reader / 1e3), "MB/s");

    TRxRichEdit edit;
    edit.resize(800, 600);
    edit.show();
    QApplication::processEvents();
    const long before = residentKiB();
    report("RTF 10 MB into the control (load)",
           median(3, [&] { return milliseconds([&] { edit.Lines()->LoadFromFile(rtf10); }); }),
           "ms");
    report("RTF 10 MB into the control, laid out and counted",
           median(3,
                  [&] {
                      return milliseconds([&] {
                          edit.Lines()->LoadFromFile(rtf10);
                          edit.Lines()->Count();
                          QApplication::processEvents();
                      });
                  }),
           "ms");
    report("display lines of the 10 MB document", edit.Lines()->Count(), "lines");
    report("resident memory with the 10 MB document", residentKiB() / 1024.0, "MiB");
    report("  (before loading)", before / 1024.0, "MiB");
    report("RTF 10 MB write",
           median(3,
                  [&] {
                      return milliseconds(
                          [&] { edit.Lines()->SaveToFile(dir.filePath("out.rtf")); });
                  }),
           "ms");
    report("copy of the whole 10 MB document",
           median(3,
                  [&] {
                      return milliseconds([&] {
                          edit.SelectAll();
                          edit.CopyToClipboard();
                      });
                  }),
           "ms");
    report("  and its RTF, made when a paste asks for it",
           median(3,
                  [&] {
                      edit.SelectAll();
                      edit.CopyToClipboard();
                      return milliseconds(
                          [&] { QGuiApplication::clipboard()->mimeData()->data("text/rtf"); });
                  }),
           "ms");
    report("paste of the whole 10 MB document as RTF",
           median(1,
                  [&] {
                      edit.SelectAll();
                      edit.CopyToClipboard();
                      QGuiApplication::clipboard()->mimeData()->data("text/rtf");
                      edit.setSelStart(edit.GetTextLen());
                      return milliseconds([&] { edit.PasteFromClipboard(); });
                  }),
           "ms");
    report("plain text 20 MB into the control",
           median(3, [&] { return milliseconds([&] { edit.Lines()->LoadFromFile(plain20); }); }),
           "ms");

    report("first jump to the end after loading 10 MB",
           median(3, [&] { return jumpToEnd(edit, rtf10); }), "ms");
    report("  paragraphs measured otherwise than laid out", differingAfterAJump(edit, rtf10),
           "paragraphs");
    typing(edit, rtf1, "1 MB");
    typing(edit, rtf10, "10 MB");
    typingInALongParagraph(edit, dir);
    return 0;
}
