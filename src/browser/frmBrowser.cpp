#include "browser/frmBrowser.h"

#include "browser/ImageControl.h"
#include "browser/RefusalNote.h"
#include "browser/Shortcuts.h"
#include "browser/TimeKeeper.h"
#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramInfo.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "lockdown/basLockdown.h"
#include "platform/BrowserCustomizer.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/Pointers.h"
#include "platform/WebBrowser.h"
#include "rules/AddressRules.h"
#include "rules/MenuPage.h"
#include "supervisor/frmExit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>

using namespace basBrowser;

frmBrowser::frmBrowser(ProgramControl &program, QWidget *parent)
    : QWidget(parent), m_program(program), m_state(program.state())
{
    setObjectName(QStringLiteral("frmBrowser"));
    Forms::add(this);
    // A window the child cannot shrink away: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/art/icon.png")));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(twipsToPixels(10140), twipsToPixels(7185));

    createToolbar();
    createPanes();
    createStatusBar();
    connectPanes();
    applyBoxes();

    Form_Load();
}

frmBrowser::~frmBrowser()
{
    qApp->removeEventFilter(this);
}

void frmBrowser::showMaximized()
{
    // Without a window manager to maximise it, the window still fills the screen.
    if (const QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    QWidget::showMaximized();
}

void frmBrowser::createPanes()
{
    cboURL = new QComboBox(this);
    cboURL->setObjectName(QStringLiteral("cboURL"));
    cboURL->setEditable(true);
    cboURL->setInsertPolicy(QComboBox::NoInsert);
    cboURL->setToolTip(QStringLiteral("Click  a page"));

    brwMenu = new WebBrowser(this);
    brwMenu->setObjectName(QStringLiteral("brwMenu"));
    // The favourites page is written into an empty document; based in the program
    // folder, that document may show the pictures from the disk.
    brwMenu->setBlankDocumentBase(
        QUrl::fromLocalFile(ProgramFolder() + QStringLiteral("/favourites.htm")));
    brwMenu->setUserStyleSheet(MenuPage::styleSheet());
    // A pane on show gets a page process of its own at once: this one is shown
    // with its first page, after the home page (startMenuPaneAfterHomePage).
    brwMenu->hide();

    picSplitter = new PictureBox(this);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setCursor(Pointers::splitter());
    connect(picSplitter, &PictureBox::MouseDown, this, &frmBrowser::picSplitter_MouseDown);
    connect(picSplitter, &PictureBox::MouseMove, this, &frmBrowser::picSplitter_MouseMove);
    connect(picSplitter, &PictureBox::MouseUp, this, &frmBrowser::picSplitter_MouseUp);

    brwWebBrowser = new WebBrowser(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
}

void frmBrowser::createStatusBar()
{
    picStatusBar = new QWidget(this);
    picStatusBar->setObjectName(QStringLiteral("picStatusBar"));

    const auto panel = [this](const char *name) {
        auto *label = new QLabel(picStatusBar);
        label->setObjectName(QString::fromLatin1(name));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        return label;
    };
    lblStatusPanel1 = panel("lblStatusPanel1");
    lblStatusPanel2 = panel("lblStatusPanel2");

    gauProgress = new QProgressBar(picStatusBar);
    gauProgress->setObjectName(QStringLiteral("gauProgress"));
    gauProgress->setTextVisible(false);
    gauProgress->setGeometry(twipsRect(285, 60, 1335, 225));
    gauProgress->hide();
    gauProgress->setUpdatesEnabled(false); // drawn by drawGauge
    m_gaugeDrawing = new QTimer(this);
    m_gaugeDrawing->setSingleShot(true);
    m_gaugeDrawing->setInterval(100);
    connect(m_gaugeDrawing, &QTimer::timeout, this, &frmBrowser::drawGauge);

    timTimer = new QTimer(this);
    timTimer->setObjectName(QStringLiteral("timTimer"));
    timTimer->setInterval(5);
    connect(timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
}

void frmBrowser::Form_Load()
{
    ErrorReport::guarded("frmBrowser.Form_Load", [this] {
        CustomWB = new BrowserCustomizer(this);
        if (m_state.settings.flags.disableDesktop == 1)
            EnableDesktopLockdown(m_state);
        else
            DisableDesktopLockdown(m_state);
        if (m_state.settings.flags.disableShortcuts == 1)
            DisableShortcuts(m_state, this);
        else
            EnableShortcuts(m_state, this);
        qApp->installEventFilter(this); // key preview

        ConfigFile::Handle file(m_state.configPath, ConfigFile::Access::Read);
        fillSiteList(m_state.loadSites(file));
        file.close();

        mstrStartingAddress = NormalizeAddress(m_state.addresses[1]);
        const bool homePageOpened = !mstrStartingAddress.trimmed().isEmpty();
        if (homePageOpened) {
            timTimer->start();
            cboURL->setCurrentIndex(0);
            cboURL_Click(0);
        }

        m_state.rebuildMenu = true;
        if (homePageOpened)
            startMenuPaneAfterHomePage();
        else
            RebuildMenuPane();

        // The child's time counts while the child's side is in use: not in
        // Supervisor Mode, not behind the configuration screen.
        m_timeKeeper = new TimeKeeper(
            m_state,
            [this] {
                return !m_state.supervisorMode &&
                       !m_program.IsFormLoaded(QStringLiteral("frmConfigure"));
            },
            this);
        connect(m_timeKeeper, &TimeKeeper::minutesLeftText, lblStatusPanel1, &QLabel::setText);
        // After the tick that found it: a message box waits for the child.
        connect(
            m_timeKeeper, &TimeKeeper::warning, this,
            [this](const QString &message) {
                ErrorReport::guarded("frmBrowser.TimeKeeper", [&] {
                    MsgBox::show(message, MsgBox::Buttons::OKOnly, MsgBox::Icon::Information,
                                 ProgramInfo::title(), this);
                });
            },
            Qt::QueuedConnection);
        connect(m_timeKeeper, &TimeKeeper::timeUp, this, &frmBrowser::showTimeUp);
        connect(m_timeKeeper, &TimeKeeper::timeOpen, this, [this] {
            ErrorReport::guarded("frmBrowser.TimeKeeper", [this] {
                if (!mstrStartingAddress.trimmed().isEmpty())
                    brwWebBrowser->Navigate2(mstrStartingAddress);
            });
        });
        m_timeKeeper->start();
    });
}

namespace {

QUrl timeUpPage()
{
    return QUrl::fromLocalFile(ProgramFolder() + QStringLiteral("/html/WendoraHelpTimeUp.htm"));
}

} // namespace

void frmBrowser::showTimeUp(const QString &endText)
{
    ErrorReport::guarded("frmBrowser.TimeKeeper", [&] {
        // The page shows its fragment's two lines as plain text: what happened,
        // and when browsing opens again on another day.
        const bool opensToday = endText.startsWith(QStringLiteral("Browsing opens again at"));
        const QString headline = opensToday ? endText : QStringLiteral("Time is up for today");
        const QString detail = opensToday || endText == headline ? QString() : endText + u'.';
        QUrl page = timeUpPage();
        page.setFragment(headline + u'\n' + detail);
        const QString address = page.toString(QUrl::FullyEncoded);
        // The supervisor's pages stay while Supervisor Mode is open; the end
        // page already on show is not loaded again.
        if (m_state.supervisorMode || brwWebBrowser->LocationURL() == address)
            return;
        brwWebBrowser->Navigate2(address);
    });
}

bool frmBrowser::isTimeUpPage(const QString &address) const
{
    return QUrl(address).adjusted(QUrl::RemoveFragment) == timeUpPage();
}

void frmBrowser::RebuildMenuPane()
{
    m_menuPaneStarted = true;
    brwMenu->show();
    m_state.rebuildMenu = true;
    brwMenu->Navigate(QStringLiteral("about:blank"));
}

// The child needs the home page first: the favourites page follows once the
// home page has loaded (or failed, or taken too long), so that the two panes'
// first loads do not compete for the machine.
void frmBrowser::startMenuPaneAfterHomePage()
{
    const auto start = [this] {
        ErrorReport::guarded("frmBrowser.Form_Load", [this] {
            if (!m_menuPaneStarted)
                RebuildMenuPane();
        });
    };
    connect(brwWebBrowser, &WebBrowser::DownloadComplete, this, start, Qt::SingleShotConnection);
    QTimer::singleShot(kMenuPaneLatest, this, start);
}

void frmBrowser::fillSiteList(const QList<int> &records)
{
    cboURL->clear();
    // Each item keeps its record number, so a gap in the list cannot shift the choice.
    for (const int n : records)
        cboURL->addItem(m_state.descriptions[n], n);
}

BrowserLayout::Window frmBrowser::layoutWindow() const
{
    const QRect outer = frameGeometry();
    return {double(pixelsToTwips(outer.width())), double(pixelsToTwips(outer.height())),
            double(pixelsToTwips(width()))};
}

void frmBrowser::arrangeToolbar()
{
    std::vector<double> widths;
    std::vector<double> lefts;
    for (const ImageControl *icon : imgToolBarIcon) {
        widths.push_back(pixelsToTwips(icon->width()));
        lefts.push_back(pixelsToTwips(icon->x()));
    }
    lefts = BrowserLayout::arrangeToolbar(widths, pixelsToTwips(width()), lefts);
    for (std::size_t i = 0; i < imgToolBarIcon.size(); ++i)
        imgToolBarIcon[i]->move(twipsToPixels(qRound(lefts[i])), imgToolBarIcon[i]->y());
}

void frmBrowser::Form_Resize()
{
    ErrorReport::ignoringFailure([this] { arrangeToolbar(); });
    m_boxes.picStatusBar.width = pixelsToTwips(width());
    BrowserLayout::resize(m_boxes, layoutWindow());
    applyBoxes();
}

void frmBrowser::Form_Activate()
{
    BrowserLayout::fitStatusPanel(m_boxes);
    applyBoxes();
}

void frmBrowser::applyBoxes()
{
    const auto place = [](QWidget *w, const BrowserLayout::Box &b) {
        w->setGeometry(twipsToPixels(qRound(b.left)), twipsToPixels(qRound(b.top)),
                       twipsToPixels(qRound(b.width)), twipsToPixels(qRound(b.height)));
    };
    place(cboURL, m_boxes.cboURL);
    place(brwMenu, m_boxes.brwMenu);
    place(picSplitter, m_boxes.picSplitter);
    place(brwWebBrowser, m_boxes.brwWebBrowser);
    const int barHeight = twipsToPixels(qRound(m_boxes.picStatusBar.height));
    picStatusBar->setGeometry(0, height() - barHeight, width(), barHeight);
    place(lblStatusPanel1, m_boxes.lblStatusPanel1);
    place(lblStatusPanel2, m_boxes.lblStatusPanel2);
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBrowser::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    // The window always fills the screen.
    if (event->type() == QEvent::WindowStateChange && isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() | Qt::WindowMaximized); });
}

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key travels from the focused control up to its parents, and a key the
    // page leaves unused is handed to the pane once more: see it once, first.
    QWidget *focus = QApplication::focusWidget();
    if (watched != (focus ? focus : this) || static_cast<QWidget *>(watched)->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    int shift = 0;
    if (key->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (key->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (key->modifiers() & Qt::AltModifier)
        shift |= 4;
    // Letter keys have the same codes as the virtual-key codes (79 is O).
    Form_KeyDown(key->key(), shift);
    return false;
}

void frmBrowser::Form_KeyDown(int keyCode, int shift)
{
    ErrorReport::guarded("frmBrowser.Form_KeyDown", [&] {
        if (keyCode == 79 && (shift & 2))
            MsgBox::show(QStringLiteral("Oops! You pressed ") + QStringLiteral("CTRL+O") +
                         QStringLiteral(" by accident"));
    });
}

bool frmBrowser::Form_QueryUnload()
{
    if (m_state.settings.flags.passwordToExit == 1) {
        // Made again when the program's end has unloaded it: the error dialog's
        // End Program unloads every window, in no fixed order.
        if (!m_frmExit || !m_program.IsFormLoaded(QStringLiteral("frmExit")))
            m_frmExit = std::make_unique<frmExit>(m_state);
        m_frmExit->exec();
        return m_frmExit->choice() == frmExit::Choice::Exit;
    }
    const MsgBox::Result answer =
        MsgBox::show(QStringLiteral("Do you want to exit ?"), MsgBox::Buttons::OKCancel,
                     MsgBox::Icon::Information, ProgramInfo::title(), this);
    return answer == MsgBox::Result::OK;
}

void frmBrowser::closeEvent(QCloseEvent *event)
{
    if (m_exitConfirmed) {
        event->accept();
        return;
    }
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    m_exitConfirmed = true;
    writeNotedRefusals();
    m_program.EndProgram();
    // A window that would not close (a list that could not be saved) keeps the
    // program, and its lockdown, running.
    if (Forms::loaded().contains(this)) {
        m_exitConfirmed = false;
        event->ignore();
        return;
    }
    event->accept();
}
