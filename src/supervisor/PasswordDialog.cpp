/*
 * Base for the modal password dialogs. It registers each with Forms and routes Esc and the window
 * manager's close to chosen buttons. From the first show on, it drops auto-repeated Enter, Esc,
 * Space and Select on every child.
 */
#include "supervisor/PasswordDialog.h"

#include "platform/DialogPlace.h"
#include "platform/Forms.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

PasswordDialog::PasswordDialog(const char *name, const QString &caption, QWidget *parent,
                               Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QString::fromLatin1(name));
    Forms::add(this);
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

void PasswordDialog::focusAfterMessage(QWidget *control)
{
    activateWindow();
    control->setFocus();
}

void PasswordDialog::reject()
{
    // With no cancel button set, Esc leaves the dialog open.
    if (m_cancelButton)
        m_cancelButton->click();
}

void PasswordDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The window system's close (spontaneous) is the user's Cancel.
    if (event->spontaneous() && m_closeButton && isVisible())
        m_closeButton->click();
    // Still visible means the button did not end it, or the close came from the program; either
    // way it ends rejected.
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
                // Returning true consumes the repeat before the child or the dialog sees it.
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
