#pragma once

#include <QDialog>

class ProgramControl;
class QLabel;
class QListWidget;
class QPushButton;

// "Error Details": shows one failure (or several, when they arrive while it is
// open), logs nothing itself; Continue goes on, End Program ends the program.
class frmError : public QDialog
{
    Q_OBJECT

public:
    // End Program ends the given program.
    explicit frmError(ProgramControl &program, QWidget *parent = nullptr);

    // Makes ReportError show its details in this dialog, ending the given program
    // when the user asks.
    static void installAsPresenter(ProgramControl &program);

    void addLines(const QStringList &lines);

    QLabel *picIcon;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *cmdContinue;
    QPushButton *cmdEndProgram;
    QPushButton *cmdPrint;
    QListWidget *lstError;

    void cmdContinue_Click();
    void cmdEndProgram_Click();
    void cmdPrint_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    ProgramControl &m_program;
};
