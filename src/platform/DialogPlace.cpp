/*
 * Creates named labels and buttons at given places and sizes windows from twips through
 * twipsToPixels. It centres them on the primary screen's available area, so that fixed and
 * resizable dialogs open in the same spot.
 */
#include "platform/DialogPlace.h"

#include "core/Twips.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace DialogPlace {

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    return b;
}

void useDesignFont(QWidget *window)
{
    window->setFont(uiFont(QStringLiteral("MS Sans Serif"), 8.25));
}

void centre(QWidget *window)
{
    // Subtracting the window's own centre puts it over the area's centre: a 400×300 window, whose
    // rect centre is (199, 149), on an area centred at (960, 520) moves to (761, 371); with no
    // primary screen it stays put.
    if (const QScreen *screen = QApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void sizeCentred(QWidget *window, int widthTwips, int heightTwips)
{
    window->resize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    centre(window);
}

void fixCentred(QWidget *window, int widthTwips, int heightTwips)
{
    // The fixed size must be set first; the resize inside sizeCentred then keeps that size, and
    // the call is there for the centring.
    window->setFixedSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    sizeCentred(window, widthTwips, heightTwips);
}

} // namespace DialogPlace
