/*
 * Builds a modal tool dialog holding the address and description fields. Its buttons end it and
 * leave "True" or "False" in Tag for the caller. Cancel, Esc (through reject) and the window
 * manager's close all end with "False", so only OK counts as confirmation. The dialog can be
 * reused after a cancel, since each ending sets Tag again.
 */
#include "supervisor/frmFavoriteDetails.h"

#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Draws a filled rectangle in one colour: the frame fills its background from the palette's Window
// role, which is set to that colour.
QFrame *line(QWidget *parent, const char *name, const QRect &place, const QColor &colour)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(place);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    frame->setPalette(palette);
    return frame;
}

} // namespace

frmFavoriteDetails::frmFavoriteDetails(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFavoriteDetails"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("Favorite Details"));
    // A small tool caption without a close box, and no task bar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    DialogPlace::useDesignFont(this);

    label1 =
        DialogPlace::label(this, "label1", QStringLiteral("Site:"), twipsRect(120, 180, 1035, 255));
    txtSite = new QLineEdit(this);
    txtSite->setObjectName(QStringLiteral("txtSite"));
    txtSite->setGeometry(twipsRect(1200, 120, 2910, 315));

    Label2 = DialogPlace::label(this, "Label2", QStringLiteral("Description:"),
                                twipsRect(120, 600, 1035, 255));
    txtDescription = new QLineEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setGeometry(twipsRect(1200, 540, 2910, 315));

    // An etched separator: a grey line over a white one.
    Line7 = line(this, "Line7", twipsRect(120, 1035, 3990, 15), QColor(0x80, 0x80, 0x80));
    // Sits 15 twips below the grey line, its own thickness, so the two touch.
    Line8 = line(this, "Line8", twipsRect(120, 1050, 3990, 15), Qt::white);

    cmdOK =
        DialogPlace::button(this, "cmdOK", QStringLiteral("OK"), twipsRect(1920, 1230, 1035, 375));
    cmdCancel = DialogPlace::button(this, "cmdCancel", QStringLiteral("Cancel"),
                                    twipsRect(3075, 1230, 1035, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmFavoriteDetails::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFavoriteDetails::cmdCancel_Click);

    setTabOrder(txtSite, txtDescription);
    setTabOrder(txtDescription, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtSite->setFocus();

    DialogPlace::fixCentred(this, 4230, 1770);
    Form_Load();
}

void frmFavoriteDetails::Form_Load()
{
    // A dialog never ended by a button reads as not confirmed.
    Tag = QStringLiteral("False");
}

void frmFavoriteDetails::cmdOK_Click()
{
    Tag = QStringLiteral("True");
    done(QDialog::Accepted);
}

void frmFavoriteDetails::cmdCancel_Click()
{
    Tag = QStringLiteral("False");
    done(QDialog::Rejected);
}

// Esc is Cancel.
void frmFavoriteDetails::reject()
{
    // Clicking the button keeps one path for every cancel.
    cmdCancel->click();
}

// Closed by the window manager: nothing is added.
void frmFavoriteDetails::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Set here too, because a close that skips the buttons would otherwise leave the last value.
    Tag = QStringLiteral("False");
    QDialog::done(QDialog::Rejected);
}
