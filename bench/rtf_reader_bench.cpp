// The RTF reader and writer alone, without a widget, on the generated benchmark document:
//   rtf_reader_bench [size, default 10M]
// Prints the median of five runs of each.
#include "bench/gendocument.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Both the loop count and the source of the median's index, so it should stay odd: with 5 runs,
// index 2 has two times on either side.
constexpr int runs = 5;

// The temporary directory is deleted when this returns, so the document has to be read into memory
// here. An empty result stands for a failed generator as well as for a file that cannot be opened.
QByteArray generate(const QString &size)
{
    QTemporaryDir dir;
    const QString path =
        generateDocument(QStringLiteral(BENCH_GENERATOR), dir, QStringLiteral("bench.rtf"),
                         {QStringLiteral("--bytes"), size});
    if (path.isEmpty())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Repeats run and returns the middle of the sorted times in seconds. Whatever run changes outside
// itself stays for the next repetition and for the caller.
double medianSeconds(const std::function<void()> &run)
{
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[runs / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString size = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("10M");
    const QByteArray rtf = generate(size);
    if (rtf.isEmpty()) {
        std::fprintf(stderr, "cannot generate the document with %s\n", BENCH_GENERATOR);
        return 1;
    }
    // Counts in units of 2^20 bytes: 10,485,760 bytes are 10.0.
    const double megabytes = double(rtf.size()) / (1 << 20);

    // Declared outside the timed work because the writer and the printed counts use what the reads
    // leave in it.
    rtf::Document document;
    const double read = medianSeconds([&] { rtf::read(rtf, document); });
    QByteArray written;
    const double write = medianSeconds([&] { written = rtf::write(document); });

    std::printf("document: %.1f MB, %zu paragraphs, %zu formats\n", megabytes,
                document.paragraphs.size(), document.charFormats.size());
    std::printf("read:  %.3f s, %.0f MB/s\n", read, megabytes / read);
    std::printf("write: %.3f s, %.1f MB written\n", write, double(written.size()) / (1 << 20));
    return 0;
}
