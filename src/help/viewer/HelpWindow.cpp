/*
 * A help viewer that shows local pages and never leaves them. HelpAddressToUrl turns the
 * command-line address into a URL, and HelpBrowser swaps any HTML page it cannot load for a
 * message page. HelpWindow wires Back, Close, Escape and link clicks around the browser. Links to
 * local pages load in place; any other link only shows its address in lblWebLink, which hides
 * again on each change of page. The caption follows each page's document title and falls back to a
 * fixed text.
 */
#include "help/viewer/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kFallbackTitle = QStringLiteral("Wendora Explorer Help");

// All four parts are HTML-escaped, so a path holding "<" or "&" shows as text. The title fills
// both <title> and the heading, so showTitle takes it as the caption.
QString messagePage(const QString &title, const QString &line, const QString &where,
                    const QString &advice)
{
    return QStringLiteral("<html><head><title>%1</title></head><body>"
                          "<h2 style=\"color:#1a4fa0\">%1</h2>"
                          "<p>%2</p><p><b>%3</b></p><p>%4</p></body></html>")
        .arg(title.toHtmlEscaped(), line.toHtmlEscaped(), where.toHtmlEscaped(),
             advice.toHtmlEscaped());
}

QString whereOf(const QUrl &page)
{
    return page.isLocalFile() ? page.toLocalFile() : page.toDisplayString();
}

} // namespace

QUrl HelpAddressToUrl(const QString &address)
{
    const QString scheme = QStringLiteral("file://");
    if (address.startsWith(scheme, Qt::CaseInsensitive)) {
        const QString path = address.mid(scheme.size());
        // The address is built from the folder as it is on disk, so a path that
        // exists wins over reading "#", "?" or "%" as parts of a URL.
        if (QFileInfo::exists(path) || !QUrl(address).isValid())
            return QUrl::fromLocalFile(path);
        // The path does not exist and the address parses, so any "#part" reaches the browser as a
        // fragment.
        return QUrl(address);
    }
    const QUrl url(address);
    if (url.scheme().isEmpty() || QFileInfo::exists(address))
        return QUrl::fromLocalFile(address);
    return url;
}

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // Links are followed by the window, which knows which ones stay here.
    setOpenLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    QVariant resource = QTextBrowser::loadResource(type, name);
    // Only a failed HTML load is replaced; other kinds of resource, such as images, come back as
    // the base class gave them.
    if (type != QTextDocument::HtmlResource || resource.isValid())
        return resource;

    // Relative names are resolved against the current page, so the message shows the full
    // location.
    const QUrl page = name.isRelative() ? source().resolved(name) : name;
    const QFileInfo file(page.toLocalFile());
    // A file that exists but did not load is reported as unreadable; anything else, including a
    // non-local address whose local path is empty, is reported as not found.
    if (page.isLocalFile() && file.exists()) {
        return messagePage(QStringLiteral("Help page cannot be read"),
                           QStringLiteral("Sorry, this help page is there but cannot be read:"),
                           whereOf(page),
                           QStringLiteral("Please ask your supervisor to check the access "
                                          "rights of the html folder beside Wendora Explorer."));
    }
    return messagePage(QStringLiteral("Help page not found"),
                       QStringLiteral("Sorry, this help page could not be found:"), whereOf(page),
                       QStringLiteral("Please check that the html folder is installed beside "
                                      "Wendora Explorer."));
}

HelpWindow::HelpWindow(const QString &address, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kFallbackTitle);

    browser = new HelpBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    cmdBack = new QPushButton(QStringLiteral("< Back"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    // Back stays disabled until backwardAvailable enables it after the first move to another page.
    cmdBack->setEnabled(false);
    cmdBack->setToolTip(QStringLiteral("Go back to the previous help page (Alt+Left)"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close the help window (Esc)"));
    lblWebLink = new QLabel(this);
    lblWebLink->setObjectName(QStringLiteral("lblWebLink"));
    lblWebLink->setWordWrap(true);
    lblWebLink->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblWebLink->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(lblWebLink);
    // Stretch 1 gives the browser all the height the buttons and notice leave.
    layout->addWidget(browser, 1);

    connect(cmdBack, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(browser, &QTextBrowser::backwardAvailable, cmdBack, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(browser, &QTextBrowser::sourceChanged, this, &HelpWindow::showTitle);
    // A notice about a web link disappears as soon as another page is shown.
    connect(browser, &QTextBrowser::sourceChanged, lblWebLink, &QWidget::hide);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(700, 560);

    // A blank address gets a message page; showTitle is called directly so that the caption takes
    // the message's title.
    if (address.trimmed().isEmpty()) {
        browser->setHtml(messagePage(
            QStringLiteral("No help page given"),
            QStringLiteral("The help viewer was started without the address of a help page."),
            QString(),
            QStringLiteral("Use the Help buttons of Wendora Explorer to open its help pages.")));
        showTitle();
    } else {
        // Asking for an HTML resource routes a failed load through HelpBrowser::loadResource and
        // its message page.
        browser->setSource(HelpAddressToUrl(address), QTextDocument::HtmlResource);
    }
}

void HelpWindow::followLink(const QUrl &link)
{
    const QUrl target = browser->source().resolved(link);
    // Only local or schemeless targets load here; any other scheme just shows its address in the
    // notice.
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        browser->setSource(target, QTextDocument::HtmlResource);
        return;
    }
    lblWebLink->setText(QStringLiteral("This link leads to a web site, which help does not open: "
                                       "%1. A grown-up can visit it in their own web browser.")
                            .arg(target.toDisplayString()));
    lblWebLink->show();
}

void HelpWindow::showTitle()
{
    const QString title = browser->documentTitle().trimmed();
    // A title that is empty or only blanks leaves the fixed caption.
    setWindowTitle(title.isEmpty() ? kFallbackTitle : title);
}
