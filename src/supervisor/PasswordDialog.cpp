#include "supervisor/PasswordDialog.h"

#include "core/basBrowser.h"
#include "platform/MessageBox.h"
#include "supervisor/DialogPlace.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/Passwords.h"

#include <QCloseEvent>
#include <QKeyEvent>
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

void PasswordDialog::setCloseButton(QPushButton *button)
{
    m_closeButton = button;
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
    // The window system's close (spontaneous) is the user's Cancel.
    if (event->spontaneous() && m_closeButton && isVisible())
        m_closeButton->click();
    if (isVisible())
        QDialog::done(QDialog::Rejected);
}

void PasswordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Key events go to the control with the focus first; the filter sees them
    // there, whichever control it is.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
    installEventFilter(this);
}

bool PasswordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Enter, Esc and Space press buttons; their repeats must not.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
        event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat()) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Space:
            case Qt::Key_Select:
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
