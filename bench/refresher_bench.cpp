// The refresher's cost on the main window with the 10 MB document loaded, word wrap on:
//   refresher_bench [path of gen_rtf.py]
// One tick and one selection change, with the caret at the end and with the whole text
// selected, then the idle program's share of one core over 10 seconds with the window shown.
#include "bench/gendocument.h"
#include "editor/form1.h"
#include "platform/richedit/richedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

QString generate(const QString &generator, const QTemporaryDir &dir)
{
    const QString path = generateDocument(generator, dir, QStringLiteral("doc10m.rtf"),
                                          {QStringLiteral("--bytes"), QStringLiteral("10M")});
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot generate the 10 MB document\n");
        std::exit(1);
    }
    return path;
}

// The median over a few rounds of the mean time of one call, in milliseconds.
double perCall(int calls, const std::function<void(int)> &work)
{
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < calls; ++i)
            work(i);
        rounds.push_back(timer.nsecsElapsed() / 1e6 / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// Runs the event loop, sleeping while there is nothing to do, as the program does.
void runFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void report(const char *what, double value, const char *unit)
{
    std::printf("%-58s %10.4f %s\n", what, value, unit);
    std::fflush(stdout);
}

void measure(TForm1 &form, const char *where)
{
    platform::TRxRichEdit *edit = form.RichEdit1;
    const int start = edit->SelStart();
    const int length = edit->SelLength();
    report(qPrintable(QStringLiteral("one refresher tick, %1").arg(where)),
           perCall(2000, [&](int) { form.Timer1Timer(form.Timer1); }), "ms");
    report(qPrintable(QStringLiteral("one selection change handler, %1").arg(where)),
           perCall(2000, [&](int) { form.RichEdit1SelectionChange(edit); }), "ms");
    // The selection really moving, one character back and forth, with the control's event.
    report(qPrintable(QStringLiteral("one selection move with its change, %1").arg(where)),
           perCall(500,
                   [&](int i) {
                       edit->setSelStart(start + (i % 2 ? 0 : -1));
                       edit->setSelLength(length);
                   }),
           "ms");
}

} // namespace

int main(int argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString generator =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(BENCH_GENERATOR);
    QTemporaryDir dir;
    const QString document = generate(generator, dir);

    TForm1 form;
    form.Timer1->stop();
    form.Timer2->stop();
    form.show();
    form.RichEdit1->setWordWrap(true);
    form.RichEdit1->Lines()->LoadFromFile(document);
    // The first row at the end counts the display lines of the whole document once.
    QElapsedTimer first;
    first.start();
    form.RichEdit1->setSelStart(form.RichEdit1->GetTextLen());
    report("first caret move to the end after the load", first.nsecsElapsed() / 1e6, "ms");
    report("display lines of the 10 MB document", form.RichEdit1->Lines()->Count(), "lines");
    runFor(2000);

    form.RichEdit1->setSelStart(form.RichEdit1->GetTextLen());
    measure(form, "caret at the end");
    form.RichEdit1->SelectAll();
    measure(form, "whole text selected");

    form.RichEdit1->setSelStart(form.RichEdit1->GetTextLen());
    form.Timer1->start();
    form.Timer2->start();
    runFor(1000);
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(10000);
    const double share = (cpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9) * 100;
    report("idle program with the window shown, over 10 s", share, "% of one core");
    return 0;
}
