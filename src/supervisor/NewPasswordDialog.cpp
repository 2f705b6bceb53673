/*
 * Builds a dialog for choosing a new password from a Design. It opens with both boxes holding the
 * current password. On OK it checks the pair before storing it through Passwords::storeNew, with
 * either the key it was given or one of its own. Each failure inside OK is reported under the
 * design's routine tag and leaves the dialog open.
 */
#include "supervisor/NewPasswordDialog.h"

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "help/HelpLauncher.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/Passwords.h"

#include <QLabel>
#include <QPushButton>

NewPasswordDialog::NewPasswordDialog(ProgramState &state, const char *name, const QString &caption,
                                     const Design &design, QWidget *parent, SupervisorKey *key)
    : PasswordDialog(name, caption, parent,
                     Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_state(state), m_key(key ? *key : m_firstKey), m_helpPage(design.helpPage),
      m_okRoutine(design.okRoutine), m_helpRoutine(design.helpRoutine)
{
    lblLabels[0] = DialogPlace::label(this, "lblLabels(0)", design.passwordLabel, design.labels[0]);
    txtPassword = new PasswordBox(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(design.boxes[0]);
    lblLabels[1] = DialogPlace::label(this, "lblLabels(1)", QStringLiteral("Confirm Password:"),
                                      design.labels[1]);
    txtConfirmPassword = new PasswordBox(this);
    txtConfirmPassword->setObjectName(QStringLiteral("txtConfirmPassword"));
    txtConfirmPassword->setGeometry(design.boxes[1]);

    cmdOK = DialogPlace::button(this, "cmdOK", QStringLiteral("OK"), design.buttons[0]);
    cmdCancel = DialogPlace::button(this, "cmdCancel", QStringLiteral("Cancel"), design.buttons[1]);
    cmdHelp = DialogPlace::button(this, "cmdHelp", QStringLiteral("Help"), design.buttons[2]);
    cmdOK->setDefault(true);
    // Only the close button is set, so Esc (reject with no cancel button) presses nothing here;
    // the window manager's close presses Cancel.
    setCloseButton(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &NewPasswordDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewPasswordDialog::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &NewPasswordDialog::cmdHelp_Click);

    setTabOrder(txtPassword, txtConfirmPassword);
    setTabOrder(txtConfirmPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);
    txtPassword->setFocus();

    // Runs after both boxes exist, since it fills them.
    Form_Load();
}

void NewPasswordDialog::Form_Load()
{
    // An unreadable password becomes an empty string, which also replaces the settings' password.
    m_state.settings.password = m_state.readCurrentPassword().value_or(QString());
    for (PasswordBox *box : {txtPassword, txtConfirmPassword}) {
        box->setText(m_state.settings.password);
        // Everything is selected so typing replaces the current password instead of adding to it.
        box->selectAll();
    }
}

void NewPasswordDialog::cmdOK_Click()
{
    ErrorReport::guarded(m_okRoutine, [this] {
        const QString password = txtPassword->text();
        switch (Passwords::checkNew(password, txtConfirmPassword->text())) {
        case Passwords::NewPasswordCheck::Mismatch:
            MsgBox::show(QStringLiteral("Passwords do not match, try again."),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Information);
            focusAfterMessage(txtPassword);
            return;
        case Passwords::NewPasswordCheck::TooShort:
            MsgBox::show(QStringLiteral("Password must be at least 3 characters long."),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Information);
            focusAfterMessage(txtPassword);
            return;
        case Passwords::NewPasswordCheck::Accepted:
            break;
        }
        // Reached only for Accepted; if the store throws, the guard reports it and the unload is
        // skipped, so the dialog stays open.
        Passwords::storeNew(m_state, password, m_key);
        Forms::unload(this);
    });
}

void NewPasswordDialog::cmdCancel_Click()
{
    Forms::unload(this);
}

void NewPasswordDialog::cmdHelp_Click()
{
    Help::ShowHelpPage(m_helpPage, m_helpRoutine);
}
