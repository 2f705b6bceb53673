#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "Favorite Details": the address and description of a site about to be added.
// OK and Cancel hide it and leave "True" or "False" in Tag for the caller.
class frmFavoriteDetails : public QDialog
{
    Q_OBJECT

public:
    explicit frmFavoriteDetails(QWidget *parent = nullptr);

    QString Tag;

    QLabel *label1;
    QLineEdit *txtSite;
    QLabel *Label2;
    QLineEdit *txtDescription;
    QFrame *Line7;
    QFrame *Line8;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
};
