/*
 * Shows failure reports in a modal list dialog, where the user can continue, end the program or
 * print the lines. installAsPresenter gives ErrorReport a callback that opens one dialog per
 * report. While that dialog's exec is running, later reports add their lines to it through g_open.
 * If showing a report fails, a message box gives the error and the program ends with code 1.
 * Escape is ignored, and a close from the window manager ends the dialog as rejected.
 */
#include "app/frmError.h"

#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/TextPrinter.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

// The dialog on show, if any: a second report while it is up joins its list.
QPointer<frmError> g_open;

// A report raised while the dialog's exec is running arrives here again and only adds its lines.
// The dialog lives on this stack frame, so g_open must be cleared before the frame ends.
void present(ProgramControl &program, const QStringList &lines)
{
    if (g_open) {
        g_open->addLines(lines);
        return;
    }
    frmError dialog(program);
    g_open = &dialog;
    dialog.addLines(lines);
    // Each restore pops one level of the override cursor stack, so a wait cursor set twice needs
    // two restores before the pointer is normal.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    dialog.exec();
    // However it was closed (Continue, End Program, the window manager), it is
    // unloaded, so later reports do not join a hidden list.
    g_open.clear();
    Forms::unload(&dialog);
}

// A failure while presenting cannot itself be reported, so the program ends with exit code 1 after
// the message box. An AppError gives its own number and description; any other std::exception
// gives the fixed number 51 and its what() text.
void presentOrEnd(ProgramControl &program, const QStringList &lines)
{
    try {
        present(program, lines);
    } catch (const AppError &e) {
        MsgBox::show(QStringLiteral("A fatal error has occurred in this application.  Error: ") +
                         QString::number(e.number) + QStringLiteral(" occurred.") + u'\n' +
                         e.description,
                     MsgBox::Buttons::OKCancel);
        Forms::endNow(1);
    } catch (const std::exception &e) {
        MsgBox::show(QStringLiteral("A fatal error has occurred in this application.  Error: 51 "
                                    "occurred.\nInternal error: ") +
                         QString::fromLocal8Bit(e.what()),
                     MsgBox::Buttons::OKCancel);
        Forms::endNow(1);
    }
}

} // namespace

frmError::frmError(ProgramControl &program, QWidget *parent) : QDialog(parent), m_program(program)
{
    setObjectName(QStringLiteral("frmError"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("Error Details"));
    // A sizable tool window with no close box and no task bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    DialogPlace::useDesignFont(this);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(twipsRect(120, 120, 480, 480));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(840, 120, 3855, 675));
    Label1->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QStringLiteral("An error has occured in this application.  Details regarding "
                                   "this error have been saved to disk and are also presented "
                                   "below:"));

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twipsRect(840, 840, 3915, 735));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(QStringLiteral("If you choose to continue execution, the application may not "
                                   "run correctly.  Click the \"End Program\" button now to close "
                                   "this application"));

    // All three buttons share left edge 5040 and size 1275 by 345 twips, and they stack 480 twips
    // apart at tops 120, 600 and 1080.
    const auto button = [this](const char *name, const QString &caption, int top) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twipsRect(5040, top, 1275, 345));
        return b;
    };
    cmdContinue = button("cmdContinue", QStringLiteral("&Continue"), 120);
    cmdEndProgram = button("cmdEndProgram", QStringLiteral("&End Program"), 600);
    cmdPrint = button("cmdPrint", QStringLiteral("&Print Error"), 1080);
    cmdContinue->setDefault(true);

    lstError = new QListWidget(this);
    lstError->setObjectName(QStringLiteral("lstError"));
    lstError->setGeometry(twipsRect(120, 1560, 6195, 2595));
    lstError->setSortingEnabled(false);
    // A long description (a path, the account that may write the list) wraps
    // within the list rather than running off its right edge.
    lstError->setWordWrap(true);
    lstError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstError->setResizeMode(QListView::Adjust);

    connect(cmdContinue, &QPushButton::clicked, this, &frmError::cmdContinue_Click);
    connect(cmdEndProgram, &QPushButton::clicked, this, &frmError::cmdEndProgram_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmError::cmdPrint_Click);

    DialogPlace::sizeCentred(this, 6465, 4305);
    cmdContinue->setFocus();
}

// The callback keeps a reference to program, so program must outlive every report made after this
// call.
void frmError::installAsPresenter(ProgramControl &program)
{
    ErrorReport::setPresenter(
        [&program](const QStringList &lines) { presentOrEnd(program, lines); });
}

void frmError::addLines(const QStringList &lines)
{
    lstError->addItems(lines);
}

// Unloading closes the dialog, which returns exec in present so that present can clear g_open.
void frmError::cmdContinue_Click()
{
    Forms::unload(this);
}

// EndProgram first has the main window ask. Once confirmed, it unloads every loaded window but the
// main one, this dialog included; if cancelled, the report stays up.
void frmError::cmdEndProgram_Click()
{
    m_program.EndProgram();
}

void frmError::cmdPrint_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList lines;
    // Each row is selected as it is read, and a row that fails to read is skipped rather than
    // stopping the copy.
    for (int i = 0; i < lstError->count(); ++i) {
        ErrorReport::ignoringFailure([&] {
            lstError->setCurrentRow(i);
            lines.append(lstError->item(i)->text());
        });
    }
    // An empty list starts no print job, so no blank page comes out.
    if (!lines.isEmpty())
        ErrorReport::ignoringFailure([&] { TextPrinter::printLines(lines); });
    QApplication::restoreOverrideCursor();
}

void frmError::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The width is taken in twips from the frame. At 6465 twips the list becomes 5895 wide, and a
    // 1275-twip button moves to left 4870, keeping 320 from the right edge; heights and tops stay.
    const int width = pixelsToTwips(frameGeometry().width());
    ErrorReport::ignoringFailure(
        [&] { lstError->resize(twipsToPixels(width - 570), lstError->height()); });
    for (QPushButton *b : {cmdContinue, cmdEndProgram, cmdPrint}) {
        ErrorReport::ignoringFailure(
            [&] { b->move(twipsToPixels(width - pixelsToTwips(b->width()) - 320), b->y()); });
    }
}

void frmError::closeEvent(QCloseEvent *event)
{
    // done is called directly because reject does nothing here, so a window-manager close still
    // ends exec as Rejected.
    event->accept();
    QDialog::done(QDialog::Rejected);
}

// Escape does not dismiss the report: Continue or End Program decide.
void frmError::reject() {}
