/*
 * Lists a folder's drives, subfolders and files, and links the three lists so that they follow one
 * another. Choosing a drive opens its root in the DirList. A DirList Change makes the FileList
 * re-read the folder and makes the DriveList show the drive that holds it. OpenRequest and
 * LostFocus open the highlighted folder. Each list item keeps its full path under PathRole, apart
 * from its display text.
 */
#include "platform/FileLists.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"

#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>

namespace {

// Combo items and tree items store their full path under this role, because their text is a
// display form: a root with a volume name, or one folder's last part.
constexpr int PathRole = Qt::UserRole;

bool holds(const QString &root, const QString &folder)
{
    // The root "/" holds everything. Otherwise the folder must be the root or lie below it at a
    // separator, so "/media/a" does not hold "/media/ab".
    return root == u"/" || folder == root || folder.startsWith(root + u'/');
}

} // namespace

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    // No drive is current yet, so setDrives selects nothing beyond the combo's own first item.
    setDrives(mountedDrives());
    // activated fires only on a user's choice, not on setCurrentIndex, so setDriveOf never emits
    // Change.
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

QStringList DriveList::mountedDrives()
{
    QStringList roots;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        // A root reported by more than one volume is listed once, and volumes that are invalid or
        // not ready are skipped.
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    // Sorts "/" before every other root and the rest by text, so {"/mnt/b", "/", "/boot"} becomes
    // {"/", "/boot", "/mnt/b"}.
    std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) {
        if ((a == u"/") != (b == u"/"))
            return a == u"/";
        return a < b;
    });
    // Keeps "/" first even when no ready volume reported it.
    if (roots.isEmpty() || roots.first() != u"/")
        roots.prepend(QStringLiteral("/"));
    return roots;
}

void DriveList::setDrives(const QStringList &roots)
{
    // The current root is saved before clear() and selected again afterwards through setDriveOf.
    // If it has gone, the longest remaining root that holds it is taken, which is at least "/".
    const QString current = Drive();
    clear();
    for (const QString &root : roots) {
        const QString name = QStorageInfo(root).name();
        addItem(name.isEmpty() ? root : root + QStringLiteral("  [") + name + u']', root);
    }
    if (!current.isEmpty())
        setDriveOf(current);
}

QString DriveList::Drive() const
{
    return currentData(PathRole).toString();
}

// Picks the longest root that holds the folder. For "/media/usb/pics" with the roots "/" and
// "/media/usb", length 10 beats 1. With no match the selection stays as it was.
void DriveList::setDriveOf(const QString &folder)
{
    int best = -1;
    int bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i, PathRole).toString();
        if (holds(root, folder) && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    if (best >= 0)
        setCurrentIndex(best);
}

DirList::DirList(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(12);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The double-clicked folder becomes current first, because linkFileLists opens highlighted().
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        setCurrentItem(item);
        emit OpenRequest();
    });
}

void DirList::setPath(const QString &folder)
{
    // The program folder at the root comes without its separator: the empty text.
    const QString path =
        folder.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(QDir(folder).absolutePath());
    const QFileInfo info(path);
    if (!info.isDir()) {
        // The tree has not been cleared yet, so it keeps the last folder. Before any folder has
        // opened, m_open is null and nothing stays current.
        setCurrentItem(m_open);
        throw AppError(ErrorNumber::PathNotFound, QStringLiteral("Path not found: ") + path);
    }
    if (!info.isReadable() || !info.isExecutable()) {
        setCurrentItem(m_open);
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Path/File access error: ") + path);
    }

    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem *parentItem = nullptr;
    QString walked;
    // For "/home/u" the parts are "/", "home" and "u". walked becomes "/", then
    // cleanPath("//home") = "/home", then "/home/u". Each item is the child of the one before,
    // which gives the indentation.
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    parts.prepend(QStringLiteral("/"));
    for (const QString &part : parts) {
        walked = walked.isEmpty() ? part : QDir::cleanPath(walked + u'/' + part);
        auto *item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, part);
        item->setIcon(0, openIcon);
        item->setData(0, PathRole, walked);
        parentItem = item;
    }
    // The last item built is the open folder; its subfolders hang below it with the closed icon.
    m_open = parentItem;
    const QStringList children =
        QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &child : children) {
        auto *item = new QTreeWidgetItem(m_open);
        item->setText(0, child);
        item->setIcon(0, closedIcon);
        // cleanPath turns a child of the root, "//etc", into "/etc".
        item->setData(0, PathRole, QDir::cleanPath(path + u'/' + child));
    }
    // Nothing can be expanded by the user, so everything is expanded here once.
    expandAll();
    setCurrentItem(m_open);
    scrollToItem(m_open);
    // Reopening the same folder rebuilds the tree but emits no Change, so the FileList is not
    // re-read.
    const bool changed = path != m_path;
    m_path = path;
    if (changed)
        emit Change();
}

QString DirList::highlighted() const
{
    const QTreeWidgetItem *item = currentItem();
    return item ? item->data(0, PathRole).toString() : m_path;
}

void DirList::keyPressEvent(QKeyEvent *event)
{
    // Enter is consumed as an open request rather than handed to the tree's own key handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit OpenRequest();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void DirList::focusOutEvent(QFocusEvent *event)
{
    QTreeWidget::focusOutEvent(event);
    // A menu or another window taking the focus is no move to another control.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit LostFocus();
}

FileList::FileList(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The highlight, not the current item: taking the focus may make the first
    // file current without highlighting it.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection clears while the list is refilled; that clearing emits no Click.
        if (!selectedItems().isEmpty())
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    // Changing either the pattern or the folder re-reads the folder.
    refresh();
}

void FileList::setPath(const QString &folder)
{
    m_path = folder;
    refresh();
}

QString FileList::FileName() const
{
    const QList<QListWidgetItem *> highlighted = selectedItems();
    // Single selection leaves at most one highlighted item.
    return highlighted.isEmpty() ? QString() : highlighted.first()->text();
}

void FileList::refresh()
{
    clear();
    if (m_path.isEmpty())
        return;
    // Name filters match in any letter case: CAT.GIF is a picture as much as cat.gif.
    const QStringList patterns = m_pattern.split(u';', Qt::SkipEmptyParts);
    // QDir::Files lists only files, not folders.
    addItems(QDir(m_path).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void linkFileLists(QWidget *form, DriveList *drvList, DirList *dirList, FileList *filList)
{
    // setDriveOf uses setCurrentIndex, so following the folder raises no drive Change and causes
    // no loop.
    QObject::connect(dirList, &DirList::Change, filList, [=] {
        filList->setPath(dirList->Path());
        drvList->setDriveOf(dirList->Path());
    });
    QObject::connect(drvList, &DriveList::Change, dirList, [=] {
        // A drive without a disk, or one that cannot be read: back to where we are.
        try {
            dirList->setPath(drvList->Drive());
        } catch (const AppError &) {
            // setPath throws before m_path changes, so Path() is still the previously open folder.
            drvList->setDriveOf(dirList->Path());
        }
    });

    const QByteArray name = form->objectName().toLatin1();
    const auto openHighlighted = [dirList](const QByteArray &tag) {
        return [dirList, tag] {
            // Nothing happens when the open folder itself is highlighted. A failed setPath
            // highlights the open folder again, so a later LostFocus does not report the same
            // folder a second time.
            if (dirList->highlighted() == dirList->Path())
                return;
            // A failure inside setPath goes through ErrorReport::guarded with this tag instead of
            // leaving the slot.
            ErrorReport::guarded(tag.constData(),
                                 [&] { dirList->setPath(dirList->highlighted()); });
        };
    };
    // dirList is the context object, so both connections end when it is destroyed.
    QObject::connect(dirList, &DirList::OpenRequest, dirList,
                     openHighlighted(name + ".dirList_DblClick"));
    QObject::connect(dirList, &DirList::LostFocus, dirList,
                     openHighlighted(name + ".dirList_LostFocus"));
}
