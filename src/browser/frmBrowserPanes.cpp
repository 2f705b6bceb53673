// The two browser panes: the favourites page of the menu pane and the filter
// that keeps the content pane on the approved sites.
#include "browser/frmBrowser.h"

#include "browser/AddressRules.h"
#include "browser/MenuPage.h"
#include "browser/RefusalNote.h"
#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

using namespace basBrowser;

void frmBrowser::connectPanes()
{
    connect(brwMenu, &WebBrowser::DocumentComplete, this, [this] { brwMenu_DocumentComplete(); });
    connect(brwMenu, &WebBrowser::BeforeNavigate2, this,
            [this](const QString &address, bool, bool &cancel) {
                brwMenu_BeforeNavigate2(address, cancel);
            });
    connect(brwMenu, &WebBrowser::NewWindow2, this, &frmBrowser::brwMenu_NewWindow2);
    connect(brwMenu, &WebBrowser::StatusTextChange, this, &frmBrowser::StatusTextChange);

    connect(brwWebBrowser, &WebBrowser::BeforeNavigate2, this,
            [this](const QString &address, bool isMainFrame, bool &cancel) {
                brwWebBrowser_BeforeNavigate2(address, isMainFrame, cancel);
            });
    connect(brwWebBrowser, &WebBrowser::NewWindow2, this,
            [this](const QString &, bool &cancel) { brwWebBrowser_NewWindow2(cancel); });
    connect(brwWebBrowser, &WebBrowser::DownloadBegin, this,
            &frmBrowser::brwWebBrowser_DownloadBegin);
    connect(brwWebBrowser, &WebBrowser::ProgressChange, this,
            &frmBrowser::brwWebBrowser_ProgressChange);
    connect(brwWebBrowser, &WebBrowser::DownloadComplete, this,
            &frmBrowser::brwWebBrowser_DownloadComplete);
    connect(brwWebBrowser, &WebBrowser::NavigateComplete2, this,
            [this] { brwWebBrowser_NavigateComplete2(); });
    connect(brwWebBrowser, &WebBrowser::StatusTextChange, this, &frmBrowser::StatusTextChange);

    connect(cboURL, &QComboBox::activated, this, &frmBrowser::cboURL_Click);
}

void frmBrowser::brwMenu_DocumentComplete()
{
    if (!gblnRebuildMenu)
        return;
    ErrorReport::guarded("frmBrowser.brwMenu_DocumentComplete", [this] {
        brwMenu->setBodyInnerHTML(QString());
        ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::Read);
        cboURL->clear();
        const QString beforeEnd = QStringLiteral("BeforeEnd");
        for (const QString &piece : MenuPage::openingPieces())
            brwMenu->insertAdjacentHTML(beforeEnd, piece);
        const QString folder = ProgramFolder();
        const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
        for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
            const ConfigRecord &record = records[n - 1];
            const QString description = record.description();
            if (description.isEmpty())
                continue;
            const QString address = record.siteAddress();
            cboURL->addItem(description, n);
            const QString picture = MenuPage::picturePath(record.imageFile(), folder);
            brwMenu->insertAdjacentHTML(beforeEnd,
                                        MenuPage::siteEntry(address, picture, description));
        }
        for (const QString &piece : MenuPage::closingPieces())
            brwMenu->insertAdjacentHTML(beforeEnd, piece);
        file.close();
        gblnRebuildMenu = false;
    });
}

void frmBrowser::brwMenu_BeforeNavigate2(const QString &address, bool &cancel)
{
    ErrorReport::guarded("frmBrowser.brwMenu_BeforeNavigate2", [&] {
        if (address == u"about:blank")
            return;
        QString target = address;
        NormalizeAddress(target);
        cancel = true;
        // The content pane starts its own navigation once this one has been refused.
        QTimer::singleShot(0, brwWebBrowser, [this, target] {
            ErrorReport::guarded("frmBrowser.brwMenu_BeforeNavigate2",
                                 [&] { brwWebBrowser->Navigate2(target); });
        });
    });
}

// A favourite opened "in a new window" (middle or modified click) opens in the
// content pane like any other click; the menu pane never opens a window.
void frmBrowser::brwMenu_NewWindow2(const QString &address, bool &cancel)
{
    cancel = true;
    if (address.isEmpty() || address == u"about:blank")
        return;
    bool ignored = false;
    brwMenu_BeforeNavigate2(address, ignored);
}

void frmBrowser::brwWebBrowser_BeforeNavigate2(const QString &address, bool isMainFrame,
                                               bool &cancel)
{
    ErrorReport::guarded("frmBrowser.brwWebBrowser_BeforeNavigate2", [&] {
        if (gblnSupervisorMode || gbytSubdomainRestriction != 1)
            return;
        QString normalized = address;
        NormalizeAddress(normalized);
        m_approvedSites.update(garrSiteAddress);
        if (m_approvedSites.approves(normalized))
            return;
        cancel = true;
        // The supervisor's record holds what the child asked for, not a frame's content.
        if (isMainFrame)
            noteRefusal(*brwWebBrowser, normalized);
        showRefusedAddress(normalized.toUpper());
    });
}

void frmBrowser::showRefusedAddress(const QString &address)
{
    // Shown once the refused navigation has been stopped. While one box is pending
    // or open, further refusals show none; and a page that keeps having addresses
    // refused gets two boxes close together, then none until the content pane
    // leaves it, so that the child can always reach the toolbar.
    if (!m_refusalBoxes.tryOpen(brwWebBrowser->documentsShown()))
        return;
    QTimer::singleShot(0, this, [this, address] {
        const QPointer<frmBrowser> alive(this);
        const auto closed = qScopeGuard([this, alive] {
            if (alive)
                m_refusalBoxes.close();
        });
        ErrorReport::guarded("frmBrowser.brwWebBrowser_BeforeNavigate2", [&] {
            MsgBox::show(
                QStringLiteral("Sorry, that site is not in your configured list of sites:") +
                    u'\r' + address,
                MsgBox::Buttons::OKOnly, MsgBox::Icon::Information, ProgramInfo::title(), this);
        });
    });
}

void frmBrowser::brwWebBrowser_NewWindow2(bool &cancel)
{
    ErrorReport::guarded("frmBrowser.brwWebBrowser_NewWindow2", [&] { cancel = true; });
}
