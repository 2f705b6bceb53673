#include "configure/FilePicker.h"

#include "core/Twips.h"
#include "platform/FileLists.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QRect inTwips(const QRect &twips)
{
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

template <class Widget> Widget *placed(Widget *widget, const char *name, const QRect &twips)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(inTwips(twips));
    return widget;
}

} // namespace

namespace FilePicker {

Parts build(QDialog *dialog, const QString &instruction, const Places &places)
{
    dialog->setModal(true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAutoFillBackground(true);
    QPalette colours = dialog->palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    dialog->setPalette(colours);
    dialog->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25));

    Parts parts{};
    parts.Picture1 = placed(new QFrame(dialog), "Picture1", places.panel);
    parts.Label1 = placed(new QLabel(instruction, parts.Picture1), "Label1", places.label);
    parts.Label1->setFont(uiFont(QStringLiteral("MS Sans Serif"), 9.75));
    parts.Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    parts.drvList = placed(new DriveList(parts.Picture1), "drvList", places.drives);
    parts.dirList = placed(new DirList(parts.Picture1), "dirList", places.folders);
    parts.filList = placed(new FileList(parts.Picture1), "filList", places.files);
    linkFileLists(dialog, parts.drvList, parts.dirList, parts.filList);

    parts.cmdSelect = placed(new QPushButton(QStringLiteral("OK"), dialog), "cmdSelect", places.ok);
    parts.cmdSelect->setDefault(true);
    parts.cmdCancel =
        placed(new QPushButton(QStringLiteral("Cancel"), dialog), "cmdCancel", places.cancel);
    parts.cmdCancel->setAutoDefault(false);

    QWidget::setTabOrder(parts.cmdSelect, parts.cmdCancel);
    QWidget::setTabOrder(parts.cmdCancel, parts.drvList);
    QWidget::setTabOrder(parts.drvList, parts.dirList);
    QWidget::setTabOrder(parts.dirList, parts.filList);
    parts.cmdSelect->setFocus();

    dialog->setFixedSize(twipsToPixels(places.client.width()),
                         twipsToPixels(places.client.height()));
    if (const QScreen *screen = QApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    return parts;
}

} // namespace FilePicker
