/*
 * Runs the configuration screen: a grid of sites edited through a floating line editor, with
 * menus, a toolbar and the save. Form_Load fills the grid from SiteList::Read. The grid's and
 * editor's keys reach eventFilter first, which routes them through Form_KeyDown and the KeyPress
 * handlers. openEditor places txtInput over the current cell and remembers that cell, and
 * txtInput_LostFocus writes the text back there and hides the editor. mblnChanged records unsaved
 * edits; closing asks about them in Form_QueryUnload, and saveList writes every grid row through
 * ListWrites under the supervisor key.
 */
#include "configure/frmConfigure.h"

#include "configure/SiteList.h"
#include "configure/frmAdvancedOptions.h"
#include "configure/frmBrowseImage.h"
#include "configure/frmTimeLimits.h"
#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "help/HelpLauncher.h"
#include "help/frmAbout.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyAscii.h"
#include "platform/ListWrites.h"
#include "platform/MessageBox.h"
#include "platform/UiFont.h"
#include "rules/ConfigureRules.h"
#include "supervisor/frmSetPassword.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace basBrowser;
using ConfigureRules::Cell;

namespace {

// Indexed by grid column minus one, so column 1 is Description; also used to name the cell in the
// save's error message.
const QString kColumnTitles[] = {QStringLiteral("Description"), QStringLiteral("Site Address"),
                                 QStringLiteral("Image file name")};

// The grid as placing the editor sees it, in twips.
ConfigureRules::GridMeasures measuresOf(const FlexGrid &grid)
{
    // Column widths are taken for every column, row heights only from row 0 to the current row;
    // pixelX and pixelY give one pixel in twips.
    ConfigureRules::GridMeasures m;
    m.left = pixelsToTwips(grid.x());
    m.top = pixelsToTwips(grid.y());
    m.fixedSingleBorder = grid.BorderStyle() == 1;
    m.gridLines = grid.GridLines();
    for (int c = 0; c < grid.Cols(); ++c)
        m.colWidths.append(grid.ColWidth(c));
    for (int r = 0; r <= grid.Row(); ++r)
        m.rowHeights.append(grid.RowHeight(r));
    m.fixedCols = grid.FixedCols();
    m.fixedRows = grid.FixedRows();
    m.leftCol = grid.LeftCol();
    m.topRow = grid.TopRow();
    m.leftColHidden = grid.LeftColHidden();
    m.topRowHidden = grid.TopRowHidden();
    m.current = {grid.Row(), grid.Col()};
    m.pixelX = pixelsToTwips(1);
    m.pixelY = pixelsToTwips(1);
    return m;
}

// A filled line in one of the parent's palette colours; Form_Resize gives it its place and a
// height of one pixel.
QFrame *edgeLine(QWidget *parent, const char *name, QPalette::ColorRole colour)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, parent->palette().color(colour));
    line->setPalette(palette);
    return line;
}

} // namespace

frmConfigure::frmConfigure(ProgramControl &program, QWidget *parent,
                           const QString &supervisorPassword)
    : QDialog(parent), m_program(program)
{
    // The key built from the password goes to the dialogs opened here and to the save, which write
    // the list with it.
    m_key.replace(supervisorPassword);
    setObjectName(QStringLiteral("frmConfigure"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("Configuration Screen"));
    setWindowIcon(QIcon(QStringLiteral(":/art/configure/icon.png")));
    // No minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    // The form's own area begins under the menu bar; its font is the form's,
    // while the menus keep the system's.
    m_client = new QWidget(this);
    m_client->setFont(uiFont(QStringLiteral("Arial"), 8.25, true));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // No size constraint: the layout neither fixes the window's size nor sets a minimum from its
    // contents.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_client);

    createMenus();
    createToolbar();

    // A sunken edge under the menu bar.
    Line1 = edgeLine(m_client, "Line1", QPalette::Dark);
    Line2 = edgeLine(m_client, "Line2", QPalette::Light);

    grdSites = new FlexGrid(m_client);
    grdSites->setObjectName(QStringLiteral("grdSites"));
    grdSites->setFont(uiFont(QStringLiteral("Arial"), 8.25));
    QPalette gridColours = grdSites->palette();
    gridColours.setColor(QPalette::Base, Qt::white);
    // The grid's text takes the palette's button text colour.
    gridColours.setColor(QPalette::Text, gridColours.color(QPalette::ButtonText));
    grdSites->setPalette(gridColours);
    grdSites->setCols(4);
    grdSites->setRows(ConfigureRules::LastRow + 1); // and the fixed header row
    grdSites->move(twipsToPixels(120), twipsToPixels(600));
    connect(grdSites, &FlexGrid::KeyPress, this, &frmConfigure::grdSites_KeyPress);
    connect(grdSites, &FlexGrid::DblClick, this, &frmConfigure::grdSites_DblClick);

    txtInput = new QLineEdit(m_client);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setFont(uiFont(QStringLiteral("Arial"), 8.25));
    // No frame, so the editor fits over a cell; its own background sets it apart from the grid.
    txtInput->setFrame(false);
    QPalette editorColours = txtInput->palette();
    editorColours.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    txtInput->setPalette(editorColours);
    // Hidden until a cell is opened; txtInput_LostFocus takes its visibility as the sign that an
    // edit is open.
    txtInput->hide();
    // Whatever changes the editor's text is a change to save: keys, but also
    // text from an input method (dead keys, compose, IBus) and pasted text,
    // which reach the editor without a key event.
    connect(txtInput, &QLineEdit::textEdited, this, [this] { mblnChanged = true; });

    // Key preview: the form sees the keys of its controls first.
    grdSites->installEventFilter(this);
    txtInput->installEventFilter(this);

    // Sized to the primary screen's available area first; with no primary screen the size is left
    // as it is.
    if (const QScreen *screen = QApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    // Called last, once the grid and the editor exist.
    Form_Load();
}

void frmConfigure::createMenus()
{
    // Adds one action with its name, caption, shortcut and handler; an empty QKeySequence gives no
    // shortcut.
    const auto item = [this](QMenu *menu, const char *name, const QString &caption,
                             QKeySequence shortcut, void (frmConfigure::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto menu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };

    mnuFile = menu("mnuFile", QStringLiteral("File"));
    mnuSave = item(mnuFile, "mnuSave", QStringLiteral("Save and Close"), Qt::Key_F9,
                   &frmConfigure::mnuSave_Click);
    mnuBrowseImage = item(mnuFile, "mnuBrowseImage", QStringLiteral("Browse Image..."), Qt::Key_F7,
                          &frmConfigure::mnuBrowseImage_Click);
    mnuClose =
        item(mnuFile, "mnuClose", QStringLiteral("Close"), {}, &frmConfigure::mnuClose_Click);

    mnuEdit = menu("mnuEdit", QStringLiteral("Edit"));
    mnuInsertRow = item(mnuEdit, "mnuInsertRow", QStringLiteral("Insert Row"), Qt::Key_F3,
                        &frmConfigure::mnuInsertRow_Click);
    mnuDeleteRow = item(mnuEdit, "mnuDeleteRow", QStringLiteral("Delete Row..."), Qt::Key_F8,
                        &frmConfigure::mnuDeleteRow_Click);

    mnuOptions = menu("mnuOptions", QStringLiteral("Options"));
    mnuChangePassword = item(mnuOptions, "mnuChangePassword", QStringLiteral("Change Password..."),
                             {}, &frmConfigure::mnuChangePassword_Click);
    mnuAdvancedOptions =
        item(mnuOptions, "mnuAdvancedOptions", QStringLiteral("Advanced Options..."), {},
             &frmConfigure::mnuAdvancedOptions_Click);
    mnuTimeLimits = item(mnuOptions, "mnuTimeLimits", QStringLiteral("Time Limits..."), {},
                         &frmConfigure::mnuTimeLimits_Click);
    mnuRefusedSites = item(mnuOptions, "mnuRefusedSites", QStringLiteral("Refused Sites..."),
                           Qt::Key_F6, &frmConfigure::mnuRefusedSites_Click);

    Help = menu("Help", QStringLiteral("Help"));
    mnuHelp =
        item(Help, "mnuHelp", QStringLiteral("Help"), Qt::Key_F1, &frmConfigure::mnuHelp_Click);
    mnuWeb = item(Help, "mnuWeb", QStringLiteral("Brandivar on the Web"), {},
                  &frmConfigure::mnuWeb_Click);
    mnuAbout = item(Help, "mnuAbout", QStringLiteral("About"), {}, &frmConfigure::mnuAbout_Click);
}

// The buttons sit in one row, 120 twips from the top and 375 twips square; createToolbar puts
// their left edges 375 apart.
QToolButton *frmConfigure::toolButton(const char *name, int left, const char *picture,
                                      const QString &tip)
{
    auto *button = new QToolButton(m_client);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipsRect(left, 120, 375, 375));
    button->setIcon(QIcon(QStringLiteral(":/art/configure/") + QString::fromLatin1(picture)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    // The focus stays with the grid or the editor.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void frmConfigure::createToolbar()
{
    cmdSave = toolButton("cmdSave", 120, "save.gif",
                         QStringLiteral("Save changes to Favorites and return to main screen"));
    cmdInsertRow =
        toolButton("cmdInsertRow", 495, "insert_row.gif", QStringLiteral("Insert a new row"));
    cmdDeleteRow =
        toolButton("cmdDeleteRow", 870, "delete_row.gif", QStringLiteral("Delete a Row"));
    cmdBrowseImage = toolButton("cmdBrowseImage", 1245, "browse_image.gif",
                                QStringLiteral("Browse for an image file"));
    cmdHelp =
        toolButton("cmdHelp", 1620, "help.gif", QStringLiteral("Launches Help for this screen"));
    // Each button runs the same handler as its menu item.
    connect(cmdSave, &QToolButton::clicked, this, &frmConfigure::mnuSave_Click);
    connect(cmdInsertRow, &QToolButton::clicked, this, &frmConfigure::mnuInsertRow_Click);
    connect(cmdDeleteRow, &QToolButton::clicked, this, &frmConfigure::mnuDeleteRow_Click);
    connect(cmdBrowseImage, &QToolButton::clicked, this, &frmConfigure::mnuBrowseImage_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmConfigure::mnuHelp_Click);
}

void frmConfigure::Form_Load()
{
    // Reset before loading: filling the grid below is not a change to save.
    mblnChanged = false;
    ErrorReport::guarded("frmConfigure.Form_Load", [this] {
        for (int c = 1; c <= 3; ++c)
            grdSites->setTextMatrix(0, c, kColumnTitles[c - 1]);
        const SiteList::Loaded loaded = SiteList::Read(m_program.state().configPath);
        // Rows are filled from 1, under the header row 0; grid rows past the loaded ones keep
        // whatever they held.
        for (int r = 1; r <= int(loaded.rows.size()); ++r) {
            const SiteList::Row &row = loaded.rows[r - 1];
            grdSites->setTextMatrix(r, 1, row.description);
            grdSites->setTextMatrix(r, 2, row.siteAddress);
            grdSites->setTextMatrix(r, 3, row.imageFile);
        }
        // The current cell starts at row 1, column 1, the first site's description.
        grdSites->setRow(1);
        grdSites->setCol(1);
        // Set by an empty read, whether the file failed or simply held no records; saveList
        // refuses to save while it is set.
        m_listUnread = loaded.rows.isEmpty();
        // Thrown only once the grid holds what could be read, so the report comes with those rows
        // on screen.
        if (loaded.failure)
            throw *loaded.failure;
    });
}

void frmConfigure::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmConfigure::Form_Resize()
{
    // Measured on the frame, title bar included, in twips; ResizeScreen may leave the grid's
    // height or width unset, and that size then stays as it is.
    const QRect outer = frameGeometry();
    const ConfigureRules::ScreenLayout layout =
        ConfigureRules::ResizeScreen(pixelsToTwips(outer.width()), pixelsToTwips(outer.height()),
                                     pixelsToTwips(grdSites->width()));
    if (layout.gridHeight)
        grdSites->resize(grdSites->width(), twipsToPixels(*layout.gridHeight));
    if (layout.gridWidth)
        grdSites->resize(twipsToPixels(*layout.gridWidth), grdSites->height());
    // All four column widths, column 0 included, are set again on every resize.
    for (int c = 0; c < 4; ++c)
        grdSites->setColWidth(c, layout.colWidths[std::size_t(c)]);
    // The two lines make the sunken edge: the dark one at the top, the light one 15 twips lower,
    // both as wide as the client area.
    Line1->setGeometry(0, 0, m_client->width(), 1);
    Line2->setGeometry(0, twipsToPixels(15), Line1->width(), 1);
}

bool frmConfigure::eventFilter(QObject *watched, QEvent *event)
{
    // Only the grid and the editor are filtered; events of any other object pass untouched.
    if (watched != grdSites && watched != txtInput)
        return false;
    if (event->type() == QEvent::FocusOut && watched == txtInput) {
        // Opening a menu is no leaving: its command decides.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            txtInput_LostFocus();
        return false;
    }
    // Input method text comes without a key event, so it takes its own route.
    if (event->type() == QEvent::InputMethod)
        return inputMethodText(watched, *static_cast<QInputMethodEvent *>(event));
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    int keyCode = key->key();
    // Form_KeyDown may set keyCode to 0, which consumes the key here.
    Form_KeyDown(keyCode, static_cast<QWidget *>(watched));
    if (keyCode == 0)
        return true;
    if (watched == txtInput) {
        // Alt with a letter types nothing here either, though the line editor would.
        if (key->modifiers() & Qt::AltModifier)
            return true;
        // Tab moves the focus on; it types nothing into the editor.
        const int typed = keyAscii(*key);
        // Returns false, leaving the editor to handle the key itself, when typeIntoEditor leaves
        // the character unchanged; 0 is a key with no character.
        return typed != 0 && typed != 9 && typeIntoEditor(typed, true);
    }
    return false;
}

void frmConfigure::Form_KeyDown(int &keyCode, QWidget *focused)
{
    ErrorReport::guarded("frmConfigure.Form_KeyDown", [&] {
        // Enter needs nothing here: the grid and the editor take it as the character 13.
        if (keyCode == Qt::Key_Escape) {
            // Esc puts the cell's text back into the editor, undoing what was typed since it
            // opened; the key then goes on as usual.
            txtInput->setText(grdSites->Text());
        } else if (keyCode == Qt::Key_F2) {
            keyCode = 0;
            // F2 is consumed, and a Backspace with the text \b is sent to the focused control
            // instead.
            QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier,
                                QStringLiteral("\b"));
            QCoreApplication::sendEvent(focused, &backspace);
        }
    });
}

void frmConfigure::grdSites_DblClick()
{
    // A double-click opens the editor as Backspace does: the text kept and the cursor at its end.
    grdSites_KeyPress(8);
}

void frmConfigure::grdSites_KeyPress(int keyAscii)
{
    ErrorReport::guarded("frmConfigure.grdSites_KeyPress", [&] {
        // Tab moves to the next cell without opening the editor.
        if (keyAscii == 9) {
            moveToNextCell();
            return;
        }
        openEditor(keyAscii);
        // Only printable characters are typed into the new editor, replacing the selected text;
        // Enter (13) and Backspace (8) just open it.
        if (keyAscii > 31)
            typeIntoEditor(keyAscii, false);
    });
}

bool frmConfigure::inputMethodText(QObject *watched, QInputMethodEvent &event)
{
    bool handled = false;
    const char *routine =
        watched == grdSites ? "frmConfigure.grdSites_KeyPress" : "frmConfigure.txtInput_KeyPress";
    ErrorReport::guarded(routine, [&] {
        if (watched == grdSites) {
            // Text being composed or committed on the grid opens the editor as
            // a typed character does, and the editor takes the text.
            if (event.commitString().isEmpty() && event.preeditString().isEmpty())
                return;
            openEditor(0);
            // The same event goes on to the editor, preedit and commit alike, so the composition
            // carries on there.
            QCoreApplication::sendEvent(txtInput, &event);
            handled = true;
            return;
        }
        const QString lower = event.commitString().toLower();
        // Only committed text in the Site Address column is rewritten, and only when lower-casing
        // changes it; otherwise the editor takes the event as it came.
        if (grdSites->Col() != ConfigureRules::SiteAddressColumn || lower == event.commitString())
            return;
        // Addresses come out in lower case, however they are typed.
        QInputMethodEvent lowered(event.preeditString(), event.attributes());
        // The replacement range is kept, so text the input method replaces still lands in the same
        // place.
        lowered.setCommitString(lower, event.replacementStart(), event.replacementLength());
        QCoreApplication::sendEvent(txtInput, &lowered);
        handled = true;
    });
    return handled;
}

void frmConfigure::openEditor(int keyAscii)
{
    // A cell scrolled out of view comes back, so the editor lands on it.
    grdSites->ShowCell(grdSites->Row(), grdSites->Col());
    grid_text_move(grdSites, txtInput);
    mintEditRow = grdSites->Row();
    mintEditCol = grdSites->Col();
    // Sized after the move; the size and the top-left both come from the same measures of the
    // current cell.
    const QSize size = ConfigureRules::EditorSize(measuresOf(*grdSites));
    txtInput->resize(twipsToPixels(size.width()), twipsToPixels(size.height()));
    txtInput->setText(grdSites->Text());
    txtInput->show();
    txtInput->raise();
    txtInput->setFocus();
    // Enter opens with the cursor at the start and Backspace with it at the end; anything else
    // selects the whole text, so the first typed character replaces it.
    if (keyAscii == 13) {
        txtInput->setCursorPosition(0);
    } else if (keyAscii == 8) {
        txtInput->end(false);
    } else {
        txtInput->selectAll();
    }
}

bool frmConfigure::typeIntoEditor(int keyAscii, bool fromKeyEvent)
{
    int typed = keyAscii;
    txtInput_KeyPress(typed);
    // From a key event an unchanged character is left to the editor's own handling; from the grid
    // the editor had no event, so it is inserted here unless consumed.
    if (fromKeyEvent && typed == keyAscii)
        return false; // the editor takes the key as it came
    // 0 means txtInput_KeyPress consumed the character, as it does with Enter.
    if (typed != 0)
        txtInput->insert(QString(QChar(char16_t(typed))));
    return true;
}

void frmConfigure::txtInput_KeyPress(int &keyAscii)
{
    ErrorReport::guarded("frmConfigure.txtInput_KeyPress", [&] {
        // Set for every character, Enter included, before any text has changed.
        mblnChanged = true;
        if (keyAscii == 13) {
            grdSites->setFocus();
            // Committed before moving on, so the text goes to the cell the editor was opened on.
            txtInput_LostFocus();
            keyAscii = 0;
            moveToNextCell();
        } else if (grdSites->Col() == ConfigureRules::SiteAddressColumn) {
            const QChar typed{char16_t(keyAscii)};
            // Upper case becomes lower case in the address column: typing 'W' gives 'w'.
            if (typed.isUpper())
                keyAscii = typed.toLower().unicode();
        }
    });
}

void frmConfigure::txtInput_LostFocus()
{
    // m_committing stops re-entry: moving the focus to the grid below makes the editor lose the
    // focus again.
    if (!txtInput->isVisible() || m_committing)
        return;
    m_committing = true;
    ErrorReport::guarded("frmConfigure.txtInput_LostFocus", [this] {
        const int row = grdSites->Row();
        const int col = grdSites->Col();
        // Writes to the cell the editor was opened on, then restores the current cell, which may
        // have moved since.
        grdSites->setRow(mintEditRow);
        grdSites->setCol(mintEditCol);
        grdSites->setText(txtInput->text());
        txtInput->setCursorPosition(0);
        if (txtInput->hasFocus())
            grdSites->setFocus();
        txtInput->hide();
        grdSites->setRow(row);
        grdSites->setCol(col);
    });
    m_committing = false;
}

void frmConfigure::grid_text_move(FlexGrid *grid, QWidget *textBox)
{
    ErrorReport::guarded("frmConfigure.grid_text_move", [&] {
        const QPoint topLeft = ConfigureRules::EditorTopLeft(measuresOf(*grid));
        textBox->move(twipsToPixels(topLeft.x()), twipsToPixels(topLeft.y()));
    });
}

void frmConfigure::moveToNextCell()
{
    // NextCell decides where the move goes, and ShowCell scrolls that cell into view.
    const Cell next = ConfigureRules::NextCell({grdSites->Row(), grdSites->Col()});
    grdSites->setRow(next.row);
    grdSites->setCol(next.col);
    grdSites->ShowCell(next.row, next.col);
}

// Needed by the commands because the toolbar buttons take no focus, so clicking one does not make
// the editor lose it; a no-op when no editor is shown.
void frmConfigure::commitOpenEdit()
{
    txtInput_LostFocus();
}

void frmConfigure::mnuInsertRow_Click()
{
    ErrorReport::guarded("frmConfigure.mnuInsertRow_Click", [this] {
        // The open edit is committed first, so its text lands in its own row before any row moves.
        commitOpenEdit();
        grdSites->AddItem(QString(), grdSites->Row());
    });
}

void frmConfigure::mnuDeleteRow_Click()
{
    ErrorReport::guarded("frmConfigure.mnuDeleteRow_Click", [this] {
        commitOpenEdit();
        const MsgBox::Result answer = MsgBox::show(
            QStringLiteral("Are you sure you want to Delete the entry: ") + grdSites->Text(),
            MsgBox::Buttons::YesNo, MsgBox::Icon::None, ProgramInfo::title(), this);
        if (answer != MsgBox::Result::Yes)
            return;
        grdSites->RemoveItem(grdSites->Row());
        // An empty row is added at LastRow after the removal, so the grid keeps its row count.
        grdSites->AddItem(QString(), ConfigureRules::LastRow);
        mblnChanged = true;
    });
}

void frmConfigure::mnuBrowseImage_Click()
{
    ErrorReport::guarded("frmConfigure.mnuBrowseImage_Click", [this] {
        commitOpenEdit();
        frmBrowseImage picker(*grdSites, this);
        showModal(picker);
        // Counted as a change whether or not a picture was chosen.
        mblnChanged = true;
    });
}

void frmConfigure::showModal(QDialog &dialog)
{
    dialog.exec();
    // Without a window manager nothing gives the keys back to the screen.
    activateWindow();
}

void frmConfigure::mnuChangePassword_Click()
{
    ErrorReport::guarded("frmConfigure.mnuChangePassword_Click", [this] {
        frmSetPassword change(m_program.state(), this, &m_key);
        showModal(change);
    });
}

void frmConfigure::mnuAdvancedOptions_Click()
{
    ErrorReport::guarded("frmConfigure.mnuAdvancedOptions_Click", [this] {
        frmAdvancedOptions options(m_program, this, m_key);
        showModal(options);
    });
}

void frmConfigure::mnuTimeLimits_Click()
{
    ErrorReport::guarded("frmConfigure.mnuTimeLimits_Click", [this] {
        frmTimeLimits limits(m_program, this, m_key);
        showModal(limits);
    });
}

void frmConfigure::mnuHelp_Click()
{
    Help::ShowHelpPage(QStringLiteral("WendoraHelp12.htm"), "frmConfigure.mnuHelp_Click");
}

void frmConfigure::mnuWeb_Click()
{
    Help::ShowMakerHomePage("frmConfigure.mnuWeb_Click");
}

void frmConfigure::mnuAbout_Click()
{
    ErrorReport::guarded("frmConfigure.mnuAbout_Click", [this] {
        frmAbout about(this);
        showModal(about);
    });
}

void frmConfigure::mnuClose_Click()
{
    ErrorReport::guarded("frmConfigure.mnuClose_Click", [this] { Forms::unload(this); });
}

void frmConfigure::mnuSave_Click()
{
    // Closes only when the save succeeded; otherwise the screen stays open with its rows.
    if (saveList())
        Forms::unload(this);
}

bool frmConfigure::saveList()
{
    bool saved = false;
    ErrorReport::guarded("frmConfigure.mnuSave_Click", [&] {
        commitOpenEdit();
        // The save is blocked whenever Form_Load read no rows, so empty rows on screen never
        // replace the file.
        if (m_listUnread) {
            MsgBox::show(QStringLiteral("Nothing was saved: the site list could not be read when "
                                        "this screen opened, and saving would replace its sites "
                                        "with the empty rows on screen.") +
                             QStringLiteral("\r\n") +
                             QStringLiteral("Close this screen and open it again once the list "
                                            "can be reached."),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation, ProgramInfo::title(),
                         this);
            return;
        }
        // The password as the file holds it now, which keeps a change made
        // during this visit; if it cannot be read, the one in memory is kept
        // rather than an empty one written over it.
        ProgramState &state = m_program.state();
        if (const std::optional<QString> password = state.readCurrentPassword())
            state.settings.password = *password;

        QList<SiteList::Row> rows;
        // Every grid row up to LastRow is collected, blank ones included, so rows removed on
        // screen are written as blank records.
        for (int r = 1; r <= ConfigureRules::LastRow; ++r) {
            rows.append({grdSites->TextMatrix(r, 1), grdSites->TextMatrix(r, 2),
                         grdSites->TextMatrix(r, 3)});
        }
        try {
            // The whole list in one write under one exclusive lock: no other
            // program sees it half written, and no record of it is torn.
            ListWrites::apply(
                state.configPath, m_key,
                ListChange::WriteRecords{
                    1, SiteList::RecordsToSave(rows, SiteList::SaveBuffer(state.settings),
                                               ProgramFolder())});
        } catch (const SiteList::UnstorableCell &cell) {
            // Moves to the cell that cannot be stored and shows it; nothing was written, since
            // RecordsToSave throws before ListWrites::apply runs.
            grdSites->setRow(cell.row);
            grdSites->setCol(cell.column);
            grdSites->ShowCell(cell.row, cell.column);
            MsgBox::show(QStringLiteral("Nothing was saved: the text in row %1, column \"%2\" "
                                        "cannot be stored.")
                                 .arg(cell.row)
                                 .arg(kColumnTitles[cell.column - 1]) +
                             QStringLiteral("\r\n") + cell.description,
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation, ProgramInfo::title(),
                         this);
            return;
        } catch (const AppError &e) {
            // A locked file and restricted access each get a message and leave mblnChanged set;
            // any other error goes on to the guarded error report.
            if (e.number == ErrorNumber::FileLocked) {
                MsgBox::show(QStringLiteral("Cannot Save to config.dat file because it is in use "
                                            "by another program.") +
                                 QStringLiteral("\r\n") + e.description,
                             MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation,
                             ProgramInfo::title(), this);
                return;
            }
            // Past here only PathFileAccess is handled; a rethrown error reaches the guarded
            // report with saved still false.
            if (e.number != ErrorNumber::PathFileAccess)
                throw;
            // The description says which file, and which account may write it.
            MsgBox::show(
                QStringLiteral("Cannot Save to config.dat file because it has restricted access.") +
                    QStringLiteral("\r\n") + e.description + QStringLiteral("\r\n") +
                    QStringLiteral("Please ask your System Administrator to grant access."),
                MsgBox::Buttons::OKOnly, MsgBox::Icon::None, ProgramInfo::title(), this);
            return;
        }
        // Cleared only after the write, so a failed save still counts as unsaved when closing.
        mblnChanged = false;
        saved = true;
    });
    return saved;
}

bool frmConfigure::Form_QueryUnload()
{
    if (!mblnChanged)
        return true;
    const MsgBox::Result answer =
        MsgBox::show(QStringLiteral("Save changes to site information ?"), MsgBox::Buttons::YesNo,
                     MsgBox::Icon::Exclamation, ProgramInfo::title(), this);
    // Answering No discards the edits and lets the screen close.
    if (answer != MsgBox::Result::Yes)
        return true;
    // A save that fails keeps the screen open with everything in it.
    return saveList();
}

void frmConfigure::closeEvent(QCloseEvent *event)
{
    if (Form_QueryUnload()) {
        event->accept();
        Forms::closed(this);
    } else {
        // Ignored when the save failed or was refused, keeping the screen open with everything in
        // it.
        event->ignore();
    }
}
