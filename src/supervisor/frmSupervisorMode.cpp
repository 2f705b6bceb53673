/*
 * Runs the floating Supervisor Mode strip. The constructor stores the opening password in m_key
 * and builds a painted title strip, an address box and three buttons. Form_Load then saves the
 * shortcut flag and enables shortcuts. Every resizeEvent re-lays the controls through
 * SupervisorModeLayout, and every close passes through closeEvent into Form_Unload. Form_Unload
 * clears supervisorMode, blanks the key, and disables shortcuts again only if they had been
 * disabled at load. Dragging the surface or the strip first tries the platform's system move and
 * otherwise follows the pointer from a stored offset.
 */
#include "supervisor/frmSupervisorMode.h"

#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "help/HelpLauncher.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"
#include "platform/UiFont.h"
#include "platform/WebBrowser.h"
#include "rules/SupervisorModeLayout.h"
#include "supervisor/Favourites.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

using namespace basBrowser;

frmSupervisorMode::frmSupervisorMode(ProgramControl &program, WebBrowser *content, QWidget *parent,
                                     const QString &supervisorPassword)
    : QWidget(parent), m_program(program), m_content(content)
{
    m_key.replace(supervisorPassword);
    setObjectName(QStringLiteral("frmSupervisorMode"));
    Forms::add(this);
    // A sizable border without a caption bar, kept above the other windows and
    // out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    DialogPlace::useDesignFont(this);

    lblTitleBar = new QLabel(QStringLiteral(" Supervisor Mode"), this);
    lblTitleBar->setObjectName(QStringLiteral("lblTitleBar"));
    lblTitleBar->setGeometry(twipsRect(0, 0, 6075, 225));
    lblTitleBar->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    lblTitleBar->setAutoFillBackground(true);
    QPalette strip = lblTitleBar->palette();
    strip.setColor(QPalette::Window,
                   QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    strip.setColor(QPalette::WindowText, Qt::white);
    lblTitleBar->setPalette(strip);
    // Presses on the strip reach eventFilter rather than the label, which is what lets the strip
    // drag the window.
    lblTitleBar->installEventFilter(this);

    cmdCloseForm = new QPushButton(this);
    cmdCloseForm->setObjectName(QStringLiteral("cmdCloseForm"));
    cmdCloseForm->setGeometry(twipsRect(5825, 15, 230, 195));
    cmdCloseForm->setIcon(QIcon(QStringLiteral(":/art/close.png")));
    cmdCloseForm->setIconSize(QSize(8, 8));
    // Clicking the cross leaves the keyboard focus in the address box.
    cmdCloseForm->setFocusPolicy(Qt::NoFocus);

    Label1 = DialogPlace::label(this, "Label1", QStringLiteral("Address:"),
                                twipsRect(60, 330, 720, 255));
    txtAddress = new QLineEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    txtAddress->setGeometry(twipsRect(780, 270, 2990, 315));
    txtAddress->setToolTip(QStringLiteral("Type address of web page"));

    const auto button = [this](const char *name, const QString &caption, const QString &tip,
                               int left) {
        QPushButton *b = DialogPlace::button(this, name, caption, twipsRect(left, 255, 600, 350));
        b->setToolTip(tip);
        return b;
    };
    cmdGoToAddress =
        button("cmdGoToAddress", QStringLiteral("Go To"), QStringLiteral("Go to address"), 3975);
    cmdAddToFavorites = button("cmdAddToFavorites", QStringLiteral("Add"),
                               QStringLiteral("Add Current Site to Favorites"), 4675);
    cmdHelp = button("cmdHelp", QStringLiteral("Help"), QStringLiteral("Help with Supervisor Mode"),
                     5375);

    // Enter in the address box goes there; nothing is typed and nothing beeps.
    connect(txtAddress, &QLineEdit::returnPressed, this, &frmSupervisorMode::cmdGoToAddress_Click);
    connect(cmdGoToAddress, &QPushButton::clicked, this, &frmSupervisorMode::cmdGoToAddress_Click);
    connect(cmdAddToFavorites, &QPushButton::clicked, this,
            &frmSupervisorMode::cmdAddToFavorites_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSupervisorMode::cmdHelp_Click);
    connect(cmdCloseForm, &QPushButton::clicked, this, &frmSupervisorMode::cmdCloseForm_Click);

    // Its designed place near the top left corner of the screen, not centred.
    setGeometry(twipsRect(270, 1095, 6075, 675));
    // This first minimum ignores the frame; Form_Resize later subtracts the frame width once the
    // window manager has drawn it.
    setMinimumWidth(twipsToPixels(SupervisorModeLayout::MinimumWidth));
    Form_Load();
}

void frmSupervisorMode::Form_Load()
{
    // Read before EnableShortcuts runs, so Form_Unload can restore the setting exactly as it was
    // found at load.
    mbytSavedDisableShortcuts = m_program.state().settings.flags.disableShortcuts;
    m_program.EnableShortcuts();
}

void frmSupervisorMode::showTopmost()
{
    show();
    raise();
    activateWindow();
    txtAddress->setFocus();
}

void frmSupervisorMode::Form_Unload()
{
    m_program.state().supervisorMode = false;
    // Closed, the window no longer opens the list.
    m_key.replace(QString());
    // Only a saved value of 1 disables shortcuts again; any other value leaves them enabled.
    if (mbytSavedDisableShortcuts == 1)
        m_program.DisableShortcuts();
}

void frmSupervisorMode::Form_Resize()
{
    using namespace SupervisorModeLayout;
    // Outer sizes take in the border the window manager draws round the window.
    const QSize border = frameGeometry().size() - size();
    // Each step has its own ignoringFailure, so a failure in one still lets the later steps run.
    ErrorReport::ignoringFailure([&] { setFixedHeight(twipsToPixels(Height) - border.height()); });
    ErrorReport::ignoringFailure([&] {
        setMinimumWidth(twipsToPixels(MinimumWidth) - border.width());
        // The least width in whole pixels is a little under its twips.
        int outerWidth = pixelsToTwips(frameGeometry().width());
        // Without this, the exact minimum would convert back to slightly fewer twips than
        // MinimumWidth and be judged too narrow.
        if (frameGeometry().width() == twipsToPixels(MinimumWidth))
            outerWidth = MinimumWidth;
        const std::optional<Controls> controls = controlsFor(outerWidth, pixelsToTwips(width()));
        if (!controls) {
            // When there is no layout for this width, the window is pulled back to the minimum.
            // That triggers another resizeEvent and a second pass.
            resize(twipsToPixels(MinimumWidth) - border.width(), height());
            return;
        }
        txtAddress->resize(twipsToPixels(controls->addressWidth), txtAddress->height());
        cmdGoToAddress->move(twipsToPixels(controls->goToLeft), cmdGoToAddress->y());
        cmdAddToFavorites->move(twipsToPixels(controls->addLeft), cmdAddToFavorites->y());
        cmdHelp->move(twipsToPixels(controls->helpLeft), cmdHelp->y());
        lblTitleBar->resize(twipsToPixels(controls->titleWidth), lblTitleBar->height());
    });
    ErrorReport::ignoringFailure([&] {
        // The cross is placed from the current client width, in its own guard, so it still moves
        // even if the control layout failed.
        cmdCloseForm->move(twipsToPixels(closeButtonLeft(pixelsToTwips(width()),
                                                         pixelsToTwips(cmdCloseForm->width()))),
                           cmdCloseForm->y());
    });
}

void frmSupervisorMode::cmdGoToAddress_Click()
{
    ErrorReport::guarded("frmSupervisorMode.cmdGoToAddress_Click", [this] {
        // An empty box does nothing; any other text is passed to the content pane exactly as
        // typed.
        if (!txtAddress->text().isEmpty())
            m_content->Navigate2(txtAddress->text());
    });
}

void frmSupervisorMode::cmdAddToFavorites_Click()
{
    // m_key holds the password that opened or last renewed the window, and Form_Unload blanks it.
    AddToFavourites(m_program, m_content->LocationURL(), m_content->LocationName(), this, m_key);
}

void frmSupervisorMode::cmdHelp_Click()
{
    Help::ShowHelpPage(QStringLiteral("WendoraHelp13.htm"), "frmSupervisorMode.cmdHelp_Click");
}

void frmSupervisorMode::cmdCloseForm_Click()
{
    // Unloading goes through the Forms registry; per the comment on closeEvent, Form_Unload still
    // runs on this route.
    Forms::unload(this);
}

void frmSupervisorMode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// However it is closed (its cross, the window manager, the program's end), the
// window is unloaded: the next Supervisor Mode loads it afresh.
void frmSupervisorMode::closeEvent(QCloseEvent *event)
{
    // A failure in Form_Unload is reported, but the close itself still goes ahead.
    ErrorReport::guarded("frmSupervisorMode.Form_Unload", [this] { Form_Unload(); });
    event->accept();
    // Forms::closed is called only after Form_Unload, so the window counts as loaded until its
    // state has been put back.
    Forms::closed(this);
}

void frmSupervisorMode::beginDrag(const QPoint &globalPosition)
{
    // A stale offset is cleared first. When the platform takes over the move, the offset stays
    // empty and followDrag does nothing.
    m_dragOffset.reset();
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // move() places the frame, so the offset is measured from the frame. Example: a press at
    // (300,200) with the frame at (250,180) gives an offset of (50,20), and a pointer at (310,215)
    // then moves the frame to (260,195).
    m_dragOffset = globalPosition - frameGeometry().topLeft();
}

void frmSupervisorMode::followDrag(const QPoint &globalPosition)
{
    if (m_dragOffset)
        move(globalPosition - *m_dragOffset);
}

void frmSupervisorMode::mousePressEvent(QMouseEvent *event)
{
    beginDrag(event->globalPosition().toPoint());
}

void frmSupervisorMode::mouseMoveEvent(QMouseEvent *event)
{
    followDrag(event->globalPosition().toPoint());
}

void frmSupervisorMode::mouseReleaseEvent(QMouseEvent *)
{
    m_dragOffset.reset();
}

bool frmSupervisorMode::eventFilter(QObject *watched, QEvent *event)
{
    // Events for any other watched object take Qt's default path.
    if (watched != lblTitleBar)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        beginDrag(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        // Consuming the press keeps the label from handling it and sends the following moves to
        // followDrag.
        return true;
    case QEvent::MouseMove:
        followDrag(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        m_dragOffset.reset();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
