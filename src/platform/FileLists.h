#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

// The three lists of a file picker: the drives, the folders of the one that is
// open, and the files there that match a pattern. linkFileLists() ties them
// together the way both pickers of the program want.

// The mounted volumes, by their root folders, the file system's root first.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    explicit DriveList(QWidget *parent = nullptr);

    static QStringList mountedDrives();
    void setDrives(const QStringList &roots);

    // The chosen drive's root folder.
    QString Drive() const;
    // Shows the drive that holds the folder, without a Change.
    void setDriveOf(const QString &folder);

Q_SIGNALS:
    // The user chose a drive.
    void Change();
};

// The open folder with its parents above it, each indented a step further,
// and its subfolders below it. A click only highlights a folder; a
// double-click or Enter asks for it to be opened (OpenRequest).
class DirList : public QTreeWidget
{
    Q_OBJECT

public:
    explicit DirList(QWidget *parent = nullptr);

    // The open folder, without a trailing separator except for the root.
    QString Path() const { return m_path; }
    // Opens the folder and highlights it. A folder that does not exist (76)
    // or cannot be read (75) throws AppError; the list then stays as it was,
    // with the open folder highlighted again.
    void setPath(const QString &folder);
    // The highlighted folder: the open one when nothing else is highlighted.
    QString highlighted() const;

Q_SIGNALS:
    // The open folder changed.
    void Change();
    void OpenRequest();
    // The focus went to another control of the window.
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The folders stand open: no expand or collapse marks.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    QString m_path;
    QTreeWidgetItem *m_open = nullptr;
};

// The ordinary files of a folder whose names match one of the patterns, in
// any letter case, sorted by name.
class FileList : public QListWidget
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    // Patterns separated by semicolons: "*.gif;*.jpg".
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    QString Path() const { return m_path; }
    void setPath(const QString &folder);
    // The highlighted file's name; empty when none is highlighted.
    QString FileName() const;

Q_SIGNALS:
    // A file was highlighted, with the mouse or the keys.
    void Click();
    void DblClick();

private:
    void refresh();

    QString m_pattern = QStringLiteral("*.*");
    QString m_path;
};

// Choosing a drive opens its root folder; a drive that cannot be read sets
// the drive list back to the open folder's drive, silently. Opening a folder
// shows its files. A double-click or Enter in the folder list opens the
// highlighted folder, and so does its losing the focus; a folder that cannot
// be opened is reported once, with the form's name in the routine's tag
// ("frmBrowseImage.dirList_DblClick", "frmBrowseImage.dirList_LostFocus").
void linkFileLists(QWidget *form, DriveList *drvList, DirList *dirList, FileList *filList);
