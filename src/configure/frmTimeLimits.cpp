/*
 * Builds the Time Limits dialog in code and moves the child's browsing limits between its controls
 * and the program's state. The constructor lays out one row per day inside the fraDays frame, then
 * calls Form_Load, which decodes the stored TimeLimits::Run with TimeLimits::read, fills the
 * controls and keeps any damage in m_damage for showEvent to tell. cmdOK_Click reads the controls
 * back through chosenSettings, checks them with TimeLimits::whyInvalid and writes them through
 * ListWrites::apply before the state takes them. Cancel and Esc unload through Forms::unload
 * without writing anything.
 */
#include "configure/frmTimeLimits.h"

#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "help/HelpLauncher.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"
#include "platform/ListWrites.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>

namespace {

// Indexed by row, so row 0 is Monday and row 6 Sunday; the bound Days keeps names and rows at the
// same count.
const char *const kDayNames[frmTimeLimits::Days] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                    "Friday", "Saturday", "Sunday"};

// Where the spin box stands when a day without a daily limit is given one.
constexpr int kSuggestedMinutes = 60;

// The rows inside the day frame, in twips.
constexpr int kFirstRowTop = 300;
// Each row starts 405 twips below the one before: Sunday, row 6, starts at 300 + 6 × 405 = 2730
// and ends at 2730 + 330 = 3060, inside the 3075-twip frame.
constexpr int kRowPitch = 405;
constexpr int kRowHeight = 330;

// Formats a quarter-hour number as two-digit hours and minutes: 37 gives 37 / 4 = 9 and 37 % 4 ×
// 15 = 15, so "09:15"; 96 gives "24:00", the end of the day.
QString quarterText(int quarter)
{
    return QStringLiteral("%1:%2")
        .arg(quarter / 4, 2, 10, QLatin1Char('0'))
        .arg(quarter % 4 * 15, 2, 10, QLatin1Char('0'));
}

// Lists the quarters first to last inclusive, each item keeping its number as data, so selecting
// and reading go by number rather than by text or index.
QComboBox *quarterBox(QWidget *parent, const QString &name, int first, int last, int left, int top)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (int quarter = first; quarter <= last; ++quarter)
        box->addItem(quarterText(quarter), quarter);
    box->setGeometry(twipsRect(left, top, 990, kRowHeight));
    return box;
}

// A quarter with no item makes findData return -1, which leaves the box with nothing selected;
// chosenSettings would then read 0 from it.
void selectQuarter(QComboBox *box, int quarter)
{
    box->setCurrentIndex(box->findData(quarter));
}

QLabel *label(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

// All three buttons share the column at 7200 twips, 1215 wide; only their top differs.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int top)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(twipsRect(7200, top, 1215, 375));
    // Enter in a spin box must not close the window half edited.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmTimeLimits::frmTimeLimits(ProgramControl &program, QWidget *parent, const SupervisorKey &key)
    : QDialog(parent), m_key(key), m_program(program)
{
    setObjectName(QStringLiteral("frmTimeLimits"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("Time Limits"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    DialogPlace::useDesignFont(this);

    lblIntro = label(this, QStringLiteral("lblIntro"),
                     QStringLiteral("How long and when the child may browse, day by day. Time "
                                    "counts while the browsing window is in use."),
                     twipsRect(120, 120, 8295, 255));

    chkNoLimits = new QCheckBox(
        QStringLiteral(
            "No time limits: the child may browse at any hour, for as long as they like"),
        this);
    chkNoLimits->setObjectName(QStringLiteral("chkNoLimits"));
    chkNoLimits->setGeometry(twipsRect(120, 480, 6825, kRowHeight));

    fraDays = new QWidget(this);
    fraDays->setObjectName(QStringLiteral("fraDays"));
    fraDays->setGeometry(twipsRect(0, 885, 7080, 3075));
    lblMinutesHeader = label(fraDays, QStringLiteral("lblMinutesHeader"),
                             QStringLiteral("Minutes a day"), twipsRect(1380, 0, 3060, 255));
    lblHoursHeader = label(fraDays, QStringLiteral("lblHoursHeader"),
                           QStringLiteral("Allowed hours"), twipsRect(4560, 0, 2385, 255));
    // Each row's widgets take the row number as a suffix to their object names, so Thursday's spin
    // box is spnMinutes3.
    for (int i = 0; i < Days; ++i) {
        const std::size_t d = std::size_t(i);
        const int top = kFirstRowTop + i * kRowPitch;
        const QString n = QString::number(i);
        lblDay[d] = label(fraDays, QStringLiteral("lblDay") + n, QString::fromLatin1(kDayNames[i]),
                          twipsRect(120, top, 1200, kRowHeight));

        QSpinBox *minutes = new QSpinBox(fraDays);
        minutes->setObjectName(QStringLiteral("spnMinutes") + n);
        minutes->setRange(0, TimeLimits::MaxMinutes);
        minutes->setSingleStep(TimeLimits::MinutesStep);
        minutes->setSuffix(QStringLiteral(" min"));
        // 0 is the special value, so it reads "No browsing" rather than "0 min".
        minutes->setSpecialValueText(QStringLiteral("No browsing"));
        minutes->setGeometry(twipsRect(1380, top, 1440, kRowHeight));
        spnMinutes[d] = minutes;
        lblDay[d]->setBuddy(minutes);

        QCheckBox *noLimit = new QCheckBox(QStringLiteral("No daily limit"), fraDays);
        noLimit->setObjectName(QStringLiteral("chkNoDailyLimit") + n);
        noLimit->setGeometry(twipsRect(2940, top, 1500, kRowHeight));
        chkNoDailyLimit[d] = noLimit;
        // The spin box is the connection's context, so the lambda goes when it does. The toggle
        // only follows later changes, which is why Form_Load also sets the enabled state itself.
        connect(noLimit, &QCheckBox::toggled, minutes,
                [minutes](bool unlimited) { minutes->setEnabled(!unlimited); });

        // From runs 0 to QuartersPerDay - 1 and To runs 1 to QuartersPerDay, so From can never
        // show the end of the day and To never its start.
        cboFrom[d] = quarterBox(fraDays, QStringLiteral("cboFrom") + n, 0,
                                TimeLimits::QuartersPerDay - 1, 4560, top);
        lblTo[d] = label(fraDays, QStringLiteral("lblTo") + n, QStringLiteral("to"),
                         twipsRect(5550, top, 405, kRowHeight));
        lblTo[d]->setAlignment(Qt::AlignCenter);
        cboTo[d] = quarterBox(fraDays, QStringLiteral("cboTo") + n, 1, TimeLimits::QuartersPerDay,
                              5955, top);
    }
    // Only the frame's enabled flag changes here, so a spin box switched off by its own No daily
    // limit box stays off when the frame is enabled again.
    connect(chkNoLimits, &QCheckBox::toggled, fraDays,
            [this](bool none) { fraDays->setEnabled(!none); });

    lblNote = label(this, QStringLiteral("lblNote"),
                    QStringLiteral("Minutes go in steps of 5; No browsing keeps the child from "
                                   "browsing that day.\nBrowsing is allowed from the first time "
                                   "up to the second; 24:00 is the end of the day."),
                    twipsRect(120, 4065, 8295, 420));
    lblNote->setWordWrap(true);

    cmdOK = button(this, "cmdOK", QStringLiteral("OK"), 1185);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"), 1665);
    cmdHelp = button(this, "cmdHelp", QStringLiteral("Help"), 2145);
    connect(cmdOK, &QPushButton::clicked, this, &frmTimeLimits::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTimeLimits::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmTimeLimits::cmdHelp_Click);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &frmTimeLimits::cmdHelp_Click);

    chkNoLimits->setFocus();
    // The size fits the layout above: the buttons end at 7200 + 1215 = 8415 twips across and the
    // note at 4065 + 420 = 4485 down.
    DialogPlace::fixCentred(this, 8535, 4605);

    // Called before exec(), so the controls are filled and m_damage is known before the first
    // showEvent.
    Form_Load();
}

void frmTimeLimits::Form_Load()
{
    ErrorReport::guarded("frmTimeLimits.Form_Load", [this] {
        // Only read here; the state's run is replaced only by cmdOK_Click after a successful
        // write.
        const TimeLimits::Run &run = m_program.state().settings.reserved.abytReserved3;
        const TimeLimits::Settings settings = TimeLimits::read(run);
        chkNoLimits->setChecked(!settings.enabled);
        fraDays->setEnabled(settings.enabled);
        for (std::size_t d = 0; d < std::size_t(Days); ++d) {
            const TimeLimits::Day &day = settings.days[d];
            // -1 is the stored mark for no daily limit, the same value chosenSettings writes back.
            const bool unlimited = day.minutes == -1;
            chkNoDailyLimit[d]->setChecked(unlimited);
            // setChecked emits toggled only when the state changes, so a false on a box that is
            // already unticked reaches no slot; the spin box is set directly here.
            spnMinutes[d]->setEnabled(!unlimited);
            // An unlimited day still gets the suggested 60, so unticking its box starts there
            // rather than at 0, which would read No browsing.
            spnMinutes[d]->setValue(unlimited ? kSuggestedMinutes : day.minutes);
            selectQuarter(cboFrom[d], day.firstQuarter);
            selectQuarter(cboTo[d], day.lastQuarter);
        }
        m_damage = TimeLimits::whyDamaged(run);
    });
}

// The damage is told over the window, once it stands there with the days it
// made whole, rather than before anything is on screen.
void frmTimeLimits::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_damageTold keeps the message to the first show, even if the window is hidden and shown
    // again.
    if (m_damageTold || m_damage.isEmpty())
        return;
    m_damageTold = true;
    // A zero-time single shot runs once control is back in the event loop, after this event, so
    // the window is shown before the message opens over it; with this as context, the call is
    // dropped if the dialog is gone first.
    QTimer::singleShot(0, this, [this] {
        MsgBox::show(m_damage, MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation,
                     QStringLiteral("Time Limits"), this);
    });
}

TimeLimits::Settings frmTimeLimits::chosenSettings() const
{
    TimeLimits::Settings settings;
    settings.enabled = !chkNoLimits->isChecked();
    for (std::size_t d = 0; d < std::size_t(Days); ++d) {
        TimeLimits::Day &day = settings.days[d];
        // A ticked box gives -1 whatever value the spin box holds.
        day.minutes = chkNoDailyLimit[d]->isChecked() ? -1 : spnMinutes[d]->value();
        day.firstQuarter = cboFrom[d]->currentData().toInt();
        day.lastQuarter = cboTo[d]->currentData().toInt();
    }
    return settings;
}

void frmTimeLimits::cmdOK_Click()
{
    ErrorReport::guarded("frmTimeLimits.cmdOK_Click", [this] {
        const TimeLimits::Settings chosen = chosenSettings();
        // Checked before anything is written; an empty text means the settings can be stored.
        const QString invalid = TimeLimits::whyInvalid(chosen);
        if (!invalid.isEmpty()) {
            MsgBox::show(invalid, MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation,
                         QStringLiteral("Time Limits"), this);
            return;
        }
        ProgramState &state = m_program.state();
        // A copy: write changes only it, so a failure below leaves the state's run as it was.
        TimeLimits::Run run = state.settings.reserved.abytReserved3;
        TimeLimits::write(chosen, run);

        // A failure to write shows its own message, not the error report, and
        // leaves the program with the limits it had.
        bool written = false;
        QString failure;
        try {
            ListWrites::apply(state.configPath, m_key, ListChange::SetTimeLimits{run});
            written = true;
        } catch (const AppError &e) {
            failure = e.description;
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        if (!written) {
            MsgBox::show(QStringLiteral("Error in event frmTimeLimits.cmdOK_Click: ") + failure,
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::None, ProgramInfo::title(), this);
            return;
        }
        // The state takes the new run only once the list holds it, and only then does the dialog
        // unload.
        state.settings.reserved.abytReserved3 = run;
        Forms::unload(this);
    });
}

void frmTimeLimits::cmdCancel_Click()
{
    ErrorReport::guarded("frmTimeLimits.cmdCancel_Click", [this] { Forms::unload(this); });
}

void frmTimeLimits::cmdHelp_Click()
{
    Help::ShowHelpPage(QStringLiteral("WendoraHelp17.htm"), "frmTimeLimits.cmdHelp_Click");
}

void frmTimeLimits::reject()
{
    cmdCancel_Click();
}

// A window manager's close is a Cancel.
void frmTimeLimits::closeEvent(QCloseEvent *event)
{
    // Unlike Cancel, this does not go through Forms::unload: the close is accepted and
    // Forms::closed is told.
    event->accept();
    Forms::closed(this);
}
