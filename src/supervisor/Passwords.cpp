#include "supervisor/Passwords.h"

#include "core/basBrowser.h"
#include "supervisor/ConfigUpdate.h"

namespace Passwords {

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

bool matches(const QString &stored, const QString &typed)
{
    return trimBlanks(stored) == trimBlanks(typed);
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
    if (trimBlanks(password).size() < MinLength)
        return NewPasswordCheck::TooShort;
    return NewPasswordCheck::Accepted;
}

void storeNew(const QString &password)
{
    ConfigFile::Handle file = OpenConfigForUpdate(basBrowser::gstrConfigPath);
    ConfigRecord record1 = file.read(1);
    record1.setPassword(password);
    file.write(1, record1);
    file.close();
    basBrowser::gstrPassword = password;
}

} // namespace Passwords
