#include "platform/printing/textprinter.h"

#include "platform/printing/printer.h"
#include "platform/system/exception.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>

namespace platform {

namespace {
constexpr int tabStopCharacters = 8;
constexpr QChar formFeed = u'\f';
constexpr QChar tabCharacter = u'\t';
constexpr QChar lineFeed = u'\n';
constexpr QChar carriageReturn = u'\r';

// A carriage return ends a run and is not drawn: lines come without their line ends.
bool isLayoutCharacter(QChar c)
{
    return c == formFeed || c == tabCharacter || c == lineFeed || c == carriageReturn;
}
} // namespace

TTextPrinter::TTextPrinter() : m_printer(Printer()) {}

TTextPrinter::~TTextPrinter()
{
    if (m_painter.isActive())
        m_painter.end();
}

void TTextPrinter::Rewrite()
{
    checkPrinterIdle();
    m_printer.setDocName(QString());
    if (!m_painter.begin(&m_printer))
        throw Exception(QStringLiteral("Printing failed"));
    m_x = 0;
    m_y = 0;
}

void TTextPrinter::setFont(const QFont &font)
{
    m_painter.setFont(QFont(font, &m_printer));
}

void TTextPrinter::Writeln(const QString &line)
{
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isLayoutCharacter(line[i]))
            continue;
        drawRun(QStringView(line).mid(runStart, i - runStart));
        runStart = i + 1;
        if (i == line.size())
            break;
        if (line[i] == formFeed)
            newPage();
        else if (line[i] == tabCharacter)
            tab();
        else if (line[i] == lineFeed)
            lineEnd();
    }
    lineEnd();
}

void TTextPrinter::CloseFile()
{
    m_painter.end();
}

// Draws the run from the current position, going on in the next line where it is too wide.
void TTextPrinter::drawRun(QStringView run)
{
    const QFontMetricsF metrics(m_painter.font(), &m_printer);
    while (!run.isEmpty()) {
        const qreal room = pageWidth() - m_x;
        qsizetype fits = 0;
        qsizetype tooMany = run.size() + 1;
        while (tooMany - fits > 1) {
            const qsizetype middle = (fits + tooMany) / 2;
            if (metrics.horizontalAdvance(run.left(middle).toString()) <= room)
                fits = middle;
            else
                tooMany = middle;
        }
        if (fits < run.size() && fits > 0 && run[fits - 1].isHighSurrogate())
            --fits;
        if (fits == 0 && m_x > 0) {
            lineEnd();
            continue;
        }
        fits = std::max<qsizetype>(fits, 1); // a character wider than the page still prints
        const QString piece = run.left(fits).toString();
        startLineOnPage();
        m_painter.drawText(QPointF(m_x, m_y + metrics.ascent()), piece);
        m_x += metrics.horizontalAdvance(piece);
        run = run.mid(fits);
        if (!run.isEmpty())
            lineEnd();
    }
}

void TTextPrinter::tab()
{
    const qreal stop =
        QFontMetricsF(m_painter.font(), &m_printer).averageCharWidth() * tabStopCharacters;
    const qreal next = (std::floor(m_x / stop) + 1) * stop;
    if (next >= pageWidth())
        lineEnd();
    else
        m_x = next;
}

// Moves to the next line; its page is begun only when something is drawn on it or below it,
// so a job never ends with an empty page of its own making.
void TTextPrinter::lineEnd()
{
    startLineOnPage();
    m_y += QFontMetricsF(m_painter.font(), &m_printer).lineSpacing();
    m_x = 0;
}

void TTextPrinter::newPage()
{
    m_printer.newPage();
    m_x = 0;
    m_y = 0;
}

void TTextPrinter::startLineOnPage()
{
    const qreal lineHeight = QFontMetricsF(m_painter.font(), &m_printer).height();
    const qreal pageHeight = m_printer.pageRect(QPrinter::DevicePixel).height();
    if (m_y > 0 && m_y + lineHeight > pageHeight) {
        const qreal x = m_x;
        newPage();
        m_x = x;
    }
}

qreal TTextPrinter::pageWidth() const
{
    return m_printer.pageRect(QPrinter::DevicePixel).width();
}

} // namespace platform
