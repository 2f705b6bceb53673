/*
 * Builds the exit dialog on AskPasswordDialog: OK chooses Exit through the password check, Cancel
 * cancels, and the last-read password is accepted when the list cannot be read.
 */
#include "supervisor/frmExit.h"

#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "supervisor/PasswordBox.h"

#include <QPushButton>

// A window of its own with a task bar entry, unlike the other password dialogs.
frmExit::frmExit(ProgramState &state, QWidget *parent)
    : AskPasswordDialog(state, "frmExit", QStringLiteral("Exit Wendora Explorer"), parent,
                        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                        twipsRect(120, 120, 2535, 255), twipsRect(120, 420, 2535, 315),
                        QStringLiteral("Sorry, invalid Password"))
{
    cmdExit =
        DialogPlace::button(this, "cmdExit", QStringLiteral("OK"), twipsRect(2880, 120, 1215, 375));
    cmdCancel = DialogPlace::button(this, "cmdCancel", QStringLiteral("Cancel"),
                                    twipsRect(2880, 585, 1215, 375));
    // Set before any check runs, so every check in this dialog may fall back to the last-read
    // password.
    acceptLastReadPassword();
    cmdExit->setDefault(true);
    setCancelButton(cmdCancel);
    // Cancel is both Esc's button and the window manager's close.
    setCloseButton(cmdCancel);
    connect(cmdExit, &QPushButton::clicked, this, &frmExit::cmdExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExit::cmdCancel_Click);

    setTabOrder(txtPassword, cmdExit);
    setTabOrder(cmdExit, cmdCancel);
    txtPassword->setFocus();

    // Sizes are in twips, like the places passed to the base.
    DialogPlace::sizeCentred(this, 4215, 1080);
    // The load resets the choice, the accepted flag and the box before the first showing.
    Form_Load();
}

void frmExit::Form_Load()
{
    loadEmpty("frmExit.Form_Load");
}

void frmExit::Form_Activate()
{
    txtPassword->setFocus();
}

void frmExit::showEvent(QShowEvent *event)
{
    PasswordDialog::showEvent(event);
    // Whatever ended the last showing, no typed password is left for the next.
    txtPassword->clear();
    Form_Activate();
}

void frmExit::cmdExit_Click()
{
    chooseWithPassword(Choice::Exit);
}

void frmExit::cmdCancel_Click()
{
    cancel();
}
