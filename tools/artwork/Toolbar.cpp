/*
 * Paints the toolbar's button pictures: each symbol function draws in its own design coordinate
 * box, and symbolOf picks the box and draw function for a ToolbarSymbol. drawContent fits that box
 * above a bold caption inside a given area. drawToolbarIcon paints a white background, then either
 * the plain content kept to a shared row height, or a sunken key with the content drawn on a
 * separate transparent layer, darkened and laid over the key. drawConfigureIcon reuses the Setup
 * symbol alone, without caption or background.
 */
#include "Pictures.h"

#include "Paint.h"

#include <QImage>
#include <QtMath>

namespace art {

namespace {

using namespace colour;

// Each symbol is drawn in its own design box; wide symbols get a wider box.
struct Symbol
{
    // Coordinate space the draw function works in; fitDesign maps it onto the target box, so
    // drawings may reach the full width (the Setup card ends at x=126 of 130).
    QSizeF design;
    void (*draw)(QPainter &);
};

// The outline is designed pointing left; QTransform(-1,0,0,1,100,0) maps x to 100-x, so the tip
// (6,50) becomes (94,50) and the shaft 48..94 becomes 6..52.
void drawArrow(QPainter &p, bool pointsLeft)
{
    QPainterPath arrow =
        polygon({{6, 50}, {48, 10}, {48, 32}, {94, 32}, {94, 68}, {48, 68}, {48, 90}});
    if (!pointsLeft)
        arrow = QTransform(-1, 0, 0, 1, 100, 0).map(arrow);
    fillOutlined(p, arrow, green);
    // A lighter upper half of the shaft gives the arrow some body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    // The highlight must follow the mirrored shaft: x 50..90 for the left arrow, 10..50 for the
    // right.
    p.drawRect(pointsLeft ? QRectF(50, 36, 40, 12) : QRectF(10, 36, 40, 12));
}

void drawBack(QPainter &p)
{
    drawArrow(p, true);
}

void drawForward(QPainter &p)
{
    drawArrow(p, false);
}

void drawStop(QPainter &p)
{
    QPolygonF octagon;
    // Vertices start at 22.5° and step 45°, so the flat edges face straight up, down and sideways;
    // radius 49 about (50,50) keeps the sign inside 1..99.
    for (int i = 0; i < 8; ++i) {
        const qreal angle = qDegreesToRadians(22.5 + i * 45.0);
        octagon << QPointF(50 + 49 * qCos(angle), 50 + 49 * qSin(angle));
    }
    QPainterPath sign;
    sign.addPolygon(octagon);
    sign.closeSubpath();
    fillOutlined(p, sign, red);

    // A raised open hand: "stop!"
    QPainterPath hand = roundedRect(QRectF(31, 46, 36, 36), 12);
    // Fingers stand at x 31, 40.4, 49.8 and 59.2, each 7.8 wide, so the last ends at 67 like the
    // palm; the uneven tops give uneven finger lengths.
    const qreal fingerTops[] = {24, 18, 20, 27};
    for (int i = 0; i < 4; ++i)
        hand = hand.united(roundedRect(QRectF(31 + i * 9.4, fingerTops[i], 7.8, 40), 3.9));
    // The thumb is built around the origin so the -40° rotation turns it about its base before
    // translate moves it onto the palm.
    QPainterPath thumb = roundedRect(QRectF(-4, -22, 9, 28), 4.5);
    thumb = QTransform().translate(32, 66).rotate(-40).map(thumb);
    hand = hand.united(thumb);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(hand);
}

void drawReload(QPainter &p)
{
    const QPointF centre(50, 52);
    const qreal radius = 32;
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Two 125° arcs starting at 20° and 200° leave two 55° gaps, where the arrowheads sit.
    for (int half = 0; half < 2; ++half) {
        const qreal start = 20 + half * 180;
        QPainterPath arc;
        arc.arcMoveTo(ring, start);
        arc.arcTo(ring, start, 125);
        QPainterPath shape = thickLine(arc, 15, Qt::FlatCap);
        // Arrowhead at the end of the arc, pointing along the turn.
        const qreal end = qDegreesToRadians(start + 125);
        // Qt arc angles run anticlockwise with y up, so the screen y uses -sin; along is the
        // direction of travel at the arc's end and across points outward from the centre.
        const QPointF tip = centre + QPointF(radius * qCos(end), -radius * qSin(end));
        const QPointF along(-qSin(end), -qCos(end));
        const QPointF across(qCos(end), -qSin(end));
        // The head is 34 wide across the 15-wide stroke and reaches 20 beyond the arc's end.
        shape = shape.united(polygon({tip + across * 17, tip + along * 20, tip - across * 17}));
        fillOutlined(p, shape, blue);
    }
}

void drawPrint(QPainter &p)
{
    // Later shapes cover earlier ones: the paper behind, the body, then the page, which starts at
    // y=64 over the slot.
    fillOutlined(p, roundedRect(QRectF(24, 6, 52, 40), 3), white);
    fillOutlined(p, roundedRect(QRectF(6, 34, 88, 44), 9), indigo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 80));
    p.drawRoundedRect(QRectF(12, 38, 76, 8), 4, 4);
    fillOutlined(p, circle(QPointF(81, 52), 5), lightGreen, 1.2);
    fillOutlined(p, roundedRect(QRectF(16, 62, 68, 8), 3), ink.lighter(160));
    // The printed page, with bright lines of "writing".
    fillOutlined(p, roundedRect(QRectF(24, 64, 52, 32), 2), white);
    const QColor lines[] = {red, orange, blue};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(lines[i], 5, Qt::SolidLine, Qt::RoundCap));
        // The third line stops at x=56 instead of 68.
        p.drawLine(QPointF(32, 72 + i * 8), QPointF(i == 2 ? 56 : 68, 72 + i * 8));
    }
}

void drawHelp(QPainter &p)
{
    fillOutlined(p, circle(QPointF(50, 50), 47), purple);
    shine(p, QPointF(30, 26), 12, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    p.drawPath(textShape(QStringLiteral("?"), QPointF(51, 52), 62));
}

// Each tooth spans y -outer..0 at the origin, is turned by i*360/teeth and moved to the centre.
// With outer 36, inner 26, 8 teeth: 12.24-wide teeth every 45° and a hole of radius 9.88.
QPainterPath gear(const QPointF &centre, qreal outer, qreal inner, int teeth)
{
    QPainterPath body = circle(centre, inner);
    for (int i = 0; i < teeth; ++i) {
        QPainterPath tooth = roundedRect(QRectF(-outer * 0.17, -outer, outer * 0.34, outer), 3);
        tooth = QTransform().translate(centre.x(), centre.y()).rotate(i * 360.0 / teeth).map(tooth);
        body = body.united(tooth);
    }
    return body.subtracted(circle(centre, inner * 0.38));
}

void drawSetup(QPainter &p)
{
    // A list card with a gear in front: "set up the list".
    fillOutlined(p, roundedRect(QRectF(48, 4, 78, 88), 7), white);
    const QColor bullets[] = {red, green, blue, orange};
    for (int i = 0; i < 4; ++i) {
        const qreal y = 19 + i * 19;
        fillOutlined(p, circle(QPointF(84, y), 5.5), bullets[i], 1.2);
        p.setPen(QPen(grey, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(95, y), QPointF(116, y));
    }
    // Drawn after the card so it covers the card's left edge: centred at x=36 with outer 36 it
    // reaches x=72, past the card's start at 48.
    fillOutlined(p, gear(QPointF(36, 60), 36, 26, 8), orange);
    shine(p, QPointF(27, 47), 8, 4);
}

void drawExit(QPainter &p)
{
    // An open door with the light of outside behind it, and an arrow going out.
    fillOutlined(p, rectangle(QRectF(8, 6, 52, 90)), QColor(0xFF, 0xF1, 0x76));
    // The door panel narrows from the hinge at x=8 to x=40, showing the door swung open; the
    // arrowhead's tip at x=106 is why Exit's design box is 110 wide.
    fillOutlined(p, polygon({{8, 6}, {40, 14}, {40, 88}, {8, 96}}), brown);
    fillOutlined(p, circle(QPointF(33, 54), 4), yellow, 1.2);
    QPainterPath shaft;
    shaft.moveTo(46, 50);
    shaft.lineTo(84, 50);
    QPainterPath arrow =
        thickLine(shaft, 16, Qt::FlatCap).united(polygon({{82, 30}, {106, 50}, {82, 70}}));
    fillOutlined(p, arrow, red);
}

const Symbol &symbolOf(ToolbarSymbol which)
{
    static const Symbol symbols[] = {
        {{100, 100}, drawBack},   {{100, 100}, drawForward}, {{100, 100}, drawStop},
        {{100, 100}, drawReload}, {{100, 100}, drawPrint},   {{100, 100}, drawHelp},
        {{130, 100}, drawSetup},  {{110, 100}, drawExit},
    };
    // Indexed by the enumerator's integer value, so each entry's position must match its
    // ToolbarSymbol value.
    return symbols[static_cast<int>(which)];
}

// Symbol above, caption below, inside area.
void drawContent(QPainter &p, const QRectF &area, ToolbarSymbol which, const QString &caption,
                 int captionPixels)
{
    // An area 56 high with 11-pixel captions gives a caption strip of 14 and a symbol box of 41.
    const qreal captionHeight = captionPixels + 3;
    const QRectF symbolBox(area.x(), area.y(), area.width(), area.height() - captionHeight - 1);
    // save and restore keep fitDesign's transform from scaling the caption.
    p.save();
    fitDesign(p, symbolBox, symbolOf(which).design);
    symbolOf(which).draw(p);
    p.restore();

    p.setPen(ink);
    p.setFont(boldFont(captionPixels));
    // Widened 4 pixels each side so a caption may spill into the margin drawToolbarIcon leaves
    // around the area.
    const QRectF captionBox(area.x() - 4, area.bottom() - captionHeight, area.width() + 8,
                            captionHeight);
    p.drawText(captionBox, Qt::AlignHCenter | Qt::AlignBottom, caption);
}

// Largest caption size up to the toolbar's own that fits the width.
int captionPixelsFor(const QString &caption, qreal width, int largest)
{
    // Sizes are tried from largest down to 8; 7 is returned even when the caption still does not
    // fit.
    for (int size = largest; size > 7; --size) {
        if (QFontMetricsF(boldFont(size)).horizontalAdvance(caption) <= width)
            return size;
    }
    return 7;
}

} // namespace

void drawConfigureIcon(QPainter &p, const QSize &size)
{
    fitDesign(p, QRectF(0, 0, size.width(), size.height()), symbolOf(ToolbarSymbol::Setup).design);
    symbolOf(ToolbarSymbol::Setup).draw(p);
}

void drawToolbarIcon(QPainter &p, const QSize &size, ToolbarSymbol which, const QString &caption,
                     bool pressed)
{
    p.fillRect(QRect(QPoint(0, 0), size), white);
    if (!pressed) {
        // The icons stand in a row with their tops level: the words line up when every
        // picture keeps to the height of the shortest one and leaves the rest white.
        const int rowHeight = 58;
        // A 56x62 button gets an area 52 wide and 56 high; the 4 pixels left under the row stay
        // white.
        const QRectF area(2, 1, size.width() - 4, qMin(size.height(), rowHeight) - 2);
        drawContent(p, area, which, caption, captionPixelsFor(caption, size.width() - 2, 11));
        return;
    }

    // Pressed: a sunken grey-blue key, the content smaller, darker and one pixel lower.
    const QRectF key(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(QPen(grey, 1));
    p.setBrush(QColor(0xDC, 0xE6, 0xF0));
    p.drawRoundedRect(key, 6, 6);
    // Darker lines along the top and left edges make the key look sunk in.
    p.setPen(QPen(QColor(0xA8, 0xB8, 0xC8), 2));
    p.drawLine(QPointF(5, 2), QPointF(size.width() - 5, 2));
    p.drawLine(QPointF(2, 5), QPointF(2, size.height() - 5));

    // Drawing on a separate layer lets the darkening touch only the content, not the key.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHint(QPainter::Antialiasing);
        lp.setRenderHint(QPainter::TextAntialiasing);
        // The area starts at (4,4) instead of (2,1), which moves the content down and right.
        const QRectF area(4, 4, size.width() - 7, size.height() - 6);
        drawContent(lp, area, which, caption, captionPixelsFor(caption, size.width() - 4, 10));
    }
    for (int y = 0; y < layer.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb c = line[x];
            // Colour channels scale to 82% (200 becomes 164) and alpha is kept; in premultiplied
            // pixels the channels stay at most alpha, so the pixel remains valid.
            line[x] =
                qRgba(qRed(c) * 82 / 100, qGreen(c) * 82 / 100, qBlue(c) * 82 / 100, qAlpha(c));
        }
    }
    p.drawImage(0, 0, layer);
}

} // namespace art
