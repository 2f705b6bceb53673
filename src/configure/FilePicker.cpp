/*
 * Builds the body shared by the two file pickers. The constructor names the dialog and registers
 * it with Forms, sets its look, and creates the panel holding the instruction label and the three
 * lists, then links those lists. It then adds OK and Cancel, sets the tab order and fixes the
 * dialog centred. Every place comes from Places in twips and goes through placed(), which also
 * names each widget. Subclasses connect the buttons and lists themselves, since the constructor
 * wires none of them to handlers.
 */
#include "configure/FilePicker.h"

#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "platform/FileLists.h"
#include "platform/Forms.h"
#include "platform/UiFont.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Names a widget and sets its geometry from a twips rectangle, returning it so that creating,
// naming and placing fit one expression; for children of Picture1 the rectangle is relative to the
// panel.
template <class Widget> Widget *placed(Widget *widget, const char *name, const QRect &twips)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return widget;
}

} // namespace

FilePickerDialog::FilePickerDialog(const char *formName, const QString &caption,
                                   Qt::WindowFlags flags, const QString &instruction,
                                   const Places &places, QWidget *parent)
    : QDialog(parent)
{
    // The name first: the lists report their failures under it.
    setObjectName(QString::fromLatin1(formName));
    Forms::add(this);
    setWindowTitle(caption);
    setWindowFlags(flags);
    setModal(true);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    setPalette(colours);
    DialogPlace::useDesignFont(this);

    Picture1 = placed(new QFrame(this), "Picture1", places.panel);
    Label1 = placed(new QLabel(instruction, Picture1), "Label1", places.label);
    Label1->setFont(uiFont(QStringLiteral("MS Sans Serif"), 9.75));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    drvList = placed(new DriveList(Picture1), "drvList", places.drives);
    dirList = placed(new DirList(Picture1), "dirList", places.folders);
    filList = placed(new FileList(Picture1), "filList", places.files);
    linkFileLists(this, drvList, dirList, filList);

    cmdSelect = placed(new QPushButton(QStringLiteral("OK"), this), "cmdSelect", places.ok);
    cmdSelect->setDefault(true);
    cmdCancel = placed(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", places.cancel);
    cmdCancel->setAutoDefault(false);

    setTabOrder(cmdSelect, cmdCancel);
    setTabOrder(cmdCancel, drvList);
    setTabOrder(drvList, dirList);
    setTabOrder(dirList, filList);
    cmdSelect->setFocus();

    // The size is the client size from Places, not the panel's, so the buttons standing to the
    // right of the panel fit inside.
    DialogPlace::fixCentred(this, places.client.width(), places.client.height());
}
