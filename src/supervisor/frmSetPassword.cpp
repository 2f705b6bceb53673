/*
 * Sets up the password-change dialog, all of it built by NewPasswordDialog from a prompt, layout
 * rectangles, a help page and routine names. The key pointer passes through to the base so that OK
 * can update the opener's key. This constructor only gives Cancel the cancel role and fixes the
 * size.
 */
#include "supervisor/frmSetPassword.h"

#include "core/Twips.h"
#include "platform/DialogPlace.h"

#include <QPushButton>

frmSetPassword::frmSetPassword(ProgramState &state, QWidget *parent, SupervisorKey *key)
    : NewPasswordDialog(state, "frmSetPassword", QStringLiteral("Change Supervisor Password"),
                        {QStringLiteral("New Password:"),
                         {twipsRect(120, 210, 1590, 255), twipsRect(120, 690, 1590, 255)},
                         {twipsRect(1740, 180, 1995, 315), twipsRect(1740, 660, 1995, 315)},
                         {twipsRect(3930, 120, 1215, 375), twipsRect(3930, 570, 1215, 375),
                          twipsRect(3930, 1020, 1215, 375)},
                         QStringLiteral("WendoraHelp14.htm"),
                         "frmSetPassword.cmdOK_Click",
                         "frmSetPassword.cmdHelp_Click"},
                        parent, key)
{
    setCancelButton(cmdCancel);
    // The width is the button column's right edge (3930 + 1215 = 5145) plus 120. The height is the
    // third button's bottom (1020 + 375 = 1395) plus 135.
    DialogPlace::fixCentred(this, 5265, 1530);
}
