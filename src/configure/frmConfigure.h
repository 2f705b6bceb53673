#pragma once

#include "core/SupervisorKey.h"

#include <QDialog>

class FlexGrid;
class ProgramControl;
class QAction;
class QFrame;
class QInputMethodEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolButton;

// The configuration screen: the site list as a grid of 199 rows edited in
// place, with the commands to insert and delete rows, pick a picture, change
// the password, the advanced options and the time limits, get help, and save
// the list. It opens maximised; show it with exec(). However it is closed it
// unloads itself, after the close check has offered to save what changed.
//
// While it is open the grid is the only copy of the list: nothing reaches
// config.dat before Save and Close, which writes all 199 records.
class frmConfigure : public QDialog
{
    Q_OBJECT

public:
    // supervisorPassword, the password typed to open the screen, is its key to
    // the list while it is open (Save, Change Password, Advanced Options, Time
    // Limits).
    explicit frmConfigure(ProgramControl &program, QWidget *parent = nullptr,
                          const QString &supervisorPassword = {});

    // The list has changes that are not saved.
    bool mblnChanged = false;
    // The cell the editor was opened on.
    int mintEditRow = 0;
    int mintEditCol = 0;

    QMenuBar *menuBar;
    QMenu *mnuFile;
    QAction *mnuSave;
    QAction *mnuBrowseImage;
    QAction *mnuClose;
    QMenu *mnuEdit;
    QAction *mnuInsertRow;
    QAction *mnuDeleteRow;
    QMenu *mnuOptions;
    QAction *mnuChangePassword;
    QAction *mnuAdvancedOptions;
    QAction *mnuTimeLimits;
    QAction *mnuRefusedSites;
    QMenu *Help;
    QAction *mnuHelp;
    QAction *mnuWeb;
    QAction *mnuAbout;

    QToolButton *cmdSave;
    QToolButton *cmdInsertRow;
    QToolButton *cmdDeleteRow;
    QToolButton *cmdBrowseImage;
    QToolButton *cmdHelp;
    QFrame *Line1;
    QFrame *Line2;
    FlexGrid *grdSites;
    QLineEdit *txtInput;

    void Form_Load();
    void Form_Resize();
    // Sees every key of the grid and the editor before they do; a key whose
    // code it sets to 0 goes no further.
    void Form_KeyDown(int &keyCode, QWidget *focused);
    // The close check: false keeps the screen open.
    bool Form_QueryUnload();
    // Keys that type a character, with its code (keyAscii).
    void grdSites_KeyPress(int keyAscii);
    void grdSites_DblClick();
    // May change the character (0: none is typed).
    void txtInput_KeyPress(int &keyAscii);
    // Puts the editor's text into the cell it was opened on and hides it.
    void txtInput_LostFocus();
    // Moves textBox over grid's current cell.
    void grid_text_move(FlexGrid *grid, QWidget *textBox);

    void mnuSave_Click();
    void mnuBrowseImage_Click();
    void mnuClose_Click();
    void mnuInsertRow_Click();
    void mnuDeleteRow_Click();
    void mnuChangePassword_Click();
    void mnuAdvancedOptions_Click();
    void mnuTimeLimits_Click();
    // Shows the refused sites; the one chosen there goes into the first empty
    // row, to be saved with the rest of the list.
    void mnuRefusedSites_Click();
    void mnuHelp_Click();
    void mnuWeb_Click();
    void mnuAbout_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc belongs to the editor, not to the dialog.
    void reject() override {}

private:
    SupervisorKey m_key;
    void createMenus();
    void createToolbar();
    QToolButton *toolButton(const char *name, int left, const char *picture, const QString &tip);
    // Writes the list; false when it was not written, and the screen stays open.
    bool saveList();
    // The list could not be read when the screen opened: the grid does not
    // hold it, and saving would write the empty rows over the sites.
    bool m_listUnread = false;
    // Hands the character to the editor as though it had been typed there;
    // returns whether the key's own event must be dropped.
    bool typeIntoEditor(int keyAscii, bool fromKeyEvent);
    // Opens the editor on the current cell: the caret at the start for Enter
    // (13), at the end for Backspace (8), else all selected, to be typed over.
    void openEditor(int keyAscii);
    // Input-method text for the grid or the editor; true when it was handled here.
    bool inputMethodText(QObject *watched, QInputMethodEvent &event);
    void moveToNextCell();
    // Shows one of the screen's dialogs, which unloads itself, and returns to the screen.
    void showModal(QDialog &dialog);
    // An edit in progress lands in its cell before a command changes the rows.
    void commitOpenEdit();
    void addApprovedSite(const QString &root, const QString &description);

    ProgramControl &m_program;
    QWidget *m_client;
    bool m_committing = false;
};
