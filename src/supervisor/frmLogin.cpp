/*
 * Builds the supervisor password dialog on AskPasswordDialog, which receives the prompt and
 * error-message rectangles, and adds a column of five buttons at the right. The Configure,
 * Supervisor Mode and More time clicks each pass a Choice to chooseWithPassword; Cancel calls
 * cancel and Help opens a page. Whether the time-limit rule is enabled in the reserved settings
 * decides two things: whether More time is visible, and how far Cancel, Help and the dialog's
 * bottom move down. Form_Load runs last, after the buttons, connections and tab order exist.
 */
#include "supervisor/frmLogin.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "help/HelpLauncher.h"
#include "platform/DialogPlace.h"
#include "platform/Pointers.h"
#include "rules/TimeLimits.h"
#include "supervisor/PasswordBox.h"

#include <QPushButton>

frmLogin::frmLogin(ProgramState &state, QWidget *parent)
    : AskPasswordDialog(state, "frmLogin", QStringLiteral("Enter Supervisor Password"), parent,
                        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
                        twipsRect(120, 240, 2400, 255), twipsRect(120, 540, 2400, 315),
                        QStringLiteral("Invalid Password, try again!"))
{
    setCursor(Pointers::hand());

    // The design's 1455 twips are too narrow for "Supervisor Mode" in the
    // stand-in fonts, which run wider than the design's own.
    const auto button = [this](const char *name, const QString &caption, int top) {
        return DialogPlace::button(this, name, caption, twipsRect(2625, top, 1575, 375));
    };
    // More time sits below Supervisor Mode where the list sets time limits;
    // otherwise the dialog keeps its design.
    const bool limits = TimeLimits::read(state.settings.reserved.abytReserved3).enabled;
    // 465 twips is the step between button tops (120, 585, 1050). With limits on, Cancel moves
    // from 1050 to 1515 and Help from 1515 to 1980, clearing the slot that More time takes. With
    // limits off, Cancel sits on the hidden More time button.
    const int below = limits ? 465 : 0;
    cmdConfigure = button("cmdConfigure", QStringLiteral("Configure..."), 120);
    cmdSupervisorMode = button("cmdSupervisorMode", QStringLiteral("Supervisor Mode"), 585);
    cmdMoreTime = button("cmdMoreTime", QStringLiteral("More time..."), 1050);
    cmdMoreTime->setVisible(limits);
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"), 1050 + below);
    cmdHelp = button("cmdHelp", QStringLiteral("Help"), 1515 + below);
    cmdConfigure->setDefault(true);
    // Help receives the base dialog's cancel role and Cancel its close role; what each role does
    // is decided in AskPasswordDialog.
    setCancelButton(cmdHelp);
    setCloseButton(cmdCancel);
    connect(cmdConfigure, &QPushButton::clicked, this, &frmLogin::cmdConfigure_Click);
    connect(cmdSupervisorMode, &QPushButton::clicked, this, &frmLogin::cmdSupervisorMode_Click);
    connect(cmdMoreTime, &QPushButton::clicked, this, &frmLogin::cmdMoreTime_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmLogin::cmdHelp_Click);

    // The chain runs down the column; a hidden More time takes no focus, so Tab goes straight from
    // Supervisor Mode to Cancel.
    setTabOrder(txtPassword, cmdConfigure);
    setTabOrder(cmdConfigure, cmdSupervisorMode);
    setTabOrder(cmdSupervisorMode, cmdMoreTime);
    setTabOrder(cmdMoreTime, cmdCancel);
    setTabOrder(cmdCancel, cmdHelp);
    txtPassword->setFocus();

    // The height 2010 is Help's bottom (1515 + 375 = 1890) plus a 120-twip margin; with limits on,
    // it grows by the same 465 as Help's top.
    DialogPlace::fixCentred(this, 4320, 2010 + below);
    Form_Load();
}

void frmLogin::Form_Load()
{
    loadEmpty("frmLogin.Form_Load");
}

void frmLogin::cmdConfigure_Click()
{
    // Each of the three choice buttons only names its Choice; checking the typed password and
    // ending the dialog belong to chooseWithPassword.
    chooseWithPassword(Choice::Configure);
}

void frmLogin::cmdSupervisorMode_Click()
{
    chooseWithPassword(Choice::SupervisorMode);
}

void frmLogin::cmdMoreTime_Click()
{
    chooseWithPassword(Choice::MoreTime);
}

void frmLogin::cmdCancel_Click()
{
    cancel();
}

void frmLogin::cmdHelp_Click()
{
    Help::ShowHelpPage(QStringLiteral("WendoraHelp11.htm"), "frmLogin.cmdHelp_Click");
}
