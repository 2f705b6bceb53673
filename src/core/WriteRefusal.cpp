#include "core/WriteRefusal.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <unistd.h>

namespace {

QString currentAccount()
{
    if (const passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(::geteuid());
}

} // namespace

namespace WriteRefusal {

QString describe(const QString &path, const QString &account, const QString &owner)
{
    const QString refusal =
        owner == account
            ? QStringLiteral("The list of sites %1 may not be changed: its permissions keep "
                             "even its owner, this account (%2), from writing it.")
                  .arg(path, account)
            : QStringLiteral("This account (%2) may not change the list of sites %1: only "
                             "the account %3, its owner, may.")
                  .arg(path, account, owner);
    return refusal + QStringLiteral(" The list was not changed. How to give it to the supervisor's "
                                    "account: see \"Setting it up for a child\" in the README.");
}

std::optional<QString> forFile(const QString &path)
{
    if (::access(QFile::encodeName(path).constData(), W_OK) == 0 ||
        (errno != EACCES && errno != EPERM))
        return std::nullopt;
    const QString owner = QFileInfo(path).owner();
    return describe(path, currentAccount(), owner.isEmpty() ? QStringLiteral("?") : owner);
}

} // namespace WriteRefusal
