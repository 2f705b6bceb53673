#pragma once

#include <QString>
#include <QStringList>

// The favourites page of the menu pane, built piece by piece from config.dat.
namespace MenuPage {

QStringList openingPieces(); // "<html>", "<body bgcolor=#FFFFFF>"
QStringList closingPieces(); // "</body>", "</html>"

// One entry: a link to "http://" + address around the picture and the caption.
// Address and description are escaped for HTML, so a caption shows as typed
// and cannot add markup or script to the page.
QString siteEntry(const QString &siteAddress, const QString &picturePath,
                  const QString &description);

// The file a record's picture name stands for: a bare name in images/ of the
// program folder, a name with a separator used as it is, and the first stock
// picture for an empty name or a file that is not there.
QString picturePath(const QString &imageFile, const QString &programFolder);

// How the page looks: a centred column of pictures that fit the pane, each
// with a friendly caption under it, on white.
QString styleSheet();

} // namespace MenuPage
