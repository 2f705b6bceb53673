#include "configure/frmBrowseConfigFile.h"

#include "configure/ConfigureRules.h"
#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/FileLists.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace basBrowser;

frmBrowseConfigFile::frmBrowseConfigFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrowseConfigFile"));
    setWindowTitle(QStringLiteral("Find Configuration File"));
    // A caption but no control box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    colours.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    setPalette(colours);
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(0, 120, 6495, 5535));

    Label1 = new QLabel(
        QStringLiteral("Please locate and hilight the config.dat file, then click OK"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(120, 0, 6015, 495));
    Label1->setFont(uiFont(QStringLiteral("MS Sans Serif"), 9.75));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    drvList = new DriveList(Picture1);
    drvList->setObjectName(QStringLiteral("drvList"));
    drvList->setGeometry(twipsRect(120, 360, 3015, 315));
    dirList = new DirList(Picture1);
    dirList->setObjectName(QStringLiteral("dirList"));
    dirList->setGeometry(twipsRect(120, 780, 3015, 4140));
    filList = new FileList(Picture1);
    filList->setObjectName(QStringLiteral("filList"));
    filList->setGeometry(twipsRect(3210, 360, 3255, 4575));
    linkFileLists(this, drvList, dirList, filList);
    connect(filList, &FileList::DblClick, this, &frmBrowseConfigFile::cmdSelect_Click);

    cmdSelect = new QPushButton(QStringLiteral("OK"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(twipsRect(6600, 120, 1215, 375));
    cmdSelect->setDefault(true);
    connect(cmdSelect, &QPushButton::clicked, this, &frmBrowseConfigFile::cmdSelect_Click);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twipsRect(6600, 600, 1215, 375));
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBrowseConfigFile::cmdCancel_Click);

    setTabOrder(cmdSelect, cmdCancel);
    setTabOrder(cmdCancel, drvList);
    setTabOrder(drvList, dirList);
    setTabOrder(dirList, filList);
    cmdSelect->setFocus();

    setFixedSize(twipsToPixels(7950), twipsToPixels(5160));
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Form_Load();
}

void frmBrowseConfigFile::Form_Load()
{
    ErrorReport::guarded("frmBrowseConfigFile.Form_Load", [this] {
        filList->setPattern(QStringLiteral("*.dat"));
        dirList->setPath(ProgramFolder());
    });
}

void frmBrowseConfigFile::cmdSelect_Click()
{
    ErrorReport::guarded("frmBrowseConfigFile.cmdSelect_Click", [this] {
        const QString path = ConfigureRules::ChosenConfigPath(dirList->Path(), filList->FileName());
        SettingsStore::SaveSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                                   QStringLiteral("Config File Path"), path);
        gstrConfigPath = path;
        Forms::unload(this);
    });
}

void frmBrowseConfigFile::cmdCancel_Click()
{
    Forms::unload(this);
}

// A window manager's close is a Cancel.
void frmBrowseConfigFile::closeEvent(QCloseEvent *event)
{
    event->accept();
}
