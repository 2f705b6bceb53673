/*
 * Writes the new password to the list first, so a throw leaves the state's password and the key
 * untouched.
 */
#include "supervisor/Passwords.h"

#include "core/ProgramState.h"
#include "core/SupervisorKey.h"
#include "platform/ListWrites.h"

namespace Passwords {

void storeNew(ProgramState &state, const QString &password, SupervisorKey &key)
{
    ListWrites::apply(state.configPath, key, ListChange::SetPassword{password});
    state.settings.password = password;
    key.replace(password);
}

} // namespace Passwords
