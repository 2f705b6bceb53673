#include "WebBrowser.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "platform/PageBoxLimit.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace {

const QString kSource = QStringLiteral("WebBrowser");
const QString kAboutBlank = QStringLiteral("about:blank");
const QString kBlankDocument = QStringLiteral("<html><head></head><body></body></html>");
// The engine's own question before a page that asked for it is left.
const char kLeavePageQuestion[] =
    "Are you sure you want to leave this page? Changes that you made may not be saved.";

WebBrowser::Printers &printersSeam()
{
    static WebBrowser::Printers printers;
    return printers;
}

// The text form of an address that the events and LocationURL give.
QString addressText(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

// A JavaScript string literal holding text exactly.
QString jsString(const QString &text)
{
    QString json =
        QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    json = json.mid(1, json.size() - 2);
    // JSON allows these raw; older script parsers end a line on them.
    json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return json;
}

int packAccelerator(int virtualKey, int modifierVirtualKey)
{
    return (virtualKey << 8) | modifierVirtualKey;
}

// The virtual-key code of a letter or digit key; 0 for any other key.
int virtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // the same codes
    return 0;
}

// The virtual-key code of the one modifier held; 0 for none or several.
int modifierVirtualKeyOf(Qt::KeyboardModifiers modifiers)
{
    switch (modifiers &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    case Qt::ShiftModifier:
        return 16;
    case Qt::ControlModifier:
        return WebBrowser::VK_CONTROL;
    case Qt::AltModifier:
        return 18;
    default:
        return 0;
    }
}

WebBrowser *paneOf(QWebEnginePage *page)
{
    QWebEngineView *view = page ? QWebEngineView::forPage(page) : nullptr;
    return view ? qobject_cast<WebBrowser *>(view->parentWidget()) : nullptr;
}

// The schemes the engine shows itself. It hands any other address (ftp:,
// mailto:, tel:, an application's own scheme) to the desktop's opener, which
// would start another program, unless the profile forbids it.
bool engineShowsScheme(const QString &scheme)
{
    static const QSet<QString> shown{
        QStringLiteral("http"),       QStringLiteral("https"),      QStringLiteral("file"),
        QStringLiteral("data"),       QStringLiteral("about"),      QStringLiteral("blob"),
        QStringLiteral("filesystem"), QStringLiteral("javascript"), QStringLiteral("view-source"),
        QStringLiteral("qrc"),        QStringLiteral("chrome"),     QStringLiteral("chrome-error"),
        QStringLiteral("devtools"),   QStringLiteral("ws"),         QStringLiteral("wss")};
    return shown.contains(scheme.toLower());
}

// Set once for the profile both panes use: downloads are never saved (each one
// is raised as a navigation of its pane, so the owner's filter sees the address,
// and then cancelled), and no address is ever handed to the desktop's opener.
void setUpProfile()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    profile->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest *download) {
                         const QString address = addressText(download->url());
                         download->cancel();
                         if (WebBrowser *pane = paneOf(download->page())) {
                             bool cancel = false;
                             Q_EMIT pane->BeforeNavigate2(address, true, cancel);
                         }
                     });
}

} // namespace

// The engine's page: every navigation request goes to the pane first, and it
// never creates windows itself (new windows go through newWindowRequested).
class WebBrowserPage : public QWebEnginePage
{
public:
    WebBrowserPage(WebBrowser::Private *pane, QObject *parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_pane(pane)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl &origin, const QString &message) override;
    bool javaScriptConfirm(const QUrl &origin, const QString &message) override;
    bool javaScriptPrompt(const QUrl &origin, const QString &message, const QString &value,
                          QString *result) override;
    // A page's file input gets the files the owner names, and never a file browser.
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override;

private:
    WebBrowser::Private *m_pane;
};

// Sees the key and drag events of the view and of its focus proxy, and notices
// when the view replaces its focus proxy (a new renderer for another site).
class WebBrowserEventFilter : public QObject
{
public:
    WebBrowserEventFilter(WebBrowser::Private *pane, QObject *parent)
        : QObject(parent), m_pane(pane)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WebBrowser::Private *m_pane;
};

class WebBrowser::Private
{
public:
    explicit Private(WebBrowser *owner) : q(owner) {}

    QUrl toUrl(const QString &address) const;
    bool navigationRequested(const QUrl &url, bool isMainFrame);
    void loadingChanged(const QWebEngineLoadingInfo &info);
    void watchFocusProxy();
    bool keyPressed(QKeyEvent *event);
    bool dragEvent(QEvent *event);
    void requestNewWindow(const QUrl &url, QWebEngineNewWindowRequest *request);
    void askForAddress();
    void runDocumentWrite(const QString &script);
    bool requestScriptDialog(WebBrowser::ScriptDialog &dialog);
    void scriptAlert(const QUrl &origin, const QString &message);
    bool scriptConfirm(const QUrl &origin, const QString &message);
    bool scriptPrompt(const QUrl &origin, const QString &message, QString &value);

    WebBrowser *q;
    QWebEngineView *view = nullptr;
    WebBrowserPage *page = nullptr;
    WebBrowserEventFilter *filter = nullptr;
    QPointer<QWidget> focusProxy;

    bool dropTarget = true;
    QSet<int> forbiddenAccelerators;

    QUrl blankBase;
    QUrl blankDataUrl;              // the data: address our blank document loads from
    bool blankRequested = false;    // our own blank document is on its way
    bool engineBlankRaised = false; // the engine's about:blank was raised here already
    bool blankAccepted = false;     // the last main-frame navigation let through was it
    bool showingBlank = false;      // the document on show is our blank document

    bool downloadBegun = false;
    int pendingWrites = 0;
    quint64 documentsShown = 0;
    PageBoxLimit scriptBoxes;
    std::unique_ptr<QPrinter> printer;
};

bool WebBrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    return m_pane->navigationRequested(url, isMainFrame);
}

void WebBrowserPage::javaScriptAlert(const QUrl &origin, const QString &message)
{
    m_pane->scriptAlert(origin, message);
}

bool WebBrowserPage::javaScriptConfirm(const QUrl &origin, const QString &message)
{
    return m_pane->scriptConfirm(origin, message);
}

bool WebBrowserPage::javaScriptPrompt(const QUrl &origin, const QString &message,
                                      const QString &value, QString *result)
{
    QString answer = value;
    if (!m_pane->scriptPrompt(origin, message, answer))
        return false;
    *result = answer;
    return true;
}

QStringList WebBrowserPage::chooseFiles(FileSelectionMode, const QStringList &, const QStringList &)
{
    QStringList files;
    Q_EMIT m_pane->q->FileChoiceRequested(files);
    if (files.isEmpty())
        QTimer::singleShot(0, m_pane->q, [pane = m_pane->q] { Q_EMIT pane->fileChoiceRefused(); });
    return files;
}

bool WebBrowserEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return m_pane->keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return m_pane->dragEvent(event);
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::Show:
        if (watched == m_pane->view)
            QTimer::singleShot(0, m_pane->q, [pane = m_pane] { pane->watchFocusProxy(); });
        return false;
    default:
        return false;
    }
}

QUrl WebBrowser::Private::toUrl(const QString &address) const
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        throw AppError(ErrorNumber::InvalidProcedureCall, QStringLiteral("No address was given."),
                       kSource);
    // An address with a scheme is taken as it is. Any other text is a plain
    // local path (a file:// address) or a host name; no search engine is guessed.
    static const QRegularExpression withScheme(
        QStringLiteral("^([a-z][a-z0-9+.-]*://|(about|blob|data|javascript|view-source):)"),
        QRegularExpression::CaseInsensitiveOption);
    const QUrl url = withScheme.match(text).hasMatch() ? QUrl(text, QUrl::TolerantMode)
                                                       : QUrl::fromUserInput(text);
    if (!url.isValid() || url.isEmpty()) {
        const QString shown = text.size() > 200 ? text.left(200) + QStringLiteral("...") : text;
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("The address is not valid: %1").arg(shown), kSource);
    }
    return url;
}

bool WebBrowser::Private::navigationRequested(const QUrl &url, bool isMainFrame)
{
    if (engineBlankRaised && isMainFrame && url == QUrl(kAboutBlank)) {
        engineBlankRaised = false;
        blankAccepted = false;
        return true;
    }
    // Our blank document arrives as the data: address that setHtml makes of it.
    const bool ours = isMainFrame && url.scheme() == QLatin1String("data") &&
                      (blankRequested || (!blankDataUrl.isEmpty() && url == blankDataUrl));
    if (ours && blankRequested) {
        blankRequested = false;
        blankDataUrl = url;
    }
    bool cancel = false;
    Q_EMIT q->BeforeNavigate2(ours ? kAboutBlank : addressText(url), isMainFrame, cancel);
    if (cancel)
        return false;
    if (isMainFrame)
        blankAccepted = ours;
    return true;
}

void WebBrowser::Private::loadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        engineBlankRaised = false;
        if (!downloadBegun) {
            downloadBegun = true;
            Q_EMIT q->DownloadBegin();
        }
        // The profile forbids handing such an address to the desktop, so the
        // engine drops it without asking; the owner is told of it all the same.
        // (In a frame the engine drops it without a word.)
        if (!engineShowsScheme(info.url().scheme())) {
            bool cancel = false;
            Q_EMIT q->BeforeNavigate2(addressText(info.url()), true, cancel);
        }
        return;
    }
    // A document is on show when the load succeeded, or when it failed with a
    // page of its own (the engine's error page, a server's error page). A
    // refused or stopped navigation leaves the previous document.
    const bool shown =
        info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
        (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
         (info.isErrorPage() || info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain));
    if (!downloadBegun) {
        downloadBegun = true;
        Q_EMIT q->DownloadBegin();
    }
    if (shown) {
        showingBlank = blankAccepted;
        ++documentsShown;
        Q_EMIT q->NavigateComplete2(q->LocationURL());
    }
    downloadBegun = false;
    Q_EMIT q->DownloadComplete();
    if (shown)
        Q_EMIT q->DocumentComplete(q->LocationURL());
}

void WebBrowser::Private::watchFocusProxy()
{
    QWidget *proxy = view->focusProxy();
    if (proxy == focusProxy)
        return;
    if (focusProxy)
        focusProxy->removeEventFilter(filter);
    focusProxy = proxy;
    if (proxy)
        proxy->installEventFilter(filter);
}

bool WebBrowser::Private::keyPressed(QKeyEvent *event)
{
    const int key = virtualKeyOf(event->key());
    const int modifier = modifierVirtualKeyOf(event->modifiers());
    if (key == 0 || modifier == 0)
        return false;
    if (forbiddenAccelerators.contains(packAccelerator(key, modifier)))
        return true;
    if (modifier != VK_CONTROL || (key != VK_N && key != VK_O))
        return false;
    if (!event->isAutoRepeat()) {
        // Out of the key handler: the owner may ask modally, or open a window.
        if (key == VK_O)
            QTimer::singleShot(0, q, [this] { askForAddress(); });
        else
            QTimer::singleShot(0, q, [this] { requestNewWindow(QUrl(q->LocationURL()), nullptr); });
    }
    return true;
}

bool WebBrowser::Private::dragEvent(QEvent *event)
{
    if (!dropTarget) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::DragLeave)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    if (!drop->mimeData() || !drop->mimeData()->hasUrls())
        return false; // text for a form field: the page's own business
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        const QUrl url = drop->mimeData()->urls().value(0);
        ErrorReport::guarded("WebBrowser.Drop", [&] { q->Navigate2(addressText(url)); });
    }
    return true;
}

void WebBrowser::Private::requestNewWindow(const QUrl &url, QWebEngineNewWindowRequest *request)
{
    bool cancel = false;
    Q_EMIT q->NewWindow2(url.isEmpty() ? QString() : addressText(url), cancel);
    if (cancel)
        return;
    WebBrowser *window = nullptr;
    Q_EMIT q->NewWindowPane(window);
    if (!window)
        return;
    if (request)
        request->openIn(window->page());
    else if (!url.isEmpty())
        ErrorReport::guarded("WebBrowser.NewWindow", [&] { window->Navigate2(addressText(url)); });
}

void WebBrowser::Private::askForAddress()
{
    QString address;
    Q_EMIT q->OpenRequested(address);
    if (address.trimmed().isEmpty())
        return;
    ErrorReport::guarded("WebBrowser.Open", [&] { q->Navigate2(address); });
}

// A script dialog of the page on show, under the page's limit (one at a time,
// two close together, then none until the pane shows another page). False when
// it may not be asked: the page then gets the answer of a dismissed box.
bool WebBrowser::Private::requestScriptDialog(WebBrowser::ScriptDialog &dialog)
{
    // The owner's box runs an event loop of its own, in which the pane may go.
    const PageBoxLimit::Box box = scriptBoxes.open(documentsShown);
    if (!box)
        return false;
    ErrorReport::guarded("WebBrowser.ScriptDialog",
                         [&] { Q_EMIT q->ScriptDialogRequested(dialog); });
    return dialog.accepted;
}

void WebBrowser::Private::scriptAlert(const QUrl &origin, const QString &message)
{
    WebBrowser::ScriptDialog dialog{WebBrowser::ScriptDialog::Kind::Alert,
                                    scriptDialogTitle(origin), message, QString(), false};
    requestScriptDialog(dialog);
}

bool WebBrowser::Private::scriptConfirm(const QUrl &origin, const QString &message)
{
    // The engine asks "leave this page?" for a page that wants to keep the child:
    // the child always may. (A page asking the same words itself gets OK too.)
    if (message == QCoreApplication::translate("QWebEnginePage", kLeavePageQuestion))
        return true;
    WebBrowser::ScriptDialog dialog{WebBrowser::ScriptDialog::Kind::Confirm,
                                    scriptDialogTitle(origin), message, QString(), false};
    return requestScriptDialog(dialog);
}

bool WebBrowser::Private::scriptPrompt(const QUrl &origin, const QString &message, QString &value)
{
    WebBrowser::ScriptDialog dialog{WebBrowser::ScriptDialog::Kind::Prompt,
                                    scriptDialogTitle(origin), message, value, false};
    if (!requestScriptDialog(dialog))
        return false;
    value = dialog.value;
    return true;
}

void WebBrowser::Private::runDocumentWrite(const QString &script)
{
    ++pendingWrites;
    QPointer<WebBrowser> alive(q);
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [alive, this](const QVariant &) {
                            if (!alive)
                                return;
                            if (--pendingWrites == 0)
                                Q_EMIT q->documentWritesFinished();
                        });
}

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent), d(new Private(this))
{
    setUpProfile();

    d->view = new QWebEngineView(this);
    d->page = new WebBrowserPage(d, d->view);
    d->view->setPage(d->page);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);

    QWebEngineSettings *settings = d->page->settings();
    // Plugins and the PDF viewer load content the navigation check never sees.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    // Drops are handled here, so that they navigate through BeforeNavigate2.
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);

    d->filter = new WebBrowserEventFilter(d, this);
    d->view->installEventFilter(d->filter);
    d->watchFocusProxy();

    connect(d->page, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo &info) { d->loadingChanged(info); });
    connect(d->page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        if (d->downloadBegun)
            Q_EMIT ProgressChange(progress, 100);
    });
    connect(d->page, &QWebEnginePage::linkHovered, this,
            [this](const QString &url) { Q_EMIT StatusTextChange(url); });
    connect(d->page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) {
                d->requestNewWindow(request.requestedUrl(), &request);
            });
    connect(d->page, &QWebEnginePage::printRequested, this, &WebBrowser::PrintRequested);
    connect(d->page, &QWebEnginePage::windowCloseRequested, this, [this] {
        if (isWindow())
            close();
    });
    connect(d->view, &QWebEngineView::printFinished, this, [this](bool) { d->printer.reset(); });
}

WebBrowser::~WebBrowser()
{
    // The page goes before the printer it may still use.
    delete d->view;
    delete d;
}

void WebBrowser::Navigate(const QString &address)
{
    Navigate2(address);
}

void WebBrowser::Navigate2(const QString &address)
{
    const QUrl url = d->toUrl(address);
    const bool blank = address.trimmed().compare(kAboutBlank, Qt::CaseInsensitive) == 0;
    if (blank && d->blankBase.isValid()) {
        d->blankRequested = true;
        d->page->setHtml(kBlankDocument, d->blankBase);
        return;
    }
    // The engine runs a script address in the page without asking, and shows
    // about:blank in a fresh page without asking either: ask here.
    if (blank || url.scheme() == QLatin1String("javascript")) {
        bool cancel = false;
        Q_EMIT BeforeNavigate2(blank ? kAboutBlank : address.trimmed(), true, cancel);
        if (cancel)
            return;
        d->engineBlankRaised = blank;
    }
    d->page->load(blank ? QUrl(kAboutBlank) : url);
}

void WebBrowser::setBlankDocumentBase(const QUrl &base)
{
    d->blankBase = base;
}

void WebBrowser::setUserStyleSheet(const QString &css)
{
    QWebEngineScript style;
    style.setName(QStringLiteral("user style sheet"));
    style.setInjectionPoint(QWebEngineScript::DocumentReady);
    style.setWorldId(QWebEngineScript::ApplicationWorld);
    style.setSourceCode(QStringLiteral("(function(){var s=document.createElement('style');"
                                       "s.textContent=%1;document.head.appendChild(s);})()")
                            .arg(jsString(css)));
    QWebEngineScriptCollection &scripts = d->page->scripts();
    for (const QWebEngineScript &old : scripts.find(style.name()))
        scripts.remove(old);
    scripts.insert(style);
}

void WebBrowser::GoBack()
{
    if (!d->page->history()->canGoBack())
        throw AppError(ErrorNumber::NothingInThatDirection,
                       QStringLiteral("There is no page to go back to."), kSource);
    d->page->triggerAction(QWebEnginePage::Back);
}

void WebBrowser::GoForward()
{
    if (!d->page->history()->canGoForward())
        throw AppError(ErrorNumber::NothingInThatDirection,
                       QStringLiteral("There is no page to go forward to."), kSource);
    d->page->triggerAction(QWebEnginePage::Forward);
}

void WebBrowser::Stop()
{
    d->page->triggerAction(QWebEnginePage::Stop);
}

void WebBrowser::Refresh()
{
    d->page->triggerAction(QWebEnginePage::Reload);
}

int WebBrowser::QueryStatusWB(int command) const
{
    if (command != OLECMDID_PRINT)
        return 0;
    int status = OLECMDF_SUPPORTED;
    if (!d->page->url().isEmpty() && !d->printer)
        status |= OLECMDF_ENABLED;
    return status;
}

void WebBrowser::ExecWB(int command, int option)
{
    if (!(QueryStatusWB(command) & OLECMDF_ENABLED))
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("The command is not available now."), kSource);
    // Without a printer, Qt's print dialog offers nothing but a file to print to.
    if (installedPrinters().isEmpty())
        throw AppError(ErrorNumber::PrintCancelled, QStringLiteral("No printer is installed."),
                       kSource);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    bool accepted = option == OLECMDEXECOPT_DONTPROMPTUSER;
    if (!accepted)
        Q_EMIT PrintDialogRequested(*printer, accepted);
    if (!accepted)
        throw AppError(ErrorNumber::PrintCancelled, QStringLiteral("Printing was cancelled."),
                       kSource);
    // Printing runs on after this returns; the printer lives until printFinished.
    d->printer = std::move(printer);
    d->view->print(d->printer.get());
}

bool WebBrowser::RegisterAsDropTarget() const
{
    return d->dropTarget;
}

void WebBrowser::setRegisterAsDropTarget(bool on)
{
    d->dropTarget = on;
}

void WebBrowser::setContextMenuAllowed(bool allowed)
{
    // The view reads its policy at every request, so this holds at once.
    d->view->setContextMenuPolicy(allowed ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
}

bool WebBrowser::contextMenuAllowed() const
{
    return d->view->contextMenuPolicy() != Qt::PreventContextMenu;
}

void WebBrowser::setAcceleratorAllowed(int virtualKey, int modifierVirtualKey, bool allowed)
{
    const int accelerator = packAccelerator(virtualKey, modifierVirtualKey);
    if (allowed)
        d->forbiddenAccelerators.remove(accelerator);
    else
        d->forbiddenAccelerators.insert(accelerator);
}

bool WebBrowser::acceleratorAllowed(int virtualKey, int modifierVirtualKey) const
{
    return !d->forbiddenAccelerators.contains(packAccelerator(virtualKey, modifierVirtualKey));
}

QString WebBrowser::LocationName() const
{
    return d->showingBlank ? kAboutBlank : d->page->title();
}

QString WebBrowser::LocationURL() const
{
    return d->showingBlank ? kAboutBlank : addressText(d->page->url());
}

bool WebBrowser::Busy() const
{
    return d->page->isLoading();
}

void WebBrowser::setBodyInnerHTML(const QString &html)
{
    d->runDocumentWrite(
        QStringLiteral("(function(h){var b=document.body||document.documentElement.appendChild("
                       "document.createElement('body'));b.innerHTML=h;})(%1)")
            .arg(jsString(html)));
}

void WebBrowser::insertAdjacentHTML(const QString &where, const QString &html)
{
    static const QStringList positions{QStringLiteral("beforebegin"), QStringLiteral("afterbegin"),
                                       QStringLiteral("beforeend"), QStringLiteral("afterend")};
    if (!positions.contains(where.toLower()))
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("Not a position for insertAdjacentHTML: %1").arg(where),
                       kSource);
    d->runDocumentWrite(
        QStringLiteral("(function(w,h){var b=document.body||document.documentElement.appendChild("
                       "document.createElement('body'));b.insertAdjacentHTML(w,h);})(%1,%2)")
            .arg(jsString(where.toLower()), jsString(html)));
}

int WebBrowser::pendingDocumentWrites() const
{
    return d->pendingWrites;
}

QWebEngineView *WebBrowser::view() const
{
    return d->view;
}

QWebEnginePage *WebBrowser::page() const
{
    return d->page;
}

QStringList WebBrowser::installedPrinters()
{
    if (printersSeam())
        return printersSeam()();
    return QPrinterInfo::availablePrinterNames();
}

void WebBrowser::setPrintersForTesting(Printers printers)
{
    printersSeam() = std::move(printers);
}

quint64 WebBrowser::documentsShown() const
{
    return d->documentsShown;
}

QString WebBrowser::scriptDialogTitle(const QUrl &origin)
{
    if (!origin.host().isEmpty()) {
        const QString site = origin.port() == -1
                                 ? origin.host()
                                 : QStringLiteral("%1:%2").arg(origin.host()).arg(origin.port());
        return QStringLiteral("Message from %1").arg(site);
    }
    if (origin.scheme() == QLatin1String("file"))
        return QStringLiteral("Message from this computer");
    // A document of no site: a data: address, a sandboxed frame.
    return QStringLiteral("Message from this page");
}
