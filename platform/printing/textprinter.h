#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPrinter;

namespace platform {

// A text file on the current printer: opening it starts a job, lines are drawn one below the
// other from the left edge of the printable area, and closing it hands the job over.
// A line wider than the page goes on in the next printed line; a new page begins when the
// next line does not fit or at a form feed; a tab moves on to the next tab stop.
class TTextPrinter
{
public:
    TTextPrinter();
    ~TTextPrinter();
    TTextPrinter(const TTextPrinter &) = delete;
    TTextPrinter &operator=(const TTextPrinter &) = delete;

    // Starts a job with an empty document name and its first page.
    // Throws "Printing in progress" while another job is being written.
    void Rewrite();
    void setFont(const QFont &font);
    void Writeln(const QString &line);
    void CloseFile();

private:
    void drawRun(QStringView run);
    void tab();
    void lineEnd();
    void newPage();
    void startLineOnPage();
    qreal pageWidth() const;

    QPrinter &m_printer;
    QPainter m_painter;
    qreal m_x = 0;
    qreal m_y = 0;
};

} // namespace platform
