// The program's own pictures: the globe of the window icon and the logo, the two
// mouse pointers and the cross of a close button.

#include "Pictures.h"

#include "Paint.h"

namespace art {

namespace {

using namespace colour;

// A blue globe with green land and an orange ring around it, in a design box of 100 x 100.
void drawGlobe(QPainter &p)
{
    const QPointF centre(50, 50);
    const qreal radius = 36;
    QPainterPath ringLine;
    ringLine.addEllipse(QPointF(0, 0), 48, 13);
    const QTransform tilt = QTransform().translate(centre.x(), centre.y()).rotate(-22);
    const QPainterPath ring = tilt.map(thickLine(ringLine, 7));
    fillOutlined(p, ring, orange, 1.8);

    const QPainterPath globe = circle(centre, radius);
    fillWithInside(p, globe, QColor(0x29, 0xB6, 0xF6), [](QPainter &land) {
        fillOutlined(land,
                     ellipse(QPointF(34, 34), 16, 11)
                         .united(ellipse(QPointF(28, 50), 9, 14))
                         .united(ellipse(QPointF(66, 60), 15, 11))
                         .united(ellipse(QPointF(72, 44), 9, 8))
                         .united(ellipse(QPointF(54, 82), 14, 6)),
                     QColor(0x66, 0xBB, 0x6A), 1.5);
    });
    shine(p, QPointF(36, 28), 9, 4.5);

    // The front half of the ring passes in front of the globe.
    QPainterPath frontLine;
    frontLine.arcMoveTo(QRectF(-48, -13, 96, 26), 180);
    frontLine.arcTo(QRectF(-48, -13, 96, 26), 180, 180);
    const QPainterPath front = tilt.map(thickLine(frontLine, 7, Qt::FlatCap));
    fillOutlined(p, front, orange, 1.8);
    fillOutlined(p, star(tilt.map(QPointF(26, 11)), 10, 4.5), yellow, 1.6);
}

// Outlined shape for a pointer: crisp one-pixel ink on the given fill.
void pointerShape(QPainter &p, const QPainterPath &shape, const QColor &fill)
{
    p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(shape);
}

} // namespace

void drawWindowIcon(QPainter &p, const QSize &size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    fitDesign(p, QRectF(0, 0, size.width(), size.height()), QSizeF(100, 100));
    drawGlobe(p);
}

void drawLogo(QPainter &p, const QSize &size)
{
    p.fillRect(QRect(QPoint(0, 0), size), white);
    p.save();
    fitDesign(p, QRectF(0, 0, size.height(), size.height()), QSizeF(100, 100));
    drawGlobe(p);
    p.restore();

    p.setPen(Qt::NoPen);
    const qreal textLeft = size.height() + 4;
    QPainterPath name = textShape(QStringLiteral("Wendora"), QPointF(0, 0), 19);
    name.translate(textLeft - name.boundingRect().left(), 25 - name.boundingRect().bottom());
    p.setBrush(QColor(0x15, 0x65, 0xC0));
    p.drawPath(name);
    QPainterPath explorer = textShape(QStringLiteral("Explorer"), QPointF(0, 0), 15);
    explorer.translate(textLeft + 2 - explorer.boundingRect().left(),
                       48 - explorer.boundingRect().bottom());
    p.setBrush(orange);
    p.drawPath(explorer);
}

void drawHandPointer(QPainter &p, const QSize &size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    // Drawn around the middle of the hot spot's pixel: the top of the pointing finger.
    p.translate(handHotSpot + QPointF(0.5, 0.5));
    QPainterPath hand = roundedRect(QRectF(-3, 0, 6, 17), 3);
    const qreal knuckleTops[] = {9.5, 10.5, 12};
    for (int i = 0; i < 3; ++i)
        hand = hand.united(roundedRect(QRectF(3 + i * 4.5, knuckleTops[i], 4.5, 10), 2.2));
    hand = hand.united(roundedRect(QRectF(-5, 13.5, 21.5, 12), 4));
    QPainterPath thumb = roundedRect(QRectF(-2.3, -9, 4.6, 12), 2.3);
    thumb = QTransform().translate(-4, 21.5).rotate(-38).map(thumb);
    hand = hand.united(thumb).simplified();
    pointerShape(p, hand, white);

    p.setPen(QPen(ink, 1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7.5, 12), QPointF(7.5, 16));
    p.drawLine(QPointF(12, 13), QPointF(12, 17));
    pointerShape(p, roundedRect(QRectF(-3, 25, 17, 4.5), 1.5), blue);
}

void drawSplitterPointer(QPainter &p, const QSize &size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    // A left-right arrow through a bar, drawn around the middle of the hot spot's pixel.
    p.translate(splitterHotSpot + QPointF(0.5, 0.5));
    const QPainterPath left =
        polygon({{-15, 0}, {-7, -8}, {-7, -3}, {-2, -3}, {-2, 3}, {-7, 3}, {-7, 8}});
    const QPainterPath right = QTransform(-1, 0, 0, 1, 0, 0).map(left);
    pointerShape(p, left.united(right).simplified(), white);
    pointerShape(p, rectangle(QRectF(-3, -12, 6, 24)), blue);
}

void drawCloseCross(QPainter &p, const QSize &size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    // Two strokes corner to corner, on whole pixels so that the small cross stays sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(ink, 1));
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    for (int offset : {0, 1}) {
        p.drawLine(QPoint(offset, 0), QPoint(right, bottom - offset));
        p.drawLine(QPoint(0, offset), QPoint(right - offset, bottom));
        p.drawLine(QPoint(right - offset, 0), QPoint(0, bottom - offset));
        p.drawLine(QPoint(right, offset), QPoint(offset, bottom));
    }
}

} // namespace art
