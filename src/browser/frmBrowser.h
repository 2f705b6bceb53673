#pragma once

#include "platform/PageBoxLimit.h"
#include "platform/WebBrowser.h"
#include "rules/AddressRules.h"
#include "rules/BrowserLayout.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class BrowserCustomizer;
class SupervisorKey;
class ProgramControl;
class TimeKeeper;
struct ProgramState;
class ImageControl;
class PictureBox;
class QComboBox;
class QPrinter;
class QLabel;
class QProgressBar;
class QTimer;
class frmExit;
class frmSupervisorMode;

// The main window: the toolbar, the favourites column, the content pane and the
// status bar. Its parts live in frmBrowser*.cpp by what they do: construction,
// load, layout and closing here; the toolbar and its commands; the two panes;
// the status bar and caption.
class frmBrowser : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IconCount = 8;
    // The longest the favourites page waits for the home page, in ms.
    static constexpr int kMenuPaneLatest = 1500;

    // Builds the controls and runs the load (settings, site list, first pages).
    // The program is what the window asks to end it and hands to the
    // supervisor's windows.
    explicit frmBrowser(ProgramControl &program, QWidget *parent = nullptr);
    ~frmBrowser() override;

    // Opens the window filling the screen.
    void showMaximized();

    // Sends the menu pane to "about:blank", on whose completion the favourites
    // page is built again from config.dat.
    void RebuildMenuPane();
    // The site list box anew: the descriptions of the site arrays' records in
    // use (ProgramState::loadSites gives them), which its click handler opens.
    void fillSiteList(const QList<int> &records);

    QString mstrStartingAddress;
    BrowserCustomizer *CustomWB = nullptr;

    std::array<ImageControl *, IconCount> imgToolBarIcon{};
    std::array<ImageControl *, IconCount> imgToolBarIconPressed{};
    ImageControl *imgToolBarIconSaved = nullptr;
    QComboBox *cboURL = nullptr;
    WebBrowser *brwMenu = nullptr;
    PictureBox *picSplitter = nullptr;
    WebBrowser *brwWebBrowser = nullptr;
    QWidget *picStatusBar = nullptr;
    QLabel *lblStatusPanel1 = nullptr;
    QLabel *lblStatusPanel2 = nullptr;
    QProgressBar *gauProgress = nullptr;
    QTimer *timTimer = nullptr;

    // Commands of the toolbar.
    void BackPage();
    void ForwardPage();
    void StopNavigate();
    void RefreshPage();
    void PrintPage();
    void Help();
    void Supervise();

    // Event handlers.
    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void Form_KeyDown(int keyCode, int shift);
    bool Form_QueryUnload();
    // The user has answered the exit question (or the exit password) and the
    // program is ending.
    bool exitConfirmed() const { return m_exitConfirmed; }
    void imgToolBarIcon_MouseDown(int index);
    void imgToolBarIcon_MouseUp(int index);
    void picSplitter_MouseDown(int button, double x);
    void picSplitter_MouseMove(double x);
    void picSplitter_MouseUp(int button, double x);
    void cboURL_Click(int listIndex);
    void brwMenu_DocumentComplete();
    void brwMenu_BeforeNavigate2(const QString &address, bool &cancel);
    void brwMenu_NewWindow2(const QString &address, bool &cancel);
    void brwWebBrowser_BeforeNavigate2(const QString &address, bool isMainFrame, bool &cancel);
    void brwWebBrowser_NewWindow2(bool &cancel);
    void brwWebBrowser_DownloadBegin();
    void brwWebBrowser_ProgressChange(qint32 progress, qint32 progressMax);
    void brwWebBrowser_DownloadComplete();
    void brwWebBrowser_NavigateComplete2();
    void StatusTextChange(const QString &text);
    void timTimer_Timer();

    // What counts the child's time against the list's time limits.
    TimeKeeper *timeKeeper() const { return m_timeKeeper; }

    // The layout in twips, as last applied.
    const BrowserLayout::Controls &layoutBoxes() const { return m_boxes; }
    BrowserLayout::Window layoutWindow() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createToolbar();
    void createPanes();
    void createStatusBar();
    void connectPanes();
    void applyBoxes();
    void arrangeToolbar();
    void startMenuPaneAfterHomePage();
    void showRefusedAddress(const QString &address);
    // What either pane asks of the window: shown over that pane.
    void showScriptDialog(WebBrowser *pane, WebBrowser::ScriptDialog &dialog);
    void showPrintDialog(WebBrowser *pane, QPrinter &printer, bool &accepted);
    void askForAddress(WebBrowser *pane, QString &address);
    // Changes the gauge at once and draws it with the next drawing of it.
    void changeGauge(const std::function<void()> &change);
    void drawGauge();
    // Shows the configuration screen modally, opened with the key, and returns
    // once it has closed.
    void showConfigurationScreen(const SupervisorKey &key);
    // Time is up: the page area shows the end page, and only it opens.
    void showTimeUp(const QString &endText);
    void grantMoreTime();
    bool isTimeUpPage(const QString &address) const;

    ProgramControl &m_program;
    ProgramState &m_state;
    basBrowser::ApprovedSites m_approvedSites;
    BrowserLayout::Controls m_boxes;
    BrowserLayout::SplitterDrag m_splitter;
    int mintPressedIcon = -1;
    bool m_exitConfirmed = false;
    bool m_menuPaneStarted = false;
    PageBoxLimit m_refusalBoxes;
    QTimer *m_gaugeDrawing = nullptr;
    bool m_gaugeDrawnVisible = false; // as the child last saw it
    // Made at its first use and kept, hidden, for the next closing; a window
    // of its own (it has a task bar entry), so owned here rather than parented.
    std::unique_ptr<frmExit> m_frmExit;
    // A child window: deleted with this one, or when Supervisor Mode starts
    // again after it ended.
    QPointer<frmSupervisorMode> m_frmSupervisorMode;
    TimeKeeper *m_timeKeeper = nullptr;
};
