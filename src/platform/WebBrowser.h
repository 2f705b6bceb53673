#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;
class QWebEnginePage;

// A browser pane over Qt WebEngine, with the operations and events the windows
// rely on. Every navigation of the pane (typed, link, form, script, meta refresh,
// each redirect hop, frames, history moves, reloads) raises BeforeNavigate2
// first; setting its cancel flag stops that navigation and leaves the page on show.
class WebBrowser : public QWidget
{
    Q_OBJECT

public:
    // Command identifiers and flags of QueryStatusWB / ExecWB.
    static constexpr int OLECMDID_PRINT = 6;
    static constexpr int OLECMDF_SUPPORTED = 1;
    static constexpr int OLECMDF_ENABLED = 2;
    static constexpr int OLECMDEXECOPT_PROMPTUSER = 1;

    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    // "about:blank" loads an empty document; when a blank-document base is set,
    // that document is given this base address (so it may show file:// pictures),
    // yet reports itself everywhere as "about:blank".
    void Navigate(const QString &address);
    // As Navigate; a plain local path is navigated as a file:// address.
    void Navigate2(const QString &address);
    void setBlankDocumentBase(const QUrl &base);

    // Throw AppError(-2147467259) when there is nothing in that direction.
    void GoBack();
    void GoForward();
    void Stop();
    void Refresh();

    int QueryStatusWB(int command) const;
    // OLECMDID_PRINT with OLECMDEXECOPT_PROMPTUSER shows the system's print dialog;
    // a cancelled dialog throws AppError(-2147221248).
    void ExecWB(int command, int option);

    bool RegisterAsDropTarget() const;
    void setRegisterAsDropTarget(bool on);

    QString LocationName() const;
    QString LocationURL() const;
    bool Busy() const;

    // The document body of the page on show, as HTML; calls run in order.
    void setBodyInnerHTML(const QString &html);
    void insertAdjacentHTML(const QString &where, const QString &html);

    QWebEngineView *view() const;
    QWebEnginePage *page() const;

Q_SIGNALS:
    // Raised before every navigation; isMainFrame is false for a frame's own navigation.
    void BeforeNavigate2(const QString &address, bool isMainFrame, bool &cancel);
    // Raised for every request of a new window; with cancel left false the new
    // window opens as a plain browser window showing the requested address.
    void NewWindow2(const QString &address, bool &cancel);
    void NavigateComplete2(const QString &address);
    void DocumentComplete(const QString &address);
    void DownloadBegin();
    void DownloadComplete();
    void ProgressChange(qint32 progress, qint32 progressMax);
    void StatusTextChange(const QString &text);

private:
    class Private;
    Private *d;
};
