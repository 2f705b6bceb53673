/*
 * Lets the supervisor pick config.dat with the shared picker layout. The constructor passes the
 * places, then wires OK, Cancel and the file list's double-click. Form_Load limits the list to
 * .dat files and opens the program folder. OK and double-click both build the path from the open
 * folder and the highlighted file, save it at once and close.
 */
#include "configure/frmBrowseConfigFile.h"

#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "platform/FileLists.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "rules/ConfigureRules.h"

#include <QCloseEvent>
#include <QPushButton>

using namespace basBrowser;

frmBrowseConfigFile::frmBrowseConfigFile(QString &configPath, QWidget *parent)
    // A caption but no control box.
    : FilePickerDialog(
          "frmBrowseConfigFile", QStringLiteral("Find Configuration File"),
          Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
          QStringLiteral("Please locate and hilight the config.dat file, then click OK"),
          {{7950, 5160},
           {0, 120, 6495, 5535},
           {120, 0, 6015, 495},
           {120, 360, 3015, 315},
           {120, 780, 3015, 4140},
           {3210, 360, 3255, 4575},
           {6600, 120, 1215, 375},
           {6600, 600, 1215, 375}},
          parent),
      m_configPath(configPath)
{
    // A double-click runs the same handler as OK, so it also saves and closes.
    connect(filList, &FileList::DblClick, this, &frmBrowseConfigFile::cmdSelect_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmBrowseConfigFile::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBrowseConfigFile::cmdCancel_Click);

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
        // ChosenConfigPath joins the open folder and the highlighted file name into the path that
        // is stored.
        const QString path = ConfigureRules::ChosenConfigPath(dirList->Path(), filList->FileName());
        SettingsStore::SaveSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                                   QStringLiteral("Config File Path"), path);
        // Written through the reference, which changes the caller's string before the picker
        // closes.
        m_configPath = path;
        Forms::unload(this);
    });
}

void frmBrowseConfigFile::cmdCancel_Click()
{
    // Stores nothing: m_configPath keeps what it held.
    Forms::unload(this);
}

// A window manager's close is a Cancel.
void frmBrowseConfigFile::closeEvent(QCloseEvent *event)
{
    event->accept();
    Forms::closed(this);
}
