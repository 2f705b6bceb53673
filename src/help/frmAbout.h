#pragma once

#include "core/ProgramInfo.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// "Version: 1.1": the major and minor numbers, plain.
QString AboutVersionText(const ProgramInfo::Version &version);

// The about box: product artwork, the maker's copyright and the version. A
// white, caption-less box centred on the screen and kept out of the task bar.
// OK unloads it; its owner deletes it.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    // The start-up splash: OK hidden, shown without waiting, above every other
    // window; it steps aside when a modal dialog opens while it is on show.
    void showAsSplash();

    QLabel *Image1;
    QLabel *Image2;
    QFrame *Shape1;
    std::array<QFrame *, 1> Line1;
    QLabel *lblCopyright;
    QLabel *lblVersion;
    QPushButton *cmdOK;

    void Form_Load();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
};
