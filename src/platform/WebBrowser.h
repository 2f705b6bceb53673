#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>

class QPrinter;
class QWebEngineView;
class QWebEnginePage;

// A browser pane over Qt WebEngine, with the operations and events the windows
// rely on. Every navigation of the pane (typed, link, form, script, meta refresh,
// each redirect hop, frames, history moves, reloads) raises BeforeNavigate2
// first; setting its cancel flag stops that navigation and leaves the page on show.
// Loads that never come to the engine's navigation check are either raised
// through BeforeNavigate2 by the pane itself (downloads, drops, the Open prompt)
// or switched off (plugins, the PDF viewer), so nothing the pane shows escapes it.
//
// Addresses the engine does not show itself (ftp:, mailto:, tel:, an
// application's own scheme) are never handed to the desktop's opener: such an
// address of the main frame raises BeforeNavigate2 and then shows nothing,
// whatever the handler says; in a frame it is dropped without an event.
//
// The pane shows no window of its own: what a page or a key asks for that needs
// one (a script dialog, the print dialog, the Open prompt, files, a new window)
// is raised as a request, and the owner decides what to show. A request nobody
// answers gets the answer of a dismissed dialog. A page's script dialogs (alert,
// confirm, prompt) are raised one at a time and within the page's limit
// (PageBoxLimit): past it, alert returns at once, confirm answers Cancel and
// prompt answers nothing, without a request. The "leave this page?" question is
// always answered "leave" without one.
//
// The events are raised synchronously from inside the engine. Their handlers
// must not run nested event loops (modal dialogs, message boxes): set the
// cancel flag, then show the dialog from a zero timer. A BeforeNavigate2
// handler may navigate another pane at once, but not the pane that raised it.
// The requests (ScriptDialogRequested, PrintDialogRequested, OpenRequested) are
// made to be answered modally.
class WebBrowser : public QWidget
{
    Q_OBJECT

public:
    // Command identifiers and flags of QueryStatusWB / ExecWB.
    static constexpr int OLECMDID_PRINT = 6;
    static constexpr int OLECMDF_SUPPORTED = 1;
    static constexpr int OLECMDF_ENABLED = 2;
    static constexpr int OLECMDEXECOPT_DODEFAULT = 0;
    static constexpr int OLECMDEXECOPT_PROMPTUSER = 1;
    static constexpr int OLECMDEXECOPT_DONTPROMPTUSER = 2;
    // Virtual-key codes of the accelerators the pane gives a meaning.
    static constexpr int VK_CONTROL = 17;
    static constexpr int VK_N = 78;
    static constexpr int VK_O = 79;

    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // "about:blank" loads an empty document; when a blank-document base is set,
    // that document is given this base address (so it may show file:// pictures),
    // yet reports itself everywhere as "about:blank".
    void Navigate(const QString &address);
    // As Navigate; a plain local path is navigated as a file:// address.
    // An empty or unusable address throws AppError(5).
    void Navigate2(const QString &address);
    void setBlankDocumentBase(const QUrl &base);
    // A style sheet added to every document the pane shows (the pane's own look).
    void setUserStyleSheet(const QString &css);

    // Throw AppError(-2147467259) when there is nothing in that direction.
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();

    // OLECMDID_PRINT is supported, and enabled while a document is shown and
    // no print job of this pane is still running; other commands are not.
    int QueryStatusWB(int command) const;
    // OLECMDID_PRINT with OLECMDEXECOPT_PROMPTUSER raises PrintDialogRequested;
    // a print dialog not accepted, or no printer installed, throws
    // AppError(-2147221248).
    // A command that is not enabled throws AppError(5). A page's own
    // window.print() prints nothing and shows no dialog.
    void ExecWB(int command, int option);
    // The names of the printers installed on this computer.
    static QStringList installedPrinters();

    // Whether a link or file dropped on the pane is navigated to (through
    // BeforeNavigate2). When off, the pane takes no drops at all.
    bool RegisterAsDropTarget() const;
    void setRegisterAsDropTarget(bool on);

    // Used by the customiser. A forbidden context menu is not shown at all; a
    // forbidden accelerator (virtual key with the virtual key of its modifier,
    // e.g. VK_N with VK_CONTROL) does nothing. Ctrl+O raises OpenRequested and
    // Ctrl+N raises NewWindow2 for the page on show while allowed.
    void setContextMenuAllowed(bool allowed);
    bool contextMenuAllowed() const;
    void setAcceleratorAllowed(int virtualKey, int modifierVirtualKey, bool allowed);
    bool acceleratorAllowed(int virtualKey, int modifierVirtualKey) const;

    QString LocationName() const;
    QString LocationURL() const;
    bool Busy() const;

    // How many documents the main frame has shown. It goes up exactly when the
    // pane leaves the page on show (for another page, or the same one reloaded),
    // never for moves inside the page; the key of a page for PageBoxLimit.
    quint64 documentsShown() const;

    // "Message from " and the site of the frame that asks: host and port,
    // "this computer" for a local file, "this page" for a document of no site.
    static QString scriptDialogTitle(const QUrl &origin);

    // The document body of the page on show, as HTML. The edits run after the
    // call returns, in the order of the calls; documentWritesFinished follows
    // when none is left. where is "BeforeBegin", "AfterBegin", "BeforeEnd" or
    // "AfterEnd" in any letter case; any other text throws AppError(5).
    void setBodyInnerHTML(const QString &html);
    void insertAdjacentHTML(const QString &where, const QString &html);
    int pendingDocumentWrites() const;

    QWebEngineView *view() const;
    QWebEnginePage *page() const;

    // Test seam: the printers installedPrinters() gives. An empty function
    // gives this computer's own.
    using Printers = std::function<QStringList()>;
    static void setPrintersForTesting(Printers printers);

    // A page's script dialog, as raised to the owner.
    struct ScriptDialog
    {
        enum class Kind
        {
            Alert,
            Confirm,
            Prompt
        };
        Kind kind = Kind::Alert;
        QString title; // scriptDialogTitle of the frame that asks
        QString message;
        QString value;         // a prompt's text: the page's default, then the answer
        bool accepted = false; // OK was chosen (confirm, prompt)
    };

Q_SIGNALS:
    // Around one load of the main frame the events come in this order:
    // BeforeNavigate2, DownloadBegin, ProgressChange..., NavigateComplete2,
    // DownloadComplete, DocumentComplete. A refused or stopped load that has
    // begun ends with DownloadComplete alone.

    // Raised before every navigation; isMainFrame is false for a frame's own
    // navigation. A download raises it for its address too, and is then always
    // cancelled: the pane never saves files. So does an address of a scheme the
    // engine does not show, which then shows nothing.
    void BeforeNavigate2(const QString &address, bool isMainFrame, bool &cancel);
    // Raised for every request of a new window; with cancel left false the pane
    // asks for a window to show it in (NewWindowPane).
    void NewWindow2(const QString &address, bool &cancel);
    // A new window that NewWindow2 let through opens in the pane the owner sets
    // window to (the owner shows it where it likes); none given, nothing opens.
    void NewWindowPane(WebBrowser *&window);
    // The main frame shows its new document, its title (LocationName) known;
    // raised when the load ends, as the engine gives no sure sign earlier.
    void NavigateComplete2(const QString &address);
    // The main frame's document has loaded: about:blank and error pages too.
    void DocumentComplete(const QString &address);
    void DownloadBegin();
    void DownloadComplete();
    // progress of progressMax (100) of the main frame's load.
    void ProgressChange(qint32 progress, qint32 progressMax);
    // The address of the link under the pointer; empty when it leaves the link.
    void StatusTextChange(const QString &text);
    void documentWritesFinished();
    // A page asks for files (an <input type=file>): the owner may name them in
    // files. Left empty, the page gets none.
    void FileChoiceRequested(QStringList &files);
    // A page asked for files and was given none. Raised after the page has its
    // answer.
    void fileChoiceRefused();
    // A page's script dialog (see ScriptDialog), within the page's limit. The
    // owner shows it and answers in dialog.
    void ScriptDialogRequested(WebBrowser::ScriptDialog &dialog);
    // ExecWB's print dialog for printer: the owner sets accepted when the user
    // chose to print (the printer set up as chosen). Left false, printing is
    // cancelled.
    void PrintDialogRequested(QPrinter &printer, bool &accepted);
    // A page's own window.print(). The pane prints nothing for it.
    void PrintRequested();
    // Ctrl+O: the owner asks for an address and gives it back in address; the
    // pane then navigates there. Left empty, nothing happens.
    void OpenRequested(QString &address);

private:
    friend class WebBrowserPage;
    friend class WebBrowserEventFilter;
    class Private;
    Private *d;
};
