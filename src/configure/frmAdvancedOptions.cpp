/*
 * Shows the advanced on/off settings and the location of config.dat. The constructor builds the
 * check boxes and buttons at fixed twips places, then Form_Load fills them from the program state.
 * OK checks the path and writes the chosen flags into the list through ListWrites under the
 * supervisor key. Only after that write succeeds does it store the path, copy the flags into the
 * program state and switch the desktop lockdown and the shortcuts. Browse... runs
 * frmBrowseConfigFile until a path that IsUsableConfigPath accepts is in the program state.
 */
#include "configure/frmAdvancedOptions.h"

#include "configure/frmBrowseConfigFile.h"
#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "help/HelpLauncher.h"
#include "lockdown/basLockdown.h"
#include "platform/DialogPlace.h"
#include "platform/DisplaySession.h"
#include "platform/Forms.h"
#include "platform/ListWrites.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/UiFont.h"
#include "platform/WrappingCheckBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace basBrowser;

namespace {

// Every check box shares the left edge and size; only the top differs, the five tops in twips 360
// apart.
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *box = new WrappingCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(twipsRect(960, top, 5295, 375));
    return box;
}

// The buttons share one column at the right; only their tops differ (OK 120, Cancel 600, Help
// 1080, Browse... 1920).
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(6720, top, 1215, 375));
    // No default button: Enter does nothing special.
    b->setAutoDefault(false);
    return b;
}

// Gives 1 for checked and 0 for unchecked, the only two values this screen writes into the
// settings bytes.
quint8 flag(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

frmAdvancedOptions::frmAdvancedOptions(ProgramControl &program, QWidget *parent,
                                       const SupervisorKey &key)
    : QDialog(parent), m_key(key), m_program(program)
{
    setObjectName(QStringLiteral("frmAdvancedOptions"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("Advanced Options"));
    // A sizable window with a caption but no control box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    DialogPlace::useDesignFont(this);

    chkEnableSubdomainRestriction = checkBox(
        this, "chkEnableSubdomainRestriction",
        QStringLiteral("Enable subdomain restriction (to only Wendora Favorite sites or sites "
                       "directly beneath them)."),
        120);
    // A choice within the restriction: set in from it, and only open while it is on.
    chkWholeSiteNames = checkBox(
        this, "chkWholeSiteNames",
        QStringLiteral("Match whole site names (a site approves its own pages and subdomains, "
                       "never an address that merely contains its name)."),
        480);
    // Set 240 twips further right and 240 narrower, so it ends at 6255 twips as the other boxes
    // do.
    chkWholeSiteNames->setGeometry(twipsRect(1200, 480, 5055, 375));
    // Starts disabled; the toggled connection acts only on a change, so it is Form_Load checking
    // the restriction box that enables it.
    chkWholeSiteNames->setEnabled(false);
    connect(chkEnableSubdomainRestriction, &QCheckBox::toggled, chkWholeSiteNames,
            &QCheckBox::setEnabled);
    chkDisableDesktop = checkBox(this, "chkDisableDesktop",
                                 QStringLiteral("Disable desktop while program is running"), 840);
    chkDisableContextMenuAndAcceleratorKeys =
        checkBox(this, "chkDisableContextMenuAndAcceleratorKeys",
                 QStringLiteral("Disable context menus (right mouse click) and accelerator keys "
                                "(Ctrl-N, Ctrl-O) while program is running"),
                 1200);
    chkPasswordToExit =
        checkBox(this, "chkPasswordToExit",
                 QStringLiteral("Must enter the Supervisor Password to exit the program."), 1560);

    lblFileLocation = new QLabel(QStringLiteral("Full path and name of configuration File -  eg, "
                                                "if on a network:  e:\\shared\\config.dat"),
                                 this);
    lblFileLocation->setObjectName(QStringLiteral("lblFileLocation"));
    lblFileLocation->setGeometry(twipsRect(120, 2040, 7695, 255));
    // The Browse... button stands over the label's right end: the text must end before it.
    lblFileLocation->setFont(
        fontFitting(font(), lblFileLocation->text(), twipsToPixels(6720 - 120) - 4));
    lblFileLocation->setAttribute(Qt::WA_TranslucentBackground);

    txtConfigFilePath = new QLineEdit(this);
    txtConfigFilePath->setObjectName(QStringLiteral("txtConfigFilePath"));
    txtConfigFilePath->setGeometry(twipsRect(0, 2280, 6015, 285));
    txtConfigFilePath->setToolTip(QStringLiteral("Location of Site List and Password File"));
    // Disabled so the path changes only through Browse...; its palette keeps the disabled
    // background white.
    txtConfigFilePath->setEnabled(false);
    QPalette white = txtConfigFilePath->palette();
    white.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    txtConfigFilePath->setPalette(white);

    cmdSave = button(this, "cmdSave", QStringLiteral("OK"), 120);
    cmdClose = button(this, "cmdClose", QStringLiteral("Cancel"), 600);
    cmdHelp = button(this, "cmdHelp", QStringLiteral("Help"), 1080);
    cmdBrowse = button(this, "cmdBrowse", QStringLiteral("Browse..."), 1920);
    connect(cmdSave, &QPushButton::clicked, this, &frmAdvancedOptions::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAdvancedOptions::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAdvancedOptions::cmdHelp_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmAdvancedOptions::cmdBrowse_Click);

    // The tab order differs from the order on screen: it starts at chkDisableDesktop, which also
    // gets the first focus.
    setTabOrder(chkDisableDesktop, cmdSave);
    setTabOrder(cmdSave, cmdClose);
    setTabOrder(cmdClose, chkEnableSubdomainRestriction);
    setTabOrder(chkEnableSubdomainRestriction, chkWholeSiteNames);
    setTabOrder(chkWholeSiteNames, cmdHelp);
    setTabOrder(cmdHelp, cmdBrowse);
    setTabOrder(cmdBrowse, chkDisableContextMenuAndAcceleratorKeys);
    setTabOrder(chkDisableContextMenuAndAcceleratorKeys, chkPasswordToExit);
    chkDisableDesktop->setFocus();

    const QString note = DisplaySession::lockdownNote(DisplaySession::current());
    lblLockdownNote = new QLabel(note, this);
    lblLockdownNote->setObjectName(QStringLiteral("lblLockdownNote"));
    lblLockdownNote->setWordWrap(true);
    lblLockdownNote->setGeometry(twipsRect(120, 2640, 7695, 510));
    // An empty note means the lockdown does what its caption says; the label is hidden and the
    // dialog kept shorter.
    lblLockdownNote->setHidden(note.isEmpty());

    // 480 twips taller when the note shows, room for its box that starts at 2640.
    DialogPlace::sizeCentred(this, 8040, note.isEmpty() ? 2760 : 3240);

    // Called only after every control exists: Form_Load sets the path and all five boxes.
    Form_Load();
}

void frmAdvancedOptions::Form_Load()
{
    ErrorReport::guarded("frmAdvancedOptions.Form_Load", [this] {
        const ProgramState &state = m_program.state();
        txtConfigFilePath->setText(state.configPath);
        // A flag is on when its byte is 1, off for any other value.
        const SettingsFlags &flags = state.settings.flags;
        chkEnableSubdomainRestriction->setChecked(flags.subdomainRestriction == 1);
        chkWholeSiteNames->setChecked(flags.wholeSiteNames == 1);
        chkDisableDesktop->setChecked(flags.disableDesktop == 1);
        chkDisableContextMenuAndAcceleratorKeys->setChecked(flags.disableShortcuts == 1);
        chkPasswordToExit->setChecked(flags.passwordToExit == 1);
    });
}

void frmAdvancedOptions::cmdSave_Click()
{
    // A failure here shows its own message, not the error report.
    QString failure;
    try {
        const QString path = txtConfigFilePath->text();
        // A path that IsOrdinaryFile refuses gets a message and a return, with nothing written and
        // the dialog still open for another try.
        if (!IsOrdinaryFile(path)) {
            MsgBox::show(
                QStringLiteral("Please check your specified location for the Configuration File.") +
                    QStringLiteral("\r\n") +
                    QStringLiteral("I can't find it at the specified location."),
                MsgBox::Buttons::OKOnly, MsgBox::Icon::Information, ProgramInfo::title(), this);
            return;
        }
        ProgramState &state = m_program.state();
        // Starts from the flags in memory, so any setting this screen does not show is written
        // back unchanged.
        SettingsFlags chosen = state.settings.flags;
        chosen.disableDesktop = flag(chkDisableDesktop);
        chosen.disableShortcuts = flag(chkDisableContextMenuAndAcceleratorKeys);
        chosen.subdomainRestriction = flag(chkEnableSubdomainRestriction);
        chosen.passwordToExit = flag(chkPasswordToExit);
        chosen.wholeSiteNames = flag(chkWholeSiteNames);
        // Record 1 read and written back under one lock: a password another
        // program writes meanwhile is not lost. Written first, so that a list
        // that refuses the write leaves the program as it was.
        ListWrites::apply(path, m_key, ListChange::SetFlags{chosen});

        // Reached only if the write above did not throw, so a refused write leaves the stored path
        // and the state as they were.
        SettingsStore::SaveSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                                   QStringLiteral("Config File Path"), path);
        state.configPath = path;
        // Only three flags are copied into the state here; the other two are acted on through the
        // lockdown and shortcut calls below.
        state.settings.flags.passwordToExit = chosen.passwordToExit;
        state.settings.flags.subdomainRestriction = chosen.subdomainRestriction;
        state.settings.flags.wholeSiteNames = chosen.wholeSiteNames;
        if (chosen.disableDesktop == 1)
            EnableDesktopLockdown(state);
        else
            DisableDesktopLockdown(state);
        if (chosen.disableShortcuts == 1)
            m_program.DisableShortcuts();
        else
            m_program.EnableShortcuts();

        // Unloads only once every step succeeded; a throw anywhere above falls through to the
        // message below with the dialog still open.
        Forms::unload(this);
        return;
    } catch (const AppError &e) {
        failure = e.description;
    } catch (const std::exception &e) {
        // Any standard exception is reported as well, its text read in the local 8-bit encoding.
        failure = QString::fromLocal8Bit(e.what());
    }
    MsgBox::show(QStringLiteral("Error in event frmAdvancedOptions.cmdSave_Click: ") + failure,
                 MsgBox::Buttons::OKOnly, MsgBox::Icon::None, ProgramInfo::title(), this);
}

void frmAdvancedOptions::cmdClose_Click()
{
    ErrorReport::guarded("frmAdvancedOptions.cmdClose_Click", [this] { Forms::unload(this); });
}

void frmAdvancedOptions::cmdHelp_Click()
{
    Help::ShowHelpPage(QStringLiteral("WendoraHelp15.htm"), "frmAdvancedOptions.cmdHelp_Click");
}

void frmAdvancedOptions::cmdBrowse_Click()
{
    ErrorReport::guarded("frmAdvancedOptions.cmdBrowse_Click", [this] {
        // Shows the picker again for as long as IsUsableConfigPath refuses the path in the state;
        // if that path is already usable, Cancel ends the loop at once.
        do {
            // The picker writes into state.configPath itself, through the reference it holds.
            frmBrowseConfigFile picker(m_program.state().configPath, this);
            picker.exec();
        } while (!IsUsableConfigPath(m_program.state().configPath));
        txtConfigFilePath->setText(m_program.state().configPath);
    });
}

// A window manager's close is a Cancel.
void frmAdvancedOptions::closeEvent(QCloseEvent *event)
{
    event->accept();
    Forms::closed(this);
}
