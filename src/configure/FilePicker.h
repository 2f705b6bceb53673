#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class DirList;
class DriveList;
class FileList;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;

// What the two file pickers (pictures, configuration file) share: a fixed,
// centred, light grey dialog with dark red text; a borderless panel with the
// instruction and the drive, folder and file lists, tied together; OK (the
// default button) and Cancel; the tab order OK, Cancel, drives, folders,
// files, so OK has the focus. Places are in twips, those of the label and the
// lists within the panel.
namespace FilePicker {

struct Places
{
    QSize client;
    QRect panel;
    QRect label;
    QRect drives;
    QRect folders;
    QRect files;
    QRect ok;
    QRect cancel;
};

struct Parts
{
    QFrame *Picture1;
    QLabel *Label1;
    DriveList *drvList;
    DirList *dirList;
    FileList *filList;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;
};

// Builds the shared parts on the dialog, whose object name is already set.
Parts build(QDialog *dialog, const QString &instruction, const Places &places);

} // namespace FilePicker
