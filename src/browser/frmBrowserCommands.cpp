// The toolbar, its commands, the splitter and the favourites combo.
#include "browser/frmBrowser.h"

#include "browser/ImageControl.h"
#include "browser/TimeKeeper.h"
#include "configure/frmConfigure.h"
#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramInfo.h"
#include "core/ProgramState.h"
#include "core/SupervisorKey.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "help/HelpLauncher.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/Pointers.h"
#include "platform/WebBrowser.h"
#include "rules/AddressRules.h"
#include "rules/StatusRules.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmMoreTime.h"
#include "supervisor/frmSupervisorMode.h"

#include <QComboBox>
#include <QPointer>
#include <QTimer>

using namespace basBrowser;

namespace {

// One entry per toolbar button: the base name of its two pictures, its tooltip, and its left edge
// in twips.
struct ToolbarIcon
{
    const char *picture;
    const char *tooltip;
    int designLeft;
};

// The position in this array is the index that imgToolBarIcon_MouseUp switches on, so 0 must stay
// Back and 7 Exit; reordering entries changes which command each button runs.
constexpr std::array<ToolbarIcon, frmBrowser::IconCount> kIcons = {{
    {"back", "Go back to the previous page", 120},
    {"forward", "Go to the next page", 1200},
    {"stop", "Stop loading the page", 2400},
    {"refresh", "Reload the page", 3240},
    {"print", "Print page to your printer", 4320},
    {"help", "Click for Help", 5160},
    {"configure", "Configure the list of Wendora Favorites", 6120},
    {"exit", "Exit Wendora Explorer", 7560},
}};

// Runs a pane command; the error number that only means "nothing to do" is no failure.
template <class Command> void ignoringNumber(qint32 number, Command &&command)
{
    // For example, BackPage with no history behind it throws NothingInThatDirection, which is
    // swallowed here; any other AppError is rethrown to the surrounding ErrorReport::guarded.
    try {
        command();
    } catch (const AppError &e) {
        if (e.number != number)
            throw;
    }
}

} // namespace

void frmBrowser::createToolbar()
{
    const QCursor hand = Pointers::hand();
    for (int i = 0; i < IconCount; ++i) {
        const ToolbarIcon &entry = kIcons[std::size_t(i)];
        const QString name = QString::fromLatin1(entry.picture);

        auto *icon = new ImageControl(this);
        icon->setObjectName(QStringLiteral("imgToolBarIcon%1").arg(i));
        // For i = 0 this loads ":/art/toolbar/back.gif".
        icon->setPicture(QPixmap(QStringLiteral(":/art/toolbar/%1.gif").arg(name)));
        icon->move(twipsToPixels(entry.designLeft), 0);
        icon->setToolTip(QString::fromLatin1(entry.tooltip));
        icon->setCursor(hand);
        // i is captured by value, so each icon's lambdas keep its own index.
        connect(icon, &ImageControl::MouseDown, this, [this, i] { imgToolBarIcon_MouseDown(i); });
        connect(icon, &ImageControl::MouseUp, this, [this, i] { imgToolBarIcon_MouseUp(i); });
        imgToolBarIcon[std::size_t(i)] = icon;

        // The pressed copy is never shown: it sits hidden 1080 twips down and only stores the
        // picture that MouseDown copies onto the visible icon.
        auto *pressed = new ImageControl(this);
        pressed->setObjectName(QStringLiteral("imgToolBarIconPressed%1").arg(i));
        pressed->setPicture(QPixmap(QStringLiteral(":/art/toolbar/%1_pressed.gif").arg(name)));
        pressed->move(twipsToPixels(entry.designLeft), twipsToPixels(1080));
        pressed->hide();
        imgToolBarIconPressed[std::size_t(i)] = pressed;
    }
    // Holds the normal picture of the icon being pressed, so that MouseUp can put it back.
    imgToolBarIconSaved = new ImageControl(this);
    imgToolBarIconSaved->setObjectName(QStringLiteral("imgToolBarIconSaved"));
    imgToolBarIconSaved->setGeometry(twipsRect(9360, 240, 615, 615));
    imgToolBarIconSaved->hide();
}

void frmBrowser::imgToolBarIcon_MouseDown(int index)
{
    ErrorReport::ignoringFailure([&] {
        // The normal picture must be saved before the swap; otherwise the saved copy would hold
        // the pressed picture and the icon would stay pressed.
        imgToolBarIconSaved->setPicture(imgToolBarIcon.at(std::size_t(index))->picture());
        mintPressedIcon = index;
        imgToolBarIcon.at(std::size_t(index))
            ->setPicture(imgToolBarIconPressed.at(std::size_t(index))->picture());
    });
}

void frmBrowser::imgToolBarIcon_MouseUp(int index)
{
    ErrorReport::guarded("frmBrowser.imgToolBarIcon_MouseUp", [&] {
        // The picture is restored only for the icon MouseDown recorded. The command then runs
        // after the restore.
        if (mintPressedIcon == index)
            imgToolBarIcon.at(std::size_t(index))->setPicture(imgToolBarIconSaved->picture());
        switch (index) {
        case 0:
            BackPage();
            break;
        case 1:
            ForwardPage();
            break;
        case 2:
            StopNavigate();
            break;
        case 3:
            RefreshPage();
            break;
        case 4:
            PrintPage();
            break;
        case 5:
            Help();
            break;
        case 6:
            Supervise();
            break;
        case 7:
            // Exit goes through the form unload, like any other closing of the window.
            Forms::unload(this);
            break;
        default:
            break;
        }
    });
}

void frmBrowser::BackPage()
{
    ErrorReport::guarded("frmBrowser.BackPage", [this] {
        ignoringNumber(ErrorNumber::NothingInThatDirection, [this] { brwWebBrowser->GoBack(); });
    });
}

void frmBrowser::ForwardPage()
{
    ErrorReport::guarded("frmBrowser.ForwardPage", [this] {
        ignoringNumber(ErrorNumber::NothingInThatDirection, [this] { brwWebBrowser->GoForward(); });
    });
}

void frmBrowser::StopNavigate()
{
    ErrorReport::guarded("frmBrowser.StopNavigate", [this] {
        // Stopping timTimer ends timTimer_Timer's "exploring" caption, which is then replaced by
        // the current page's caption.
        timTimer->stop();
        brwWebBrowser->Stop();
        setWindowTitle(StatusRules::pageCaption(brwWebBrowser->LocationName()));
    });
}

void frmBrowser::RefreshPage()
{
    ErrorReport::guarded("frmBrowser.RefreshPage", [this] { brwWebBrowser->Refresh(); });
}

void frmBrowser::PrintPage()
{
    ErrorReport::guarded("frmBrowser.PrintPage", [this] {
        ignoringNumber(ErrorNumber::PrintCancelled, [this] {
            // When the content pane reports printing as not enabled, the button does nothing and
            // shows no message.
            if (brwWebBrowser->QueryStatusWB(WebBrowser::OLECMDID_PRINT) &
                WebBrowser::OLECMDF_ENABLED) {
                // Rather than a print dialog with nothing in it to choose.
                if (WebBrowser::installedPrinters().isEmpty()) {
                    MsgBox::show(QStringLiteral("There is no printer installed on this computer."),
                                 MsgBox::Buttons::OKOnly, MsgBox::Icon::Information,
                                 ProgramInfo::title(), this);
                    return;
                }
                brwWebBrowser->setRegisterAsDropTarget(true);
                // The user is prompted; cancelling raises PrintCancelled, which ignoringNumber
                // treats as no failure.
                brwWebBrowser->ExecWB(WebBrowser::OLECMDID_PRINT,
                                      WebBrowser::OLECMDEXECOPT_PROMPTUSER);
            }
        });
    });
}

void frmBrowser::Help()
{
    ErrorReport::guarded("frmBrowser.Help", [this] {
        brwWebBrowser->Navigate2(Help::HelpPageAddress(QStringLiteral("WendoraHelpPage.htm")));
    });
}

void frmBrowser::Supervise()
{
    ErrorReport::guarded("frmBrowser.Supervise", [this] {
        // Not while the about box or the start-up splash is up.
        if (m_program.IsFormLoaded(QStringLiteral("frmAbout")))
            return;
        // The login box is modal. Its choice and typed password are read before it is unloaded; it
        // lives on this stack frame, so passwordOK can still be read afterwards.
        frmLogin login(m_state, this);
        login.exec();
        const frmLogin::Choice choice = login.choice();
        // The window it opens keeps what was typed as its key to the list.
        const SupervisorKey typed(login.typedPassword());
        Forms::unload(&login);
        if (!login.passwordOK())
            return;
        if (choice == frmLogin::Choice::Configure) {
            // Supervisor Mode ends first: the restriction and the shortcut setting are back.
            if (m_program.IsFormLoaded(QStringLiteral("frmSupervisorMode")))
                Forms::unload(m_frmSupervisorMode);
            // showConfigurationScreen blocks until the screen closes, and the config file is then
            // read again so its changes take effect.
            showConfigurationScreen(typed);
            m_program.ReloadConfigFile();
        } else if (choice == frmLogin::Choice::MoreTime) {
            grantMoreTime();
        } else if (choice == frmLogin::Choice::SupervisorMode) {
            // With this flag set, the content pane's navigation filter neither blocks pages when
            // time is up nor checks the approved sites.
            m_state.supervisorMode = true;
            if (!m_program.IsFormLoaded(QStringLiteral("frmSupervisorMode"))) {
                // m_frmSupervisorMode is a QPointer, so deleting it is a no-op when it is already
                // null. A window that was unloaded but still exists is deleted before the new one
                // is made.
                delete m_frmSupervisorMode; // ended before
                m_frmSupervisorMode =
                    new frmSupervisorMode(m_program, brwWebBrowser, this, typed.password());
            } else {
                // An open window keeps running and takes the newly typed password as its key.
                m_frmSupervisorMode->renewKey(typed.password());
            }
            m_frmSupervisorMode->showTopmost();
        }
    });
}

void frmBrowser::grantMoreTime()
{
    frmMoreTime more(this);
    more.exec();
    // Minutes become seconds: choosing 15 grants 900. Nothing is granted when no choice was made
    // or there is no TimeKeeper.
    if (const std::optional<int> minutes = more.chosenMinutes(); minutes && m_timeKeeper)
        m_timeKeeper->grant(*minutes * 60);
}

void frmBrowser::showConfigurationScreen(const SupervisorKey &key)
{
    // It unloads itself however it closes.
    frmConfigure screen(m_program, this, key.password());
    screen.exec();
    // Without a window manager nothing gives the keys back to the window.
    activateWindow();
}

void frmBrowser::cboURL_Click(int listIndex)
{
    ErrorReport::ignoringFailure([&] {
        bool numbered = false;
        // Each item's data holds its record number. When the data is not numeric, records are
        // taken as numbered from 1, so row 0 opens record 1.
        int record = cboURL->itemData(listIndex).toInt(&numbered);
        if (!numbered)
            record = listIndex + 1;
        QString address = m_state.addresses.at(std::size_t(record));
        // NormalizeAddress works on a local copy, so the stored site address is left unchanged.
        brwWebBrowser->Navigate2(NormalizeAddress(address));
    });
}

void frmBrowser::picSplitter_MouseDown(int button, double x)
{
    ErrorReport::ignoringFailure([&] {
        // m_splitter decides from the button and position. When a drag starts, the bar is raised
        // over the panes and greyed. A press that drops it turns it white again and lays out the
        // whole window.
        const auto effect = m_splitter.mouseDown(button, x, m_boxes, layoutWindow());
        if (effect == BrowserLayout::SplitterDrag::Effect::Started) {
            picSplitter->raise();
            picSplitter->setBackColor(QColor(0x80, 0x80, 0x80));
        } else if (effect == BrowserLayout::SplitterDrag::Effect::Dropped) {
            picSplitter->setBackColor(Qt::white);
            Form_Resize();
        }
    });
}

void frmBrowser::picSplitter_MouseMove(double x)
{
    ErrorReport::ignoringFailure([&] {
        // While dragging, only a Moved result reapplies the boxes, so the panes follow the bar
        // without a full Form_Resize.
        if (m_splitter.mouseMove(x, m_boxes) == BrowserLayout::SplitterDrag::Effect::Moved)
            applyBoxes();
    });
}

void frmBrowser::picSplitter_MouseUp(int, double x)
{
    ErrorReport::ignoringFailure([&] {
        // Releasing the button ends the drag. The bar turns white and Form_Resize recomputes the
        // layout from the new split.
        if (m_splitter.mouseUp(x, m_boxes, layoutWindow()) ==
            BrowserLayout::SplitterDrag::Effect::Dropped) {
            picSplitter->setBackColor(Qt::white);
            Form_Resize();
        }
    });
}
