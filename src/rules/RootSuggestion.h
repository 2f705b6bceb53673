#pragma once

#include <QString>
#include <QStringList>

// What a supervisor's approval of a refused address adds to the list: a site
// root, written as an entry that the filter cuts back to exactly that root.
namespace RootSuggestion {

struct Suggestion
{
    // The narrowest root that approves the address: its host (and port) and
    // its first folder, so that approving one page does not open a whole site
    // by accident. Empty when the address has no web site to approve.
    QString root;
    // The whole host ("host/"), offered as a choice only when the list already
    // holds this host under another folder; empty otherwise.
    QString hostRoot;
    // The host, without a leading "www.", as the new entry's description.
    QString description;
};

// The address as the browser hands it on (encoded: "%C3%BC", "xn--"); the
// listed entries as the list holds them. The texts are in the readable form a
// supervisor types where the list can store that form, else in the encoded
// form; either way the filter approves the address with the root listed.
Suggestion suggest(const QString &address, const QStringList &listedEntries);

// Why Add to list may not add the root, for the supervisor; empty when it may.
// Refused: a root without a host (it would be contained in every address), a
// host without a dot (a top-level domain or a one-word name, contained in the
// addresses of countless sites) unless it is "localhost", a literal address or
// a host the list already holds, and a root longer than the list's address
// field (cut to fit, it would approve more than it says).
QString whyNotAddable(const QString &root, const QStringList &listedEntries);

} // namespace RootSuggestion
