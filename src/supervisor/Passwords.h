#pragma once

#include "rules/PasswordRules.h"

class SupervisorKey;
struct ProgramState;

namespace Passwords {

// Stores the password (trimmed and scrambled) in record 1 of the state's list
// and nothing else of the file, through the list writer with the key where
// this account may not write the list; then makes it, as typed, the state's
// password and the key. Throws AppError before anything changes when the file
// cannot be written.
void storeNew(ProgramState &state, const QString &password, SupervisorKey &key);

} // namespace Passwords
