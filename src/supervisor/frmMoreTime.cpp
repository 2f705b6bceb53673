/*
 * Shows a modal column of fixed amounts of extra time. Clicking one stores its minutes in
 * m_minutes and accepts. Cancel rejects and leaves chosenMinutes empty. Button tops start at 480
 * twips and step by 465, and the dialog height follows wherever the last top lands.
 */
#include "supervisor/frmMoreTime.h"

#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

frmMoreTime::frmMoreTime(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMoreTime"));
    Forms::add(this);
    setWindowTitle(QStringLiteral("More time"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    DialogPlace::useDesignFont(this);

    DialogPlace::label(this, "lblQuestion",
                       QStringLiteral("How much more may the child browse today?"),
                       twipsRect(120, 120, 4080, 255));
    const struct
    {
        const char *name;
        const char *caption;
        int minutes;
    } choices[] = {{"cmdQuarter", "15 minutes", 15},
                   {"cmdHalf", "30 minutes", 30},
                   {"cmdHour", "An hour", 60},
                   {"cmdRestOfToday", "The rest of today", RestOfToday}};
    // With four choices, top goes from 480 to 480 + 4 × 465 = 2340, where Cancel sits. The height
    // is 2340 + 495 = 2835, leaving 120 twips under Cancel's 375.
    int top = 480;
    for (const auto &choice : choices) {
        QPushButton *button = DialogPlace::button(
            this, choice.name, QString::fromLatin1(choice.caption), twipsRect(120, top, 4080, 375));
        // The minutes are copied out of the loop element so the lambda captures a plain int by
        // value.
        const int minutes = choice.minutes;
        connect(button, &QPushButton::clicked, this, [this, minutes] {
            m_minutes = minutes;
            accept();
        });
        top += 465;
    }
    QPushButton *cancel = DialogPlace::button(this, "cmdCancel", QStringLiteral("Cancel"),
                                              twipsRect(120, top, 4080, 375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter therefore grants no extra time unless a duration button has focus.
    cancel->setDefault(true);
    DialogPlace::fixCentred(this, 4320, top + 495);
}
