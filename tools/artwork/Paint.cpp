/*
 * Implements the shared drawing helpers. boldFont and textShape build their fonts from the family
 * name that loadFont stores, so loadFont has to have run for them to get that font. fitDesign
 * changes the painter's transform so that later code works in design units. px, outlinePen,
 * inkLine and fillOutlined read that transform back, so outlines keep a fixed width in screen
 * pixels. The shape builders return plain QPainterPaths, which callers join with united and pass
 * to fillOutlined or fillWithInside. drawTiledPicture ties these together: it paints the card,
 * clips to it, fits a 128 x 96 box and runs the body.
 */
#include "Paint.h"

#include <QFontDatabase>
#include <QPainterPathStroker>
#include <QStringList>
#include <QtMath>

#include <cstdio>
#include <cstdlib>

namespace art {

namespace {
// Family name of the loaded font file, shared by boldFont and textShape; it stays empty until
// loadFont succeeds.
QString gFamily;
}

void loadFont()
{
    const QString file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A failed add (negative id) or an id with no families ends the program with status 1, so no
    // picture is drawn with a substitute font.
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "cannot load %s (Debian package fonts-dejavu-core)\n",
                     qPrintable(file));
        std::exit(1);
    }
    gFamily = families.first();
}

QFont boldFont(qreal pixelSize)
{
    QFont font(gFamily);
    font.setBold(true);
    font.setPixelSize(qRound(pixelSize));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The smaller of the two ratios is used so the whole design fits. For example, a 200 x 100 target
// and a 100 x 100 design give scale 1 and an offset of (50, 0), which centres it across. The
// translate comes before the scale, so the offset is in target units.
void fitDesign(QPainter &p, const QRectF &target, const QSizeF &design)
{
    const qreal scale = qMin(target.width() / design.width(), target.height() / design.height());
    const QPointF offset(target.x() + (target.width() - design.width() * scale) / 2,
                         target.y() + (target.height() - design.height() * scale) / 2);
    p.translate(offset);
    p.scale(scale, scale);
}

// The determinant is the area factor of the transform, so its square root is the length scale.
// After fitDesign with scale 4, px(p, 2) = 2 / 4 = 0.5 design units. qAbs keeps a mirrored
// transform, whose determinant is negative, from giving a NaN.
qreal px(const QPainter &p, qreal pixels)
{
    const QTransform &t = p.worldTransform();
    return pixels / qSqrt(qAbs(t.determinant()));
}

QPen outlinePen(const QPainter &p, qreal pixels)
{
    return QPen(colour::ink, px(p, pixels), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void inkLine(QPainter &p, const QPainterPath &line, qreal pixels)
{
    p.setPen(outlinePen(p, pixels));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
}

void fillOutlined(QPainter &p, const QPainterPath &shape, const QColor &fill, qreal outlinePx)
{
    // An outline width of zero or less draws the fill alone.
    p.setPen(outlinePx > 0 ? outlinePen(p, outlinePx) : QPen(Qt::NoPen));
    p.setBrush(fill);
    p.drawPath(shape);
}

void fillWithInside(QPainter &p, const QPainterPath &shape, const QColor &fill,
                    const std::function<void(QPainter &)> &inside, qreal outlinePx)
{
    // Order matters: the fill has no outline, inside paints clipped to the shape, and restore
    // drops that clip before the outline. Otherwise the clip would cut off the outer half of the
    // outline's width, and inside's drawing could cover it.
    fillOutlined(p, shape, fill, 0);
    p.save();
    p.setClipPath(shape, Qt::IntersectClip);
    inside(p);
    p.restore();
    inkLine(p, shape, outlinePx);
}

QPainterPath thickLine(const QPainterPath &line, qreal width, Qt::PenCapStyle cap)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified merges overlaps such as crossing strokes into one area, so the outline from
    // fillOutlined follows only its outer edge.
    return stroker.createStroke(line).simplified();
}

QPainterPath rectangle(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath circle(const QPointF &centre, qreal radius)
{
    return ellipse(centre, radius, radius);
}

QPainterPath ellipse(const QPointF &centre, qreal rx, qreal ry)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPolygonF poly;
    for (const QPointF &point : points)
        poly << point;
    QPainterPath path;
    path.addPolygon(poly);
    // Closed, so an outline also draws the edge from the last point back to the first.
    path.closeSubpath();
    return path;
}

QPainterPath star(const QPointF &centre, qreal outer, qreal inner, int points,
                  qreal rotationDegrees)
{
    QPolygonF poly;
    // The radius alternates over 2 * points vertices, 180 / points degrees apart, starting
    // straight up (the -90) and turned by rotationDegrees. With 5 points, outer tips fall at -90,
    // -18, 54, 126 and 198 degrees.
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        const qreal angle = qDegreesToRadians(rotationDegrees - 90 + i * 180.0 / points);
        poly << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath textShape(const QString &text, const QPointF &centre, qreal capHeight)
{
    // Laid out large and scaled down: glyph outlines, so no hinting and the same on every run.
    QFont font(gFamily);
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    // Laid out at 100 pixels, then scaled so that an H at the same size becomes capHeight high. If
    // the H box were 73 units high and capHeight were 19, the scale would be about 0.26. The whole
    // text box, not the baseline, is then centred on centre.
    path.addText(0, 0, font, text);
    const QPainterPath capital = [&] {
        QPainterPath h;
        h.addText(0, 0, font, QStringLiteral("H"));
        return h;
    }();
    const qreal scale = capHeight / capital.boundingRect().height();
    QTransform t;
    t.scale(scale, scale);
    path = t.map(path);
    const QRectF box = path.boundingRect();
    path.translate(centre - box.center());
    return path;
}

void shine(QPainter &p, const QPointF &centre, qreal rx, qreal ry, qreal angleDegrees)
{
    // save and restore keep the translate and rotate from reaching the caller's later drawing.
    p.save();
    p.translate(centre);
    p.rotate(angleDegrees);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(0, 0), rx, ry);
    p.restore();
}

void smileyFace(QPainter &p, const QPointF &centre, qreal size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour::ink);
    // All measures are fractions of size. For size 16, the eyes sit 5.12 to each side and 2.88 up,
    // with radii 1.76 by 2.2. The smile runs from 200 to 340 degrees along the lower part of its
    // ellipse. Its pen is 0.12 of size, but never thinner than 1.4 screen pixels.
    const qreal eyeDx = size * 0.32;
    const qreal eyeDy = size * 0.18;
    const qreal eyeR = size * 0.11;
    p.drawEllipse(centre + QPointF(-eyeDx, -eyeDy), eyeR, eyeR * 1.25);
    p.drawEllipse(centre + QPointF(eyeDx, -eyeDy), eyeR, eyeR * 1.25);
    QPainterPath smile;
    const QRectF arc(centre.x() - size * 0.38, centre.y() - size * 0.28, size * 0.76, size * 0.62);
    smile.arcMoveTo(arc, 200);
    smile.arcTo(arc, 200, 140);
    QPen pen(colour::ink, qMax(size * 0.12, px(p, 1.4)), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(smile);
}

void drawTiledPicture(QPainter &p, const QSize &size, const QColor &pastel,
                      const std::function<void(QPainter &)> &body)
{
    p.fillRect(QRect(QPoint(0, 0), size), colour::white);
    // The card is inset one pixel with a corner radius of 10. It is built before fitDesign, so
    // these numbers are pixels.
    const QPainterPath tile = roundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10);
    p.setPen(Qt::NoPen);
    p.setBrush(pastel);
    p.drawPath(tile);

    p.save();
    // The clip is set before fitDesign and stays in pixel terms. The restore drops both clip and
    // transform, so the 1.5-pixel border, one shade darker than the card, is drawn over the body's
    // edges.
    p.setClipPath(tile);
    fitDesign(p, QRectF(0, 0, size.width(), size.height()), QSizeF(128, 96));
    body(p);
    p.restore();

    p.setPen(QPen(pastel.darker(125), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
}

} // namespace art
