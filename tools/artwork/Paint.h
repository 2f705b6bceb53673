#pragma once

// Drawing helpers shared by every picture, so that all of them keep one look:
// flat bright fills, one dark outline of about two pixels, pastel tiles behind
// the site pictures and bold rounded lettering.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

namespace art {

namespace colour {
inline const QColor ink{0x26, 0x32, 0x38};
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor red{0xE5, 0x39, 0x35};
inline const QColor orange{0xFB, 0x8C, 0x00};
inline const QColor yellow{0xFD, 0xD8, 0x35};
inline const QColor green{0x43, 0xA0, 0x47};
inline const QColor lightGreen{0x9C, 0xCC, 0x65};
inline const QColor teal{0x00, 0xAC, 0xC1};
inline const QColor blue{0x1E, 0x88, 0xE5};
inline const QColor skyBlue{0x81, 0xD4, 0xFA};
inline const QColor indigo{0x5C, 0x6B, 0xC0};
inline const QColor purple{0x8E, 0x24, 0xAA};
inline const QColor pink{0xEC, 0x40, 0x7A};
inline const QColor brown{0x8D, 0x5A, 0x3B};
inline const QColor grey{0x90, 0xA4, 0xAE};
inline const QColor paleGrey{0xEC, 0xEF, 0xF1};
} // namespace colour

// The one font of all lettering: a fixed file, so that text looks the same on every run.
void loadFont();
QFont boldFont(qreal pixelSize);

// Maps a design box of the given size into target, centred, keeping its proportions.
// Drawing code then works in design units whatever the picture's size.
void fitDesign(QPainter &p, const QRectF &target, const QSizeF &design);

// Design units that cover the given number of screen pixels under the current transform.
qreal px(const QPainter &p, qreal pixels);

// The outline that every shape gets.
QPen outlinePen(const QPainter &p, qreal pixels = 2.0);

// A line in outline ink: strings, tails, smiles.
void inkLine(QPainter &p, const QPainterPath &line, qreal pixels = 2.0);

void fillOutlined(QPainter &p, const QPainterPath &shape, const QColor &fill,
                  qreal outlinePx = 2.0);

// A shape with something painted inside it (stripes, spots, a view), kept to its edge;
// the outline comes last so that it stays clean.
void fillWithInside(QPainter &p, const QPainterPath &shape, const QColor &fill,
                    const std::function<void(QPainter &)> &inside, qreal outlinePx = 2.0);

// A thick line as a shape, so that it can be filled and outlined like any other.
QPainterPath thickLine(const QPainterPath &line, qreal width, Qt::PenCapStyle cap = Qt::RoundCap);

QPainterPath rectangle(const QRectF &rect);
QPainterPath circle(const QPointF &centre, qreal radius);
QPainterPath ellipse(const QPointF &centre, qreal rx, qreal ry);
QPainterPath roundedRect(const QRectF &rect, qreal radius);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath star(const QPointF &centre, qreal outer, qreal inner, int points = 5,
                  qreal rotationDegrees = 0);

// Glyph outlines of text, its box centred on centre and its capital letters cap high.
QPainterPath textShape(const QString &text, const QPointF &centre, qreal capHeight);

// A small white shine that makes round things look friendly.
void shine(QPainter &p, const QPointF &centre, qreal rx, qreal ry, qreal angleDegrees = -35);

// Two dots and a smile.
void smileyFace(QPainter &p, const QPointF &centre, qreal size);

// A site or stock picture: a rounded pastel card on white, and on it the drawing of body
// in a design box of 128 x 96 units, clipped to the card.
void drawTiledPicture(QPainter &p, const QSize &size, const QColor &pastel,
                      const std::function<void(QPainter &)> &body);

} // namespace art
