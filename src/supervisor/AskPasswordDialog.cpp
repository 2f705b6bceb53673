/*
 * Asks for the supervisor password and ends the dialog with a button's choice only when that
 * password is accepted. A subclass's button calls chooseWithPassword, which runs
 * CheckTypedPassword: it fetches the stored password from the state, copies it into the settings
 * and compares it with the box. After acceptLastReadPassword, a fetch that throws hands the
 * decision to CheckLastReadPassword instead. loadEmpty and cancel clear the flag that passwordOK
 * reports.
 */
#include "supervisor/AskPasswordDialog.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "platform/DialogPlace.h"
#include "platform/MessageBox.h"
#include "rules/PasswordRules.h"
#include "supervisor/PasswordBox.h"

#include <QLabel>

namespace {

// Gives the text kept in mstrButtonClicked for each choice; None falls through to an empty string,
// the value before any button ends the dialog.
QString buttonName(AskPasswordDialog::Choice choice)
{
    switch (choice) {
    case AskPasswordDialog::Choice::Configure:
        return QStringLiteral("Configure");
    case AskPasswordDialog::Choice::SupervisorMode:
        return QStringLiteral("SupervisorMode");
    case AskPasswordDialog::Choice::MoreTime:
        return QStringLiteral("MoreTime");
    case AskPasswordDialog::Choice::Exit:
        return QStringLiteral("Exit");
    case AskPasswordDialog::Choice::Cancel:
        return QStringLiteral("Cancel");
    case AskPasswordDialog::Choice::None:
        break;
    }
    return QString();
}

} // namespace

AskPasswordDialog::AskPasswordDialog(ProgramState &state, const char *name, const QString &caption,
                                     QWidget *parent, Qt::WindowFlags flags,
                                     const QRect &labelPlace, const QRect &boxPlace,
                                     const QString &invalidMessage)
    : PasswordDialog(name, caption, parent, flags), m_state(state), m_invalidMessage(invalidMessage)
{
    lblLabels[1] =
        DialogPlace::label(this, "lblLabels(1)", QStringLiteral("Supervisor Password"), labelPlace);
    txtPassword = new PasswordBox(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setGeometry(boxPlace);
    txtPassword->setBackColor(QColor(0xE0, 0xE0, 0xE0));
}

void AskPasswordDialog::setChoice(Choice choice)
{
    m_choice = choice;
    // Both are set together so the enum and its name never disagree.
    mstrButtonClicked = buttonName(choice);
}

void AskPasswordDialog::loadEmpty(const char *tag)
{
    // Any failure inside is reported under the caller's tag instead of leaving the load.
    ErrorReport::guarded(tag, [this] {
        txtPassword->clear();
        m_passwordOK = false;
        setChoice(Choice::None);
    });
}

QString AskPasswordDialog::typedPassword() const
{
    return txtPassword->text();
}

bool AskPasswordDialog::CheckTypedPassword()
{
    std::optional<QString> stored;
    // Only a dialog that accepts the last-read password uses the throwing fetch; its failure is
    // logged quietly and CheckLastReadPassword decides.
    if (m_lastReadAccepted) {
        try {
            stored = m_state.currentPassword();
        } catch (const AppError &e) {
            ErrorReport::logOnly(e.number, e.description, e.source,
                                 QStringLiteral("basBrowser.fstrGetCurrentPassword"));
            return CheckLastReadPassword(e.description);
        }
    } else {
        // An unreadable file gives no value here, and the check below then fails without a message
        // of its own.
        stored = m_state.readCurrentPassword();
    }
    // A file that cannot be read accepts no password, not even an empty box.
    if (stored) {
        // The value fetched now replaces the settings' password even when the typed one is wrong.
        m_state.settings.password = *stored;
        if (Passwords::matches(*stored, txtPassword->text())) {
            m_passwordOK = true;
            return true;
        }
        MsgBox::show(m_invalidMessage, MsgBox::Buttons::OKOnly, MsgBox::Icon::None,
                     QStringLiteral("Password"), this);
    }
    // Every refusal leaves the dialog open with the box selected, so the next keystroke replaces
    // it.
    focusAfterMessage(txtPassword);
    txtPassword->selectForRetyping();
    return false;
}

bool AskPasswordDialog::CheckLastReadPassword(const QString &failure)
{
    const QString unreadable =
        QStringLiteral("The list of sites cannot be read now (%1).").arg(failure);
    // Nobody is kept in the program by a list that went away, and an empty box
    // never lets anyone out.
    const QString &lastRead = m_state.lastReadPassword;
    // An unset last-read password never matches, so an empty box cannot get through while the list
    // is unreadable.
    if (!Passwords::isUnset(lastRead) && Passwords::matches(lastRead, txtPassword->text())) {
        MsgBox::show(unreadable + u'\r' +
                         QStringLiteral("The password it held when it was last read was used."),
                     MsgBox::Buttons::OKOnly, MsgBox::Icon::Information, QStringLiteral("Password"),
                     this);
        m_passwordOK = true;
        return true;
    }
    const QString accepted =
        Passwords::isUnset(lastRead)
            ? QStringLiteral("It held no password when it was last read, so none can be accepted "
                             "until it can be read again.")
            : QStringLiteral("Only the password it held when it was last read is accepted.");
    // The refusal, the reason the list could not be read and which password would be accepted are
    // joined with carriage returns.
    MsgBox::show(m_invalidMessage + u'\r' + unreadable + u'\r' + accepted, MsgBox::Buttons::OKOnly,
                 MsgBox::Icon::None, QStringLiteral("Password"), this);
    focusAfterMessage(txtPassword);
    txtPassword->selectForRetyping();
    return false;
}

void AskPasswordDialog::chooseWithPassword(Choice choice)
{
    // A wrong password returns with the choice unchanged and the dialog still open.
    if (!CheckTypedPassword())
        return;
    setChoice(choice);
    done(QDialog::Accepted);
}

void AskPasswordDialog::cancel()
{
    // Flag and box are cleared before done, so a caller reading the dialog afterwards sees nothing
    // accepted and no password.
    m_passwordOK = false;
    setChoice(Choice::Cancel);
    txtPassword->clear();
    done(QDialog::Rejected);
}
