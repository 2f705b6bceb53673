#pragma once

#include <QString>

#include <optional>

// What the supervisor reads when this account may not write the list: the file,
// that this account may not change it, which account may, and where the README
// explains how to hand the list to another account.
namespace WriteRefusal {

// The description for the list at path, refused to account; owner is the
// account owning the file, the one that may change it.
QString describe(const QString &path, const QString &account, const QString &owner);

// The description when the file's permissions keep this program from writing
// path; nothing when it may, or when writing fails for another reason (a
// missing file, a share out of reach).
std::optional<QString> forFile(const QString &path);

} // namespace WriteRefusal
