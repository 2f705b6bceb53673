#pragma once

#include "WindowTests.h"

#include "app/Program.h"
#include "browser/frmBrowser.h"

#include <QString>

#include <memory>

// A program folder whose config.dat lists the given sites, and the main window
// opened on it.
namespace BrowserFixture {

struct Site
{
    QString description;
    QString address;
    QString picture;
};

// Rewrites records 1 to 199: record 1 keeps the fresh file's "Home" entry
// unless sites replace it (firstRecord 1); the given sites follow in order.
void writeSites(const QString &configPath, const QList<Site> &sites, int firstRecord = 2);
void setHeaderFlags(const QString &configPath, quint8 disableShortcuts, quint8 restriction);

// The program object of the browser tests, one for the test process as in
// the program itself.
Program &program();

// Loads the header as start-up does and has the program open its main window
// maximised; waits until the menu page has been built, and fails the test
// when it is not.
std::unique_ptr<frmBrowser> openMainWindow();

// Waits until the content pane of a window from openMainWindow() has shown
// its first page (the home page); false on a time-out.
bool waitForFirstPage(const frmBrowser &window);

} // namespace BrowserFixture
