#include "supervisor/Passwords.h"

#include "core/SupervisorKey.h"
#include "core/basBrowser.h"
#include "platform/ListWrites.h"

namespace Passwords {

void storeNew(const QString &password, SupervisorKey &key)
{
    ListWrites::apply(basBrowser::gstrConfigPath, key, ListChange::SetPassword{password});
    basBrowser::gstrPassword = password;
    key.replace(password);
}

} // namespace Passwords
