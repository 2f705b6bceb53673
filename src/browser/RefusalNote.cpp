#include "browser/RefusalNote.h"

#include "core/ErrorReport.h"
#include "core/RefusedSites.h"
#include "platform/WebBrowser.h"

#include <QDateTime>
#include <QTimer>

#include <utility>

namespace {
// Refusals noted since the last write: a page that has many addresses refused
// at once costs one write of the record, not one each.
QList<RefusedSites::Refusal> g_pending;
} // namespace

void noteRefusal(WebBrowser &pane, const QString &address)
{
    if (g_pending.isEmpty()) {
        // Not tied to the pane: what was noted is written even if the pane goes first.
        QTimer::singleShot(0, [] {
            const QList<RefusedSites::Refusal> refusals = std::exchange(g_pending, {});
            ErrorReport::guarded("frmBrowser.noteRefusal",
                                 [&] { RefusedSites::record(RefusedSites::path(), refusals); });
        });
    }
    g_pending.append({address, pane.LocationURL(), QDateTime::currentDateTimeUtc()});
}
