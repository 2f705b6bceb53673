#pragma once

#include <QStringList>

// Prints plain lines, one to a printed line, on the default printer. Without a
// printer nothing comes out and nothing is said.
namespace TextPrinter {

void printLines(const QStringList &lines);

// Tests send the output to a PDF file instead.
void setOutputFileForTesting(const QString &pdfPath);

} // namespace TextPrinter
