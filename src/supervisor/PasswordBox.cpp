/*
 * A QLineEdit in password mode that limits its length to Passwords::MaxLength and lower-cases
 * typed keys by replacing the key event.
 */
#include "supervisor/PasswordBox.h"

#include "rules/PasswordRules.h"

#include <QKeyEvent>

namespace {

const QString kStarStyle = QStringLiteral("lineedit-password-character: 42;");

} // namespace

PasswordBox::PasswordBox(QWidget *parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setMaxLength(Passwords::MaxLength);
    setStyleSheet(kStarStyle);
}

void PasswordBox::setBackColor(const QColor &colour)
{
    // The star style is repeated because a style sheet set here replaces the whole previous one.
    setStyleSheet(kStarStyle + QStringLiteral(" background-color: %1;").arg(colour.name()));
}

void PasswordBox::selectForRetyping()
{
    home(false);
    // home(false) moves the cursor without selecting; end(true) then selects to the end.
    end(true);
}

void PasswordBox::keyPressEvent(QKeyEvent *event)
{
    const QString lowered = Passwords::lowerCaseTyped(event->text());
    if (lowered == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), lowered,
                    event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&typed);
    // The original event reports whatever the line edit did with the lowered copy.
    event->setAccepted(typed.isAccepted());
}
