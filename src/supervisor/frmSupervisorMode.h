#pragma once

#include "core/SupervisorKey.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class ProgramControl;
class QLabel;
class QLineEdit;
class QPushButton;
class WebBrowser;

// Supervisor Mode: a small floating tool window above the main window. While
// it is loaded the filter lets every address through (the state's supervisorMode) and
// both panes have their context menus and keys; the supervisor can go to an
// address, add the page on show to the favourites or open help. Unloading it
// ends Supervisor Mode and puts the shortcut setting back.
class frmSupervisorMode : public QWidget
{
    Q_OBJECT

public:
    // The content pane is where Go To navigates and what Add takes the page from;
    // supervisorPassword, the password typed to open it, is Add's key to the
    // list while the window is open.
    frmSupervisorMode(ProgramControl &program, WebBrowser *content, QWidget *parent = nullptr,
                      const QString &supervisorPassword = {});

    // Opened again with the password typed now.
    void renewKey(const QString &supervisorPassword) { m_key.replace(supervisorPassword); }

    // Shows the window above every other, where it stands and as large as it
    // is, and puts the keyboard focus in the address box.
    void showTopmost();

    quint8 mbytSavedDisableShortcuts = 0;

    QLabel *lblTitleBar;
    QPushButton *cmdCloseForm;
    QLabel *Label1;
    QLineEdit *txtAddress;
    QPushButton *cmdGoToAddress;
    QPushButton *cmdAddToFavorites;
    QPushButton *cmdHelp;

    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void cmdGoToAddress_Click();
    void cmdAddToFavorites_Click();
    void cmdHelp_Click();
    void cmdCloseForm_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SupervisorKey m_key;
    // Pressing the window's surface or its title strip drags the window, as a
    // caption bar would; without a window manager to do it, the window follows
    // the pointer itself.
    void beginDrag(const QPoint &globalPosition);
    void followDrag(const QPoint &globalPosition);

    ProgramControl &m_program;
    WebBrowser *m_content;
    std::optional<QPoint> m_dragOffset;
};
