#include "supervisor/PasswordDialog.h"

#include "core/basBrowser.h"
#include "platform/MessageBox.h"
#include "supervisor/DialogPlace.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/Passwords.h"

#include <QCloseEvent>
#include <QPushButton>

using namespace basBrowser;

PasswordDialog::PasswordDialog(const char *name, const QString &caption, QWidget *parent,
                               Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
    DialogPlace::useDesignFont(this);
}

void PasswordDialog::setCancelButton(QPushButton *button)
{
    m_cancelButton = button;
}

bool PasswordDialog::CheckTypedPassword(PasswordBox *box, const QString &invalidMessage)
{
    // A file that cannot be read accepts no password, not even an empty box.
    if (const std::optional<QString> stored = ReadCurrentPassword()) {
        gstrPassword = *stored;
        if (Passwords::matches(gstrPassword, box->text())) {
            gblnPasswordOK = true;
            return true;
        }
        MsgBox::show(invalidMessage, MsgBox::Buttons::OKOnly, MsgBox::Icon::None,
                     QStringLiteral("Password"), this);
    }
    focusAfterMessage(box);
    box->selectForRetyping();
    return false;
}

void PasswordDialog::focusAfterMessage(QWidget *control)
{
    activateWindow();
    control->setFocus();
}

void PasswordDialog::reject()
{
    if (m_cancelButton)
        m_cancelButton->click();
}

void PasswordDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
    QDialog::done(QDialog::Rejected);
}
