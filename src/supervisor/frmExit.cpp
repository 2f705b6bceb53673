#include "supervisor/frmExit.h"

#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "supervisor/DialogPlace.h"
#include "supervisor/PasswordBox.h"

#include <QLabel>
#include <QPushButton>

using namespace basBrowser;

// A window of its own with a task bar entry, unlike the other password dialogs.
frmExit::frmExit(QWidget *parent)
    : PasswordDialog("frmExit", QStringLiteral("Exit Wendora Explorer"), parent,
                     Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    lblLabels[1] = DialogPlace::label(this, "lblLabels(1)", QStringLiteral("Supervisor Password"),
                                      twipsRect(120, 120, 2535, 255));
    txtPassword = new PasswordBox(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(twipsRect(120, 420, 2535, 315));
    txtPassword->setBackColor(QColor(0xE0, 0xE0, 0xE0));

    cmdExit =
        DialogPlace::button(this, "cmdExit", QStringLiteral("OK"), twipsRect(2880, 120, 1215, 375));
    cmdCancel = DialogPlace::button(this, "cmdCancel", QStringLiteral("Cancel"),
                                    twipsRect(2880, 585, 1215, 375));
    cmdExit->setDefault(true);
    setCancelButton(cmdCancel);
    setCloseButton(cmdCancel);
    connect(cmdExit, &QPushButton::clicked, this, &frmExit::cmdExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExit::cmdCancel_Click);

    setTabOrder(txtPassword, cmdExit);
    setTabOrder(cmdExit, cmdCancel);
    txtPassword->setFocus();

    DialogPlace::sizeCentred(this, 4215, 1080);
    Form_Load();
}

void frmExit::Form_Load()
{
    ErrorReport::guarded("frmExit.Form_Load", [this] {
        txtPassword->clear();
        gblnPasswordOK = false;
        mstrButtonClicked.clear();
    });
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

bool frmExit::CheckPassword()
{
    return CheckTypedPassword(txtPassword, QStringLiteral("Sorry, invalid Password"));
}

void frmExit::cmdExit_Click()
{
    if (!CheckPassword())
        return;
    mstrButtonClicked = QStringLiteral("Exit");
    done(QDialog::Accepted);
}

void frmExit::cmdCancel_Click()
{
    gblnPasswordOK = false;
    mstrButtonClicked = QStringLiteral("Cancel");
    txtPassword->clear();
    done(QDialog::Rejected);
}
