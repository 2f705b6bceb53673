// The status bar, the download gauge and the window caption.
#include "browser/frmBrowser.h"

#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "platform/WebBrowser.h"
#include "rules/StatusRules.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

void frmBrowser::StatusTextChange(const QString &text)
{
    lblStatusPanel2->setText(text);
}

// Every drawing of the gauge composes the whole window again, both panes
// included, at the cost of a frame of the page itself; and a page sends the
// gauge about five changes (shown, a few steps, hidden). So the gauge takes
// each change at once, while what the child sees follows at most ten times a
// second, and not at all for a page that came and went in between.
void frmBrowser::changeGauge(const std::function<void()> &change)
{
    gauProgress->setUpdatesEnabled(false);
    change();
    if (!m_gaugeDrawing->isActive())
        m_gaugeDrawing->start();
}

void frmBrowser::drawGauge()
{
    const bool visible = gauProgress->isVisible();
    if (!visible && !m_gaugeDrawnVisible)
        return;
    m_gaugeDrawnVisible = visible;
    gauProgress->setUpdatesEnabled(true);
    picStatusBar->update(gauProgress->geometry());
}

void frmBrowser::brwWebBrowser_DownloadBegin()
{
    ErrorReport::guarded("frmBrowser.brwWebBrowser_DownloadBegin", [this] {
        changeGauge([this] {
            const QRect panel = lblStatusPanel1->geometry();
            gauProgress->setGeometry(panel.x() + twipsToPixels(20), gauProgress->y(),
                                     panel.width() - twipsToPixels(40), gauProgress->height());
            gauProgress->setMaximum(100);
            gauProgress->setValue(1);
            gauProgress->show();
        });
    });
}

void frmBrowser::brwWebBrowser_ProgressChange(qint32 progress, qint32 progressMax)
{
    ErrorReport::guarded("frmBrowser.brwWebBrowser_ProgressChange", [&] {
        if (const auto value = StatusRules::gaugeValue(progress, progressMax))
            changeGauge([&] { gauProgress->setValue(*value); });
    });
}

void frmBrowser::brwWebBrowser_DownloadComplete()
{
    ErrorReport::guarded("frmBrowser.brwWebBrowser_DownloadComplete", [this] {
        setWindowTitle(StatusRules::pageCaption(brwWebBrowser->LocationName()));
        changeGauge([this] { gauProgress->hide(); });
    });
}

void frmBrowser::brwWebBrowser_NavigateComplete2()
{
    ErrorReport::guarded("frmBrowser.brwWebBrowser_NavigateComplete2", [this] {
        setWindowTitle(StatusRules::pageCaption(brwWebBrowser->LocationName()));
    });
}

void frmBrowser::timTimer_Timer()
{
    ErrorReport::guarded("frmBrowser.timTimer_Timer", [this] {
        if (brwWebBrowser->Busy()) {
            setWindowTitle(StatusRules::exploringCaption());
        } else {
            timTimer->stop();
            setWindowTitle(StatusRules::pageCaption(brwWebBrowser->LocationName()));
        }
    });
}
