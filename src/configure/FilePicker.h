#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

class DirList;
class DriveList;
class FileList;
class QFrame;
class QLabel;
class QPushButton;

// What the two file pickers (pictures, configuration file) share: a fixed,
// centred, light grey dialog with dark red text; a borderless panel with the
// instruction and the drive, folder and file lists, tied together; OK (the
// default button) and Cancel; the tab order OK, Cancel, drives, folders,
// files, so OK has the focus. Both unload themselves when closed.
class FilePickerDialog : public QDialog
{
    Q_OBJECT

public:
    QFrame *Picture1;
    QLabel *Label1;
    DriveList *drvList;
    DirList *dirList;
    FileList *filList;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

protected:
    // Places in twips, those of the label and the lists within the panel.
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
    FilePickerDialog(const char *formName, const QString &caption, Qt::WindowFlags flags,
                     const QString &instruction, const Places &places, QWidget *parent);
};
