#include "supervisor/Passwords.h"

#include "core/ConfigFile.h"
#include "core/TextCodec.h"
#include "core/basBrowser.h"

namespace Passwords {

bool matches(const QString &stored, const QString &typed)
{
    return TextCodec::trimSpaces(stored) == TextCodec::trimSpaces(typed);
}

QString lowerCaseTyped(const QString &typed)
{
    QString lowered = typed;
    for (QChar &c : lowered)
        c = c.toLower();
    return lowered;
}

NewPasswordCheck checkNew(const QString &password, const QString &confirmation)
{
    if (confirmation != password)
        return NewPasswordCheck::Mismatch;
    if (TextCodec::trimSpaces(password).size() < MinLength)
        return NewPasswordCheck::TooShort;
    return NewPasswordCheck::Accepted;
}

void storeNew(const QString &password)
{
    ConfigFile::Handle file(basBrowser::gstrConfigPath, ConfigFile::Access::Update);
    {
        // Read and written back under one lock: settings another program
        // writes meanwhile are not lost.
        const ConfigFile::RangeLock lock(file, 1, 1, ConfigFile::LockMode::Exclusive);
        ConfigRecord record1 = file.read(1);
        record1.setPassword(password);
        file.write(1, record1);
    }
    file.close();
    basBrowser::gstrPassword = password;
}

} // namespace Passwords
