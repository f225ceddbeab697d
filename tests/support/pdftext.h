#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

// What a printed PDF file holds, as pdftotext reads it back.
struct PdfWord
{
    QString text;
    double xMin, yMin, xMax, yMax;
};

struct PdfPage
{
    double width = 0;
    QList<PdfWord> words;

    // The words grouped into printed lines, top to bottom, each line's words joined by a blank.
    QStringList lines() const
    {
        QStringList result;
        double lastY = -1;
        for (const PdfWord &word : words) {
            if (result.isEmpty() || word.yMin > lastY + 0.5)
                result.append(word.text);
            else
                result.last() += u' ' + word.text;
            lastY = word.yMin;
        }
        return result;
    }
};

// Reads the words of every page with their boxes; an unreadable file gives no pages.
inline QList<PdfPage> readPdf(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());

    static const QRegularExpression pageStart(QStringLiteral(R"re(<page width="([\d.]+)")re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfPage> pages;
    qsizetype position = 0;
    for (;;) {
        const auto page = pageStart.match(html, position);
        if (!page.hasMatch())
            break;
        const qsizetype end = html.indexOf(QStringLiteral("</page>"), page.capturedEnd());
        PdfPage result;
        result.width = page.captured(1).toDouble();
        auto words = word.globalMatch(html.mid(page.capturedEnd(), end - page.capturedEnd()));
        while (words.hasNext()) {
            const auto w = words.next();
            result.words.append({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                                 w.captured(3).toDouble(), w.captured(4).toDouble()});
        }
        // pdftotext keeps the drawing order; reading order is top to bottom, left to right
        std::stable_sort(result.words.begin(), result.words.end(),
                         [](const auto &a, const auto &b) {
                             if (qAbs(a.yMin - b.yMin) > 0.5)
                                 return a.yMin < b.yMin;
                             return a.xMin < b.xMin;
                         });
        pages.append(result);
        position = end;
    }
    return pages;
}

// The lines of all pages, in order.
inline QStringList pdfLines(const QList<PdfPage> &pages)
{
    QStringList lines;
    for (const PdfPage &page : pages)
        lines += page.lines();
    return lines;
}

// The printed lines of every page as pdftotext lays them out, blanks within a line collapsed
// to one, empty lines kept and those at the end of a page dropped.
inline QList<QStringList> readPdfLayout(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    pages.removeLast(); // after the last page's form feed
    QList<QStringList> result;
    for (const QString &page : pages) {
        QStringList lines;
        for (const QString &line : page.split(u'\n'))
            lines.append(line.simplified());
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        result.append(lines);
    }
    return result;
}
