#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QLabel;
class QPushButton;

// The page that Help.exe is asked to show: "file://" followed by a local path,
// taken as it is on disk (blanks, "#" or "%" in folder names included), or any
// other address as a URL.
QUrl HelpAddressToUrl(const QString &address);

// Shows local help pages; a page that cannot be read is replaced by a message
// that says so, never by a blank page.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);
    QVariant loadResource(int type, const QUrl &name) override;
};

// The help viewer's window: the page with its title as the caption, Back and Close.
// Links between help pages open here. A web link opens nothing: the viewer may
// be reached from the child's session, which must never get another program.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(const QString &address, QWidget *parent = nullptr);

    HelpBrowser *browser;
    QPushButton *cmdBack;
    QPushButton *cmdClose;
    // Says where a web link leads, since the viewer does not go there.
    QLabel *lblWebLink;

    void followLink(const QUrl &link);

private:
    void showTitle();
};
