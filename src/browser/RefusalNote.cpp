#include "browser/RefusalNote.h"

#include "core/ErrorReport.h"
#include "core/RefusedSites.h"
#include "platform/WebBrowser.h"
#include "rules/RootSuggestion.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// A page that has addresses refused in a flood must not have the record
// rewritten for each: the refusals noted meanwhile wait, and the record is
// written at most once in this time.
constexpr qint64 kWriteSpacingMs = 1000;

QList<RefusedSites::Refusal> g_pending;
bool g_writeDue = false;
QElapsedTimer g_sinceWrite;

} // namespace

void writeNotedRefusals()
{
    g_writeDue = false;
    if (g_pending.isEmpty()) // written already, as the program ended
        return;
    g_sinceWrite.start();
    const QList<RefusedSites::Refusal> refusals = std::exchange(g_pending, {});
    ErrorReport::guarded("frmBrowser.noteRefusal",
                         [&] { RefusedSites::record(RefusedSites::path(), refusals); });
}

void noteRefusal(WebBrowser &pane, const QString &address)
{
    g_pending.append({address, pane.LocationURL(), QDateTime::currentDateTimeUtc(),
                      RootSuggestion::suggest(address, {}).root});
    if (g_writeDue)
        return;
    g_writeDue = true;
    const qint64 wait =
        g_sinceWrite.isValid() ? std::max<qint64>(0, kWriteSpacingMs - g_sinceWrite.elapsed()) : 0;
    // Not tied to the pane: what was noted is written even if the pane goes first.
    QTimer::singleShot(int(wait), &writeNotedRefusals);
}
