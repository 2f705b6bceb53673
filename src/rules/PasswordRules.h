#pragma once

#include "core/ConfigRecord.h"

#include <QString>

// The supervisor password's rules: how a typed password is checked against the
// stored one and what a new one must be. The program and the list writer
// check it alike.
namespace Passwords {

// The longest password the record holds, and so the most a password box takes.
constexpr int MaxLength = ConfigRecord::PasswordWidth;
constexpr int MinLength = 3;

// The check of the password dialogs: both sides without their surrounding
// blanks, then exact and case-sensitive.
bool matches(const QString &stored, const QString &typed);

// A list whose record 1 holds no password: anyone may still open Setup.
bool isUnset(const QString &stored);

// Typed characters arrive lower-cased; what has no lower-case form (digits,
// punctuation, control characters) passes unchanged.
QString lowerCaseTyped(const QString &typed);

enum class NewPasswordCheck
{
    Accepted,
    Mismatch, // the two boxes differ, blanks included
    TooShort  // fewer than MinLength characters once trimmed
};
// The match test comes first, so two different short texts are a mismatch.
NewPasswordCheck checkNew(const QString &password, const QString &confirmation);

} // namespace Passwords
