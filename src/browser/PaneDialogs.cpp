/*
 * Each dialog function first asks the scripted answer set by setForTesting and shows the Qt dialog
 * only when that answer is empty. The script lives in a function-local static made on first use.
 */
#include "browser/PaneDialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace PaneDialogs {

namespace {

Script &script()
{
    static Script s;
    return s;
}

} // namespace

bool print(QPrinter &printer, QWidget *parent)
{
    if (script().print)
        return script().print(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The printer carries the user's choices only when the dialog is accepted.
    return dialog.exec() == QDialog::Accepted;
}

bool openAddress(QString &address, QWidget *parent)
{
    if (script().openAddress)
        return script().openAddress(address);
    bool ok = false;
    const QString typed = QInputDialog::getText(
        parent, QStringLiteral("Open"), QStringLiteral("Type the address of a page to open:"),
        QLineEdit::Normal, QString(), &ok);
    // Cancel leaves address untouched; OK with empty text still returns true and empties it.
    if (ok)
        address = typed;
    return ok;
}

bool prompt(const QString &title, const QString &message, QString &value, QWidget *parent)
{
    if (script().prompt)
        return script().prompt(title, message, value);
    bool ok = false;
    const QString typed =
        QInputDialog::getText(parent, title, message, QLineEdit::Normal, value, &ok);
    if (ok)
        value = typed;
    return ok;
}

void setForTesting(Script s)
{
    // The three answers are replaced together, so passing a default Script restores every real
    // dialog.
    script() = std::move(s);
}

} // namespace PaneDialogs
