/*
 * Sets up the first-password dialog. NewPasswordDialog gets the prompt text; rectangles for two
 * labels, two boxes and three buttons; a help page; and two routine names. This constructor then
 * paints the window white and adds a logo, a bold welcome line, wrapped instructions and a bold
 * warning below the password rows. Every position is in twips, converted through twipsRect.
 */
#include "supervisor/frmPreSplash.h"

#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "platform/UiFont.h"

#include <QLabel>
#include <QPushButton>

frmPreSplash::frmPreSplash(ProgramState &state, QWidget *parent)
    : NewPasswordDialog(state, "frmPreSplash", QStringLiteral("Set Supervisor Password"),
                        {QStringLiteral("Enter Password:"),
                         {twipsRect(120, 2370, 1590, 255), twipsRect(120, 2850, 1590, 255)},
                         {twipsRect(1740, 2340, 2475, 315), twipsRect(1740, 2820, 2475, 315)},
                         {twipsRect(5010, 2280, 1215, 345), twipsRect(5010, 2700, 1215, 345),
                          twipsRect(5010, 3120, 1215, 345)},
                         QStringLiteral("WendoraHelp19.htm"),
                         "frmPreSplash.cmdOK_Click",
                         "frmPreSplash.cmdHelp_Click"},
                        parent)
{
    // Without auto-fill, the white Window colour set in the palette would not be painted behind
    // the child widgets.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // A resource that fails to load gives a null pixmap, and the label simply stays blank.
    imgLogo->setPixmap(QPixmap(QStringLiteral(":/art/logo.gif")));
    // The left edge centres the 3000-twip logo in the 6345-twip window: (6345 − 3000) / 2 = 1672.
    imgLogo->setGeometry(twipsRect(1672, 60, 3000, 900));

    lblWelcome =
        DialogPlace::label(this, "lblWelcome", QStringLiteral("Welcome to Wendora Explorer."),
                           twipsRect(120, 1020, 6105, 285));
    lblWelcome->setFont(uiFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    lblWelcome->setAlignment(Qt::AlignCenter);

    lblInstructions = DialogPlace::label(
        this, "lblInstructions",
        QStringLiteral("Please CHOOSE a Supervisor password (this password lets you control access "
                       "to the list of Wendora Favorite sites). Please enter a password in the "
                       "Password box, repeat it in the Confirm Password box and click OK to "
                       "continue."),
        twipsRect(120, 1365, 6105, 855));
    // The 855-twip height holds the instructions only once they wrap within the 6105-twip width.
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Setup stays open to everyone, whatever account this is, until a
    // password is set.
    lblNoPasswordYet = DialogPlace::label(
        this, "lblNoPasswordYet",
        QStringLiteral("Until a password is chosen, anyone at this computer can open Setup and "
                       "change the list of sites."),
        twipsRect(120, 3570, 6105, 495));
    lblNoPasswordYet->setWordWrap(true);
    lblNoPasswordYet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblNoPasswordYet->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25, true));

    // As in frmLogin, Help receives the base dialog's cancel role here.
    setCancelButton(cmdHelp);
    // The height 4155 is lblNoPasswordYet's bottom (3570 + 495 = 4065) plus 90 twips. The width
    // 6345 is the labels' 6105 plus 120 on each side.
    DialogPlace::fixCentred(this, 6345, 4155);
}
