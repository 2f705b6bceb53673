// The configuration screen's buttons: 16 x 16 pictures on a see-through
// background, in the colours and outline of the main toolbar, drawn on the
// pixel grid so that they stay sharp at that size.

#include "Pictures.h"

#include "Paint.h"

namespace art {

using namespace colour;

namespace {

// A 16 x 16 design box, whatever the picture's size.
void fitButton(QPainter &p, const QSize &size)
{
    fitDesign(p, QRectF(0, 0, size.width(), size.height()), QSizeF(16, 16));
}

} // namespace

void drawFloppyDisk(QPainter &p, const QSize &size)
{
    fitButton(p, size);
    fillOutlined(p, polygon({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}),
                 blue, 1);
    // The metal shutter with its window, and the label.
    fillOutlined(p, rectangle(QRectF(4.5, 1.5, 7, 5)), paleGrey, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRect(QRectF(8, 2.5, 2, 3));
    fillOutlined(p, rectangle(QRectF(3.5, 8.5, 9, 6)), white, 1);
    p.setPen(QPen(red, 1));
    p.drawLine(QPointF(5, 10.5), QPointF(11, 10.5));
    p.setPen(QPen(grey, 1));
    p.drawLine(QPointF(5, 12.5), QPointF(11, 12.5));
}

void drawPlusSign(QPainter &p, const QSize &size)
{
    fitButton(p, size);
    const QPainterPath plus =
        rectangle(QRectF(5.5, 1.5, 5, 13)).united(rectangle(QRectF(1.5, 5.5, 13, 5)));
    fillOutlined(p, plus, green, 1);
}

void drawCross(QPainter &p, const QSize &size)
{
    fitButton(p, size);
    QPainterPath strokes;
    strokes.moveTo(3.5, 3.5);
    strokes.lineTo(12.5, 12.5);
    strokes.moveTo(12.5, 3.5);
    strokes.lineTo(3.5, 12.5);
    fillOutlined(p, thickLine(strokes, 3.6, Qt::SquareCap), red, 1);
}

void drawBinoculars(QPainter &p, const QSize &size)
{
    fitButton(p, size);
    // Two barrels joined by a bridge, a blue lens at the front of each.
    fillOutlined(p, roundedRect(QRectF(5.5, 4.5, 5, 4), 1), ink.lighter(180), 1);
    for (const qreal x : {1.5, 9.5}) {
        fillOutlined(p, roundedRect(QRectF(x + 0.5, 2.5, 4, 6), 1), ink.lighter(150), 1);
        fillOutlined(p, circle(QPointF(x + 2.5, 11), 3.5), ink.lighter(150), 1);
        p.setPen(Qt::NoPen);
        p.setBrush(skyBlue);
        p.drawEllipse(QPointF(x + 2.5, 11), 2, 2);
    }
}

void drawQuestionMark(QPainter &p, const QSize &size)
{
    fitButton(p, size);
    fillOutlined(p, circle(QPointF(8, 8), 7), purple, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(textShape(QStringLiteral("?"), QPointF(8, 8.2), 9));
}

} // namespace art
