#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Where the program's dialogs stand and how their controls are placed: every
// window that is not full-screen opens centred on the screen through here.
namespace DialogPlace {

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &place);
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place);

// The designs' 8-point type, so that captions fit the designed sizes.
void useDesignFont(QWidget *window);

// Centres the window, at its present size, on the screen's available area.
void centre(QWidget *window);
// Gives the window this client size in twips, fixed, centred on the screen.
void fixCentred(QWidget *window, int widthTwips, int heightTwips);
// The same, but the user may resize the window.
void sizeCentred(QWidget *window, int widthTwips, int heightTwips);

} // namespace DialogPlace
