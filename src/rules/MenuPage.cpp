/*
 * Builds the pieces of the menu page's HTML: a fixed opening and closing, one link per site with
 * its picture and description, and a style sheet for those tags; picturePath chooses the picture
 * file each link shows.
 */
#include "rules/MenuPage.h"

#include "core/basBrowser.h"

#include <QFileInfo>

namespace MenuPage {

QStringList openingPieces()
{
    return {QStringLiteral("<html>"), QStringLiteral("<body bgcolor=#FFFFFF>")};
}

QStringList closingPieces()
{
    return {QStringLiteral("</body>"), QStringLiteral("</html>")};
}

QString siteEntry(const QString &siteAddress, const QString &picturePath,
                  const QString &description)
{
    const QChar quote = u'"';
    return QStringLiteral("<a href=") + quote + QStringLiteral("http://") +
           siteAddress.toHtmlEscaped() + quote + QStringLiteral("><img border=0 src=") + quote +
           QStringLiteral("file://") + picturePath.toHtmlEscaped() + quote +
           QStringLiteral("><BR><font face=") + quote + QStringLiteral("ms sans serif") + quote +
           QStringLiteral(", ") + quote + QStringLiteral("arial") + quote + QStringLiteral(", ") +
           quote + QStringLiteral("verdana") + quote + QStringLiteral(" size=1>") +
           description.toHtmlEscaped() + QStringLiteral("</font></a><BR><BR>");
}

QString picturePath(const QString &imageFile, const QString &programFolder)
{
    const QString stock = basBrowser::StockPicturePath(programFolder, 1);
    if (imageFile.isEmpty())
        return stock;
    // A name without "/" is looked up in the program's images folder: "games.gif" under "/opt/w"
    // becomes "/opt/w/images/games.gif"; an empty name, or a path that is not an existing file,
    // gives the stock picture.
    const QString path = imageFile.contains(u'/')
                             ? imageFile
                             : programFolder + QStringLiteral("/images/") + imageFile;
    return QFileInfo(path).isFile() ? path : stock;
}

QString styleSheet()
{
    return QStringLiteral("html, body { margin: 0; background: #FFFFFF; overflow-x: hidden; }"
                          "body { padding: 6px 2px; text-align: center; }"
                          "a { display: block; text-decoration: none; color: #1d4e9e; }"
                          "a img { max-width: calc(100% - 6px); height: auto; border-radius: 8px; }"
                          "a:hover img, a:focus img { outline: 3px solid #ffb300; }"
                          "font { font-family: 'DejaVu Sans', Arial, sans-serif; font-size: 12px;"
                          " font-weight: bold; line-height: 1.2; }");
}

} // namespace MenuPage
