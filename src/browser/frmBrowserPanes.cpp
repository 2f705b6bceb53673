// The two browser panes: the favourites page of the menu pane, the filter that
// keeps the content pane on the approved sites, and the dialogs the panes ask for.
#include "browser/frmBrowser.h"

#include "browser/PaneDialogs.h"
#include "browser/RefusalNote.h"
#include "browser/TimeKeeper.h"
#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "core/basBrowser.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"
#include "rules/AddressRules.h"
#include "rules/MenuPage.h"

#include <QComboBox>
#include <QTimer>

#include <memory>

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

    // A page's file input (FileChoiceRequested) and its own window.print()
    // (PrintRequested) go unanswered: the child gets no file browser, and prints
    // from the toolbar only.
    for (WebBrowser *pane : {brwMenu, brwWebBrowser}) {
        connect(pane, &WebBrowser::ScriptDialogRequested, this,
                [this, pane](WebBrowser::ScriptDialog &dialog) { showScriptDialog(pane, dialog); });
        connect(pane, &WebBrowser::PrintDialogRequested, this,
                [this, pane](QPrinter &printer, bool &accepted) {
                    showPrintDialog(pane, printer, accepted);
                });
        connect(pane, &WebBrowser::OpenRequested, this,
                [this, pane](QString &address) { askForAddress(pane, address); });
    }

    connect(cboURL, &QComboBox::activated, this, &frmBrowser::cboURL_Click);
}

void frmBrowser::brwMenu_DocumentComplete()
{
    if (!m_state.rebuildMenu)
        return;
    ErrorReport::guarded("frmBrowser.brwMenu_DocumentComplete", [this] {
        brwMenu->setBodyInnerHTML(QString());
        ConfigFile::Handle file(m_state.configPath, ConfigFile::Access::Read);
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
            const QString picture = MenuPage::picturePath(record.imageFile(), folder);
            brwMenu->insertAdjacentHTML(beforeEnd,
                                        MenuPage::siteEntry(address, picture, description));
        }
        for (const QString &piece : MenuPage::closingPieces())
            brwMenu->insertAdjacentHTML(beforeEnd, piece);
        file.close();
        m_state.rebuildMenu = false;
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
        // When the child's time is up only the end page opens, without a message.
        if (m_timeKeeper && m_timeKeeper->timeIsUp() && !m_state.supervisorMode) {
            cancel = !isTimeUpPage(address);
            return;
        }
        if (m_state.supervisorMode || m_state.settings.flags.subdomainRestriction != 1)
            return;
        m_approvedSites.update(m_state.addresses, m_state.settings.flags.wholeSiteNames == 1
                                                      ? SiteMatch::WholeSiteName
                                                      : SiteMatch::Contains);
        if (m_approvedSites.approvesReported(address))
            return;
        QString normalized = address;
        NormalizeAddress(normalized);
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
    auto box =
        std::make_shared<PageBoxLimit::Box>(m_refusalBoxes.open(brwWebBrowser->documentsShown()));
    if (!*box)
        return;
    QTimer::singleShot(0, this, [this, address, box] {
        const PageBoxLimit::Box open = std::move(*box);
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

void frmBrowser::showScriptDialog(WebBrowser *pane, WebBrowser::ScriptDialog &dialog)
{
    ErrorReport::guarded("frmBrowser.showScriptDialog", [&] {
        switch (dialog.kind) {
        case WebBrowser::ScriptDialog::Kind::Alert:
            MsgBox::show(dialog.message, MsgBox::Buttons::OKOnly, MsgBox::Icon::Information,
                         dialog.title, pane);
            dialog.accepted = true;
            break;
        case WebBrowser::ScriptDialog::Kind::Confirm:
            dialog.accepted =
                MsgBox::show(dialog.message, MsgBox::Buttons::OKCancel, MsgBox::Icon::Question,
                             dialog.title, pane) == MsgBox::Result::OK;
            break;
        case WebBrowser::ScriptDialog::Kind::Prompt:
            dialog.accepted = PaneDialogs::prompt(dialog.title, dialog.message, dialog.value, pane);
            break;
        }
    });
}

void frmBrowser::showPrintDialog(WebBrowser *pane, QPrinter &printer, bool &accepted)
{
    ErrorReport::guarded("frmBrowser.showPrintDialog",
                         [&] { accepted = PaneDialogs::print(printer, pane); });
}

void frmBrowser::askForAddress(WebBrowser *pane, QString &address)
{
    ErrorReport::guarded("frmBrowser.askForAddress", [&] {
        if (!PaneDialogs::openAddress(address, pane))
            address.clear();
    });
}
