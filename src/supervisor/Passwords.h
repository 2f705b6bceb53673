#pragma once

#include "core/ConfigRecord.h"

#include <QString>

// The supervisor password's rules: how a typed password is checked against the
// stored one, what a new one must be, and how it is stored in record 1.
namespace Passwords {

// The longest password the record holds, and so the most a password box takes.
constexpr int MaxLength = ConfigRecord::PasswordWidth;
constexpr int MinLength = 3;

// The check of the password dialogs: both sides without their surrounding
// blanks, then exact and case-sensitive.
bool matches(const QString &stored, const QString &typed);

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

// Stores the password (trimmed and scrambled) in record 1 of gstrConfigPath
// and nothing else of the file, then sets gstrPassword to it as typed. Throws
// AppError before anything changes when the file cannot be written.
void storeNew(const QString &password);

} // namespace Passwords
