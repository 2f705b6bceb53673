#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The dialogs the main window shows when one of its browser panes asks: the
// print dialog, the "Open" prompt and a page's prompt(). (A page's alert and
// confirm are message boxes.) Each is modal over parent.
namespace PaneDialogs {

// Whether the user chose to print, with printer set up as chosen. The dialog
// offers the installed printers only: printing to a file would open a file
// browser over the whole computer.
bool print(QPrinter &printer, QWidget *parent);
// Whether the user chose OK, with the address typed.
bool openAddress(QString &address, QWidget *parent);
// value holds the page's default; whether the user chose OK, with the text in value.
bool prompt(const QString &title, const QString &message, QString &value, QWidget *parent);

// Test seam: each function set answers in place of its dialog, which is then
// not shown; an empty one shows the real dialog.
struct Script
{
    std::function<bool(QPrinter &printer)> print;
    std::function<bool(QString &address)> openAddress;
    std::function<bool(const QString &title, const QString &message, QString &value)> prompt;
};
void setForTesting(Script script);

} // namespace PaneDialogs
