/*
 * Draws lines of text page by page with QPainter, to the default printer or, once a test sets an
 * output file, to a PDF there. That file name is shared by every later call.
 */
#include "platform/TextPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
QString g_outputFile;
}

namespace TextPrinter {

void printLines(const QStringList &lines)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!g_outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(g_outputFile);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const QRect page = painter.viewport();
    // y is the bottom of the next line: with lineHeight 50 and a page 120 high, lines end at 50
    // and 100, and the next y of 150 starts a new page.
    int y = lineHeight;
    for (const QString &line : lines) {
        if (y > page.height()) {
            printer.newPage();
            y = lineHeight;
        }
        // Tabs between label and value become a column.
        painter.drawText(QRect(0, y - lineHeight, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::TextExpandTabs, line);
        y += lineHeight;
    }
    painter.end();
}

void setOutputFileForTesting(const QString &pdfPath)
{
    g_outputFile = pdfPath;
}

} // namespace TextPrinter
