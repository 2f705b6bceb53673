#pragma once

// Every picture of the program. Each routine paints the whole picture of the given size.

#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

namespace art {

// Toolbar: a symbol with its word under it; the pressed one looks pushed in.
enum class ToolbarSymbol
{
    Back,
    Forward,
    Stop,
    Reload,
    Print,
    Help,
    Setup,
    Exit
};
void drawToolbarIcon(QPainter &p, const QSize &size, ToolbarSymbol which, const QString &caption,
                     bool pressed);

// The configuration screen: its five 16 x 16 buttons (Save, Insert Row, Delete
// Row, Browse Image, Help) and its window icon, the Setup symbol.
void drawFloppyDisk(QPainter &p, const QSize &size);
void drawPlusSign(QPainter &p, const QSize &size);
void drawCross(QPainter &p, const QSize &size);
void drawBinoculars(QPainter &p, const QSize &size);
void drawQuestionMark(QPainter &p, const QSize &size);
void drawConfigureIcon(QPainter &p, const QSize &size);

// Pictures of the default sites, on pastel cards.
void drawHouse(QPainter &p, const QSize &size);
void drawTelevision(QPainter &p, const QSize &size);
void drawStreetSign(QPainter &p, const QSize &size);
void drawTurtle(QPainter &p, const QSize &size);
void drawRocket(QPainter &p, const QSize &size);
void drawFallingStar(QPainter &p, const QSize &size);
void drawBee(QPainter &p, const QSize &size);
void drawOpenBook(QPainter &p, const QSize &size);
void drawMagnifyingGlass(QPainter &p, const QSize &size);
void drawFish(QPainter &p, const QSize &size);
void drawBlocks(QPainter &p, const QSize &size);

// Stock pictures for favourites added later, each with its own main colour.
void drawBalloon(QPainter &p, const QSize &size);
void drawKite(QPainter &p, const QSize &size);
void drawSun(QPainter &p, const QSize &size);
void drawRainbow(QPainter &p, const QSize &size);
void drawPaperBoat(QPainter &p, const QSize &size);
void drawFlower(QPainter &p, const QSize &size);

// The program's own: the globe of the window icon, the logo, the two mouse pointers,
// and the small cross of a close button.
void drawWindowIcon(QPainter &p, const QSize &size);
void drawLogo(QPainter &p, const QSize &size);
void drawHandPointer(QPainter &p, const QSize &size);
void drawSplitterPointer(QPainter &p, const QSize &size);
void drawCloseCross(QPainter &p, const QSize &size);

// Hot spots of the pointers, in pixels from the top left corner.
inline constexpr QPoint handHotSpot{12, 1};
inline constexpr QPoint splitterHotSpot{16, 16};

} // namespace art
