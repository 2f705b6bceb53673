/*
 * Applies the supervisor password rules; blanks around a password are dropped by
 * TextCodec::trimSpaces before comparing or measuring it.
 */
#include "rules/PasswordRules.h"

#include "core/TextCodec.h"

namespace Passwords {

bool matches(const QString &stored, const QString &typed)
{
    return TextCodec::trimSpaces(stored) == TextCodec::trimSpaces(typed);
}

bool isUnset(const QString &stored)
{
    return TextCodec::trimSpaces(stored).isEmpty();
}

QString lowerCaseTyped(const QString &typed)
{
    QString lowered = typed;
    for (QChar &c : lowered)
        c = c.toLower();
    return lowered;
}

// The boxes are compared untrimmed, so a trailing blank typed in only one box is a mismatch, even
// though matches() would later ignore it.
NewPasswordCheck checkNew(const QString &password, const QString &confirmation)
{
    if (confirmation != password)
        return NewPasswordCheck::Mismatch;
    if (TextCodec::trimSpaces(password).size() < MinLength)
        return NewPasswordCheck::TooShort;
    return NewPasswordCheck::Accepted;
}

} // namespace Passwords
