// The site and stock pictures. All are drawn in a design box of 128 x 96 units.

#include "Pictures.h"

#include "Paint.h"

#include <QtMath>

namespace art {

namespace {

using namespace colour;

QColor pastel(QRgb rgb)
{
    // QColor::fromRgb ignores the alpha byte of a QRgb, so a six-digit constant such as 0xE3F2FD
    // gives an opaque colour.
    return QColor::fromRgb(rgb);
}

void cloud(QPainter &p, const QPointF &at, qreal size)
{
    // Three overlapping puffs and a rounded bar that flattens the bottom are united into one path,
    // so the outline runs only around the outside. For size 14, the middle puff has radius 7, and
    // the bar is 25.2 wide and 7 high, with its top at that puff's centre.
    QPainterPath puff =
        circle(at, size * 0.5)
            .united(circle(at + QPointF(size * 0.55, size * 0.1), size * 0.4))
            .united(circle(at + QPointF(-size * 0.55, size * 0.12), size * 0.36))
            .united(roundedRect(QRectF(at.x() - size * 0.85, at.y(), size * 1.8, size * 0.5),
                                size * 0.25));
    fillOutlined(p, puff, white, 1.5);
}

void grass(QPainter &p, qreal top)
{
    QPainterPath hill;
    // The hill starts and ends past the 128 x 96 box, and its bottom is at 120, so the card's clip
    // leaves only the curved top in view. The curve's middle is (2(top + 6) + 6(top - 4)) / 8 =
    // top - 1.5. For top 80, the ends sit at 86 and the crest at 78.5, near x 61.
    hill.moveTo(-10, top + 6);
    hill.cubicTo(30, top - 4, 90, top - 4, 140, top + 6);
    hill.lineTo(140, 120);
    hill.lineTo(-10, 120);
    hill.closeSubpath();
    fillOutlined(p, hill, lightGreen);
}

void water(QPainter &p, qreal top, const QColor &colour)
{
    QPainterPath waves;
    waves.moveTo(-10, top);
    // Six waves 28 units wide cover x from -10 to 158 before the line out to 160. Each crest rises
    // to top - 5.25 at the middle of its wave, because its control points are 7 units above the
    // line.
    for (int i = 0; i < 6; ++i) {
        const qreal x = -10 + i * 28;
        waves.cubicTo(x + 7, top - 7, x + 21, top - 7, x + 28, top);
    }
    waves.lineTo(160, 120);
    waves.lineTo(-10, 120);
    waves.closeSubpath();
    fillOutlined(p, waves, colour);
}

void sparkle(QPainter &p, const QPointF &at, qreal size, const QColor &colour)
{
    // A four-pointed star whose inner corners sit at 0.4 of size, thinner than a five-pointed one.
    fillOutlined(p, star(at, size, size * 0.4, 4), colour, 1.2);
}

// A thick letter with a dark outline, readable on any colour.
void letter(QPainter &p, const QString &text, const QPointF &centre, qreal capHeight,
            const QColor &fill = white)
{
    fillOutlined(p, textShape(text, centre, capHeight), fill, 1.3);
}

} // namespace

void drawHouse(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE3F2FD), [](QPainter &d) {
        // Drawn back to front, so each later shape covers the earlier ones. The chimney comes
        // before the roof, and the roof's slope covers its lower left corner.
        fillOutlined(d, circle(QPointF(18, 18), 10), yellow);
        cloud(d, QPointF(108, 20), 14);
        grass(d, 80);
        fillOutlined(d, rectangle(QRectF(82, 16, 12, 24)), brown);
        fillOutlined(d, rectangle(QRectF(38, 44, 52, 42)), yellow);
        fillOutlined(d, polygon({{28, 48}, {64, 12}, {100, 48}}), red);
        fillOutlined(d, roundedRect(QRectF(57, 60, 16, 26), 3), blue);
        // The doorknob has a thinner outline, 0.8 pixel, so that such a small dot does not turn
        // dark.
        fillOutlined(d, circle(QPointF(69, 74), 1.8), yellow, 0.8);
        // Each window gets its own cross bars through its middle, at (x + 5) across and 59 down.
        // The lines use only the pen, so the brush left by fillOutlined does not matter.
        for (const qreal x : {43.0, 77.0}) {
            fillOutlined(d, rectangle(QRectF(x, 54, 10, 10)), skyBlue);
            d.setPen(outlinePen(d, 1.2));
            d.drawLine(QPointF(x + 5, 54), QPointF(x + 5, 64));
            d.drawLine(QPointF(x, 59), QPointF(x + 10, 59));
        }
    });
}

void drawTelevision(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xEDE7F6), [](QPainter &d) {
        // The antenna rods are drawn first, so the red tips drawn at their ends cover the line
        // caps.
        d.setPen(outlinePen(d, 2.2));
        d.drawLine(QPointF(60, 22), QPointF(40, 5));
        d.drawLine(QPointF(68, 22), QPointF(88, 5));
        fillOutlined(d, circle(QPointF(40, 5), 4), red, 1.5);
        fillOutlined(d, circle(QPointF(88, 5), 4), red, 1.5);
        // The feet come before the cabinet, which covers their tops, because the cabinet reaches
        // down to y 84.
        fillOutlined(d, roundedRect(QRectF(34, 80, 8, 10), 2), ink);
        fillOutlined(d, roundedRect(QRectF(86, 80, 8, 10), 2), ink);
        fillOutlined(d, roundedRect(QRectF(18, 20, 92, 64), 12), purple);
        // The screen shows a sunny day.
        const QPainterPath screen = roundedRect(QRectF(26, 28, 60, 48), 8);
        // The hills are ellipses that reach far below the screen, down to y 104. The clip from
        // fillWithInside keeps only their tops, inside the rounded screen.
        fillWithInside(d, screen, skyBlue, [](QPainter &v) {
            fillOutlined(v, circle(QPointF(72, 40), 7), yellow, 1.2);
            fillOutlined(v,
                         ellipse(QPointF(44, 84), 34, 20).united(ellipse(QPointF(80, 86), 26, 16)),
                         green, 1.2);
        });
        fillOutlined(d, circle(QPointF(98, 40), 5), yellow, 1.5);
        fillOutlined(d, circle(QPointF(98, 56), 5), orange, 1.5);
    });
}

void drawStreetSign(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFFF3E0), [](QPainter &d) {
        // The ground shadow comes first, then the pole over it. The blue board is drawn after the
        // pole and hides the pole behind it.
        fillOutlined(d, ellipse(QPointF(64, 92), 18, 5), grey);
        fillOutlined(d, roundedRect(QRectF(60, 10, 8, 84), 3), grey);
        fillOutlined(d, circle(QPointF(64, 9), 5), yellow, 1.5);
        fillOutlined(d, roundedRect(QRectF(18, 16, 92, 30), 6), blue);
        letter(d, QStringLiteral("ABC"), QPointF(64, 31), 19);
        // The lower board ends in a point at x 112, so the number text is centred at x 62 instead
        // of at the board's middle.
        fillOutlined(d, polygon({{26, 52}, {96, 52}, {112, 66}, {96, 80}, {26, 80}}), orange);
        letter(d, QStringLiteral("123"), QPointF(62, 66), 17);
    });
}

void drawTurtle(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE0F7FA), [](QPainter &d) {
        // The sand ellipse is centred on the card's bottom edge at y 96, so only its upper half
        // shows.
        fillOutlined(d, ellipse(QPointF(64, 96), 80, 16), QColor(0xFF, 0xE0, 0x82));
        // Legs, tail and head first, the shell over them.
        for (const qreal x : {34.0, 52.0, 78.0, 94.0})
            fillOutlined(d, roundedRect(QRectF(x - 7, 62, 14, 22), 7), lightGreen);
        // The tail, neck and head also come before the shell. The legs' corner radius of 7 is half
        // their width, so their ends are fully round.
        fillOutlined(d, polygon({{16, 66}, {28, 58}, {30, 70}}), lightGreen);
        fillOutlined(d, roundedRect(QRectF(92, 46, 18, 12), 6), lightGreen);
        fillOutlined(d, circle(QPointF(110, 44), 13), lightGreen);
        d.setPen(Qt::NoPen);
        d.setBrush(ink);
        // A dark pupil with a small white dot set up and to the right of its centre.
        d.drawEllipse(QPointF(113, 40), 2.6, 3.2);
        d.setBrush(white);
        d.drawEllipse(QPointF(114, 39), 0.9, 0.9);
        QPainterPath smile;
        smile.moveTo(104, 48);
        smile.quadTo(112, 54, 119, 47);
        inkLine(d, smile, 1.6);

        QPainterPath shell;
        // One cubic from (20, 70) to (108, 70), closed by a straight line, makes a dome with a
        // flat bottom.
        shell.moveTo(20, 70);
        shell.cubicTo(22, 20, 106, 20, 108, 70);
        shell.closeSubpath();
        // The plates are a hexagon of radius 13 around (64, 48) and two ovals. They are clipped to
        // the dome, so plates that cross its edge are cut off.
        fillWithInside(d, shell, green, [](QPainter &s) {
            s.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            s.setBrush(QColor(0x66, 0xBB, 0x6A));
            QPolygonF hexagon;
            for (int i = 0; i < 6; ++i) {
                const qreal a = qDegreesToRadians(i * 60.0);
                hexagon << QPointF(64 + 13 * qCos(a), 48 + 13 * qSin(a));
            }
            s.drawPolygon(hexagon);
            s.drawEllipse(QPointF(38, 56), 9, 8);
            s.drawEllipse(QPointF(90, 56), 9, 8);
        });
        // This band covers the join of the shell's flat bottom and the legs.
        fillOutlined(d, roundedRect(QRectF(16, 66, 96, 8), 4), QColor(0x7C, 0xB3, 0x42));
        shine(d, QPointF(44, 36), 9, 4);
    });
}

void drawRocket(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE1F5FE), [](QPainter &d) {
        sparkle(d, QPointF(20, 18), 6, yellow);
        sparkle(d, QPointF(104, 76), 5, yellow);
        sparkle(d, QPointF(112, 14), 4, yellow);
        cloud(d, QPointF(26, 82), 14);
        // The sparkles and cloud are drawn before the save, in plain design units. The rotate
        // turns points clockwise on screen: the nose at (0, -42) maps to about (27, -32), so after
        // the translate it lands near (93, 18).
        d.save();
        d.translate(66, 50);
        d.rotate(40);
        // Drawn upright around its middle, then tilted to fly up and to the right.
        QPainterPath flame;
        flame.moveTo(-9, 28);
        flame.quadTo(-10, 42, 0, 52);
        flame.quadTo(10, 42, 9, 28);
        flame.closeSubpath();
        fillOutlined(d, flame, orange);
        // The inner flame has no outline, so it reads as a lighter core of the orange flame.
        fillOutlined(d, polygon({{-5, 28}, {0, 43}, {5, 28}}), yellow, 0);
        fillOutlined(d, polygon({{-12, 10}, {-24, 32}, {-10, 28}}), red);
        fillOutlined(d, polygon({{12, 10}, {24, 32}, {10, 28}}), red);
        QPainterPath body;
        body.moveTo(0, -42);
        body.cubicTo(18, -28, 16, 14, 12, 30);
        body.lineTo(-12, 30);
        body.cubicTo(-16, 14, -18, -28, 0, -42);
        // The red nose is a rectangle clipped to the body, and the line drawn at y -24 marks its
        // lower edge.
        fillWithInside(d, body, white, [](QPainter &nose) {
            fillOutlined(nose, rectangle(QRectF(-20, -50, 40, 26)), red);
        });
        d.setPen(outlinePen(d));
        d.drawLine(QPointF(-12, -24), QPointF(12, -24));
        fillOutlined(d, circle(QPointF(0, -6), 7), skyBlue);
        shine(d, QPointF(-2, -8), 3, 1.6);
        d.restore();
    });
}

void drawFallingStar(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE8EAF6), [](QPainter &d) {
        // A tail that widens towards the star.
        QPainterPath tail;
        // The upper edge runs out to (92, 42) and the lower edge curves back to the start. The
        // tail is widest at the star end, which the star then covers.
        tail.moveTo(4, 6);
        tail.cubicTo(30, 14, 56, 26, 92, 42);
        tail.lineTo(72, 78);
        tail.cubicTo(50, 52, 28, 26, 4, 6);
        fillOutlined(d, tail, QColor(0xFF, 0xCC, 0x80));
        QPainterPath inner;
        inner.moveTo(14, 14);
        inner.cubicTo(36, 24, 58, 36, 84, 50);
        inner.lineTo(74, 66);
        inner.cubicTo(54, 48, 34, 30, 14, 14);
        // A lighter core with no outline sits inside the outer tail.
        fillOutlined(d, inner, QColor(0xFF, 0xF1, 0x76), 0);
        sparkle(d, QPointF(112, 14), 5, white);
        sparkle(d, QPointF(24, 74), 5, yellow);
        // The star is turned 12 degrees, so no tip points straight up.
        fillOutlined(d, star(QPointF(86, 62), 32, 15, 5, 12), yellow);
        shine(d, QPointF(74, 48), 6, 3);
        smileyFace(d, QPointF(87, 64), 17);
    });
}

void drawBee(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE8F5E9), [](QPainter &d) {
        // The looping flight path.
        QPainterPath flight;
        flight.moveTo(4, 76);
        flight.cubicTo(20, 50, 44, 92, 34, 70);
        flight.cubicTo(28, 56, 40, 54, 48, 60);
        // This pen width of 2 is in design units, not passed through px. Qt counts the dash
        // pattern in pen widths, so the path draws dashes of 4 units with gaps of 6.
        QPen dash(ink, 2, Qt::DashLine, Qt::RoundCap);
        dash.setDashPattern({2, 3});
        d.setPen(dash);
        d.setBrush(Qt::NoBrush);
        d.drawPath(flight);

        // The wings come before the body, which covers their bases.
        fillOutlined(d, ellipse(QPointF(66, 26), 14, 20), QColor(0xE1, 0xF5, 0xFE));
        fillOutlined(d, ellipse(QPointF(84, 28), 12, 18), QColor(0xE1, 0xF5, 0xFE));
        const QPainterPath body = ellipse(QPointF(72, 60), 30, 21);
        // The stripes are 60 units high, more than the body's 42, and the clip trims them to the
        // oval.
        fillWithInside(d, body, yellow, [](QPainter &stripes) {
            for (const qreal x : {60.0, 78.0})
                fillOutlined(stripes, rectangle(QRectF(x, 30, 9, 60)), ink, 0);
        });
        fillOutlined(d, polygon({{42, 56}, {34, 62}, {43, 66}}), ink);
        // The head is drawn after the body and the stinger, so it overlaps the body's front.
        fillOutlined(d, circle(QPointF(104, 56), 15), yellow);
        d.setPen(outlinePen(d, 2));
        d.drawLine(QPointF(100, 42), QPointF(94, 28));
        d.drawLine(QPointF(110, 43), QPointF(116, 29));
        // The antenna knobs come after the lines and cover their outer ends.
        fillOutlined(d, circle(QPointF(94, 28), 3), ink, 0);
        fillOutlined(d, circle(QPointF(116, 29), 3), ink, 0);
        smileyFace(d, QPointF(106, 57), 16);
        // The cheek has no outline and is placed to the lower right of the face's centre.
        fillOutlined(d, circle(QPointF(112, 62), 2.6), QColor(0xF4, 0x8F, 0xB1), 0);
    });
}

void drawOpenBook(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFCE4EC), [](QPainter &d) {
        sparkle(d, QPointF(34, 14), 6, yellow);
        sparkle(d, QPointF(64, 8), 5, orange);
        sparkle(d, QPointF(94, 14), 6, yellow);
        // The red cover is drawn first and shows around the pages.
        fillOutlined(d, polygon({{8, 34}, {64, 40}, {120, 34}, {122, 86}, {64, 92}, {6, 86}}), red);
        // side is -1 and then 1, which mirrors each page about x 64. The text lines are spaced 9
        // apart from y 42, and each slopes up 3 units towards the outer edge.
        for (int side = -1; side <= 1; side += 2) {
            QPainterPath page;
            page.moveTo(64, 36);
            page.cubicTo(64 + side * 20, 24, 64 + side * 40, 26, 64 + side * 52, 30);
            page.lineTo(64 + side * 52, 80);
            page.cubicTo(64 + side * 40, 76, 64 + side * 20, 76, 64, 86);
            page.closeSubpath();
            fillOutlined(d, page, white);
            d.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap));
            for (int row = 0; row < 4; ++row) {
                const qreal y = 42 + row * 9;
                d.drawLine(QPointF(64 + side * 10, y), QPointF(64 + side * 42, y - 3));
            }
        }
        // The ribbon is drawn last, over the right page and its lines.
        fillOutlined(d, polygon({{84, 30}, {92, 30}, {92, 50}, {88, 46}, {84, 50}}), blue, 1.2);
    });
}

void drawMagnifyingGlass(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFFF8E1), [](QPainter &d) {
        QPainterPath handle;
        handle.moveTo(76, 60);
        handle.lineTo(104, 86);
        // The round caps of the 14-wide stroke give the handle rounded ends. The frame drawn next
        // covers the inner end.
        fillOutlined(d, thickLine(handle, 14), brown);
        fillOutlined(d, circle(QPointF(56, 40), 33), red);
        // The pale lens over the red disc leaves a red rim 9 units wide.
        fillOutlined(d, circle(QPointF(56, 40), 24), QColor(0xE1, 0xF5, 0xFE));
        // Something small found under the glass: a ladybird.
        fillOutlined(d, circle(QPointF(62, 36), 4.5), ink, 1.2);
        const QPainterPath bug = ellipse(QPointF(56, 46), 11, 9);
        fillOutlined(d, bug, red, 1.5);
        d.setPen(outlinePen(d, 1.2));
        // The line down the middle of the body parts its wing cases. The four spots are set
        // symmetrically about it.
        d.drawLine(QPointF(56, 37), QPointF(56, 55));
        d.setPen(Qt::NoPen);
        d.setBrush(ink);
        for (const QPointF &spot :
             {QPointF(51, 43), QPointF(61, 43), QPointF(51, 50), QPointF(61, 50)})
            d.drawEllipse(spot, 2, 2);
        shine(d, QPointF(44, 28), 8, 4);
    });
}

void drawFish(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE0F2F1), [](QPainter &d) {
        for (const QPointF &b : {QPointF(112, 14), QPointF(104, 28), QPointF(116, 36)})
            fillOutlined(d, circle(b, b.y() / 8 + 2), white, 1.2);
        for (const qreal x : {14.0, 26.0}) {
            QPainterPath weed;
            weed.moveTo(x, 100);
            // The weeds start at y 100, below the card, so they seem to grow from the bottom edge.
            weed.cubicTo(x - 8, 80, x + 8, 72, x, 56);
            fillOutlined(d, thickLine(weed, 5), green, 1.2);
        }
        // Three cubics end back at the start, (40, 48). The fish's body drawn next covers the
        // tail's root and the fin's base.
        QPainterPath tail;
        tail.moveTo(40, 48);
        tail.cubicTo(24, 30, 18, 26, 14, 30);
        tail.cubicTo(22, 40, 22, 56, 14, 66);
        tail.cubicTo(18, 70, 24, 66, 40, 48);
        fillOutlined(d, tail, yellow);
        fillOutlined(d, polygon({{58, 24}, {76, 14}, {80, 28}}), yellow);
        const QPainterPath body = ellipse(QPointF(70, 48), 36, 24);
        // The spots are clipped to the body, so any spot that crosses its edge is cut off.
        fillWithInside(d, body, orange, [](QPainter &spots) {
            for (const QPointF &dot :
                 {QPointF(52, 40), QPointF(64, 58), QPointF(48, 60), QPointF(72, 34)})
                fillOutlined(spots, circle(dot, 4.5), yellow, 0);
        });
        fillOutlined(d, circle(QPointF(90, 42), 8), white, 1.5);
        // The pupil sits 2 units right of the eye's centre, towards the front of the fish.
        fillOutlined(d, circle(QPointF(92, 43), 4), ink, 0);
        QPainterPath smile;
        smile.moveTo(90, 58);
        smile.quadTo(98, 62, 104, 54);
        inkLine(d, smile);
        // The side fin is drawn last, on top of the body and its spots.
        fillOutlined(d, polygon({{66, 52}, {78, 58}, {66, 64}}), yellow, 1.5);
    });
}

void drawBlocks(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xF3E5F5), [](QPainter &d) {
        struct Block
        {
            QPointF topLeft;
            QColor colour;
            QString letter;
        };
        // C is drawn last and sits on A and B. Its front face ends at y 54, over their top faces,
        // which span y 46 to 54.
        const Block blocks[] = {
            {{18, 46}, red, QStringLiteral("A")},
            {{62, 46}, blue, QStringLiteral("B")},
            {{40, 8}, green, QStringLiteral("C")},
        };
        const qreal side = 38;
        const qreal depth = 8;
        for (const Block &b : blocks) {
            // o is the front face's top-left corner, one depth below topLeft. For A, o is (18,
            // 54), its front face covers x 18 to 56, and the faces behind it reach up to y 46 and
            // right to x 64.
            const QPointF o = b.topLeft + QPointF(0, depth);
            fillOutlined(d,
                         polygon({o, o + QPointF(depth, -depth), o + QPointF(side + depth, -depth),
                                  o + QPointF(side, 0)}),
                         b.colour.lighter(135));
            fillOutlined(
                d,
                polygon({o + QPointF(side, 0), o + QPointF(side + depth, -depth),
                         o + QPointF(side + depth, side - depth), o + QPointF(side, side)}),
                b.colour.darker(130));
            // The front face comes after the lighter top and darker side, so its outline covers
            // their shared edges.
            fillOutlined(d, rectangle(QRectF(o, QSizeF(side, side))), b.colour);
            letter(d, b.letter, o + QPointF(side / 2, side / 2), 24);
        }
    });
}

void drawBalloon(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFFEBEE), [](QPainter &d) {
        cloud(d, QPointF(22, 70), 13);
        cloud(d, QPointF(106, 24), 11);
        QPainterPath string;
        // The string and knot are drawn before the balloon, whose bottom at (64, 62) covers their
        // upper ends.
        string.moveTo(64, 64);
        string.cubicTo(56, 74, 72, 82, 62, 100);
        inkLine(d, string, 1.6);
        fillOutlined(d, polygon({{64, 60}, {58, 68}, {70, 68}}), red, 1.5);
        QPainterPath balloon;
        balloon.moveTo(64, 62);
        balloon.cubicTo(30, 50, 34, 6, 64, 6);
        balloon.cubicTo(94, 6, 98, 50, 64, 62);
        fillOutlined(d, balloon, red);
        shine(d, QPointF(53, 22), 8, 4.5, -55);
    });
}

void drawKite(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFFF3E0), [](QPainter &d) {
        QPainterPath tail;
        tail.moveTo(58, 70);
        tail.cubicTo(46, 82, 30, 66, 14, 84);
        inkLine(d, tail, 1.6);
        const QColor bows[] = {blue, green, pink};
        const QPointF bowAt[] = {{46, 76}, {32, 74}, {19, 80}};
        // Each bow is two triangles that meet at its point on the tail.
        for (int i = 0; i < 3; ++i) {
            const QPointF c = bowAt[i];
            fillOutlined(d, polygon({c, c + QPointF(-5, -5), c + QPointF(-5, 5)}), bows[i], 1.2);
            fillOutlined(d, polygon({c, c + QPointF(5, -5), c + QPointF(5, 5)}), bows[i], 1.2);
        }
        const QPointF top(76, 6), right(104, 34), bottom(58, 70), left(48, 30);
        const QPointF middle(70, 30);
        // The yellow triangles have no pen, and they cover part of the orange kite's outline. That
        // is why the outline is drawn again afterwards, without a fill.
        fillOutlined(d, polygon({top, right, bottom, left}), orange);
        d.setPen(Qt::NoPen);
        d.setBrush(yellow);
        d.drawPolygon(QPolygonF({top, middle, left}));
        d.drawPolygon(QPolygonF({middle, right, bottom}));
        d.setPen(outlinePen(d));
        d.setBrush(Qt::NoBrush);
        d.drawPolygon(QPolygonF({top, right, bottom, left}));
        d.setPen(outlinePen(d, 1.4));
        d.drawLine(top, bottom);
        d.drawLine(left, right);
        // The flying line runs to (112, 100), past the bottom of the card.
        d.drawLine(bottom, QPointF(112, 100));
    });
}

void drawSun(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFFF8E1), [](QPainter &d) {
        const QPointF centre(64, 48);
        // There are twelve rays, turned 30 degrees apart about the centre. Each runs from radius
        // 30 out to 44, and the disc of radius 28 drawn next covers the gap at their bases.
        for (int i = 0; i < 12; ++i) {
            QPainterPath ray = polygon({{-6, -30}, {0, -44}, {6, -30}});
            ray = QTransform().translate(centre.x(), centre.y()).rotate(i * 30.0).map(ray);
            fillOutlined(d, ray, orange, 1.5);
        }
        fillOutlined(d, circle(centre, 28), yellow);
        shine(d, centre + QPointF(-14, -14), 6, 3);
        smileyFace(d, centre + QPointF(0, 2), 30);
        d.setPen(Qt::NoPen);
        d.setBrush(QColor(0xFF, 0x8A, 0x80));
        d.drawEllipse(centre + QPointF(-17, 8), 4, 3);
        d.drawEllipse(centre + QPointF(17, 8), 4, 3);
    });
}

void drawRainbow(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xF3E5F5), [](QPainter &d) {
        const QColor bands[] = {red, orange, yellow, green, blue, purple};
        const QPointF centre(64, 84);
        for (int i = 0; i < 6; ++i) {
            // Each band is 7 units wide, with outer radii from 56 down to 21. The outer arc runs
            // clockwise over the top from the left, and the inner arc runs back over the top from
            // the right. The bands have no outlines, so no lines appear between them.
            const qreal outer = 56 - i * 7;
            QPainterPath arch;
            arch.moveTo(centre + QPointF(-outer, 0));
            arch.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), 180,
                       -180);
            arch.lineTo(centre + QPointF(outer - 7, 0));
            const qreal inner = outer - 7;
            arch.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), 0,
                       180);
            arch.closeSubpath();
            fillOutlined(d, arch, bands[i], 0);
        }
        // Only the outermost and innermost edges get ink. Their boxes match radius 56 and radius
        // 56 - 6 x 7 = 14 about (64, 84).
        QPainterPath outerEdge;
        outerEdge.arcMoveTo(QRectF(8, 28, 112, 112), 180);
        outerEdge.arcTo(QRectF(8, 28, 112, 112), 180, -180);
        inkLine(d, outerEdge);
        QPainterPath innerEdge;
        innerEdge.arcMoveTo(QRectF(50, 70, 28, 28), 180);
        innerEdge.arcTo(QRectF(50, 70, 28, 28), 180, -180);
        inkLine(d, innerEdge);
        // The clouds sit at y 80 and cover the arch's feet, which end at y 84.
        cloud(d, QPointF(20, 80), 18);
        cloud(d, QPointF(108, 80), 18);
    });
}

void drawPaperBoat(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xE3F2FD), [](QPainter &d) {
        fillOutlined(d, circle(QPointF(106, 18), 9), yellow);
        // Folded paper: the middle triangle stands in front of the hull, with its fold line.
        fillOutlined(d, polygon({{10, 50}, {118, 50}, {96, 80}, {32, 80}}), blue);
        // The sail is drawn after the hull and stands in front of it. Its lighter left half, drawn
        // last, shows the fold down the line at x 64.
        fillOutlined(d, polygon({{64, 8}, {98, 64}, {30, 64}}), QColor(0x64, 0xB5, 0xF6));
        fillOutlined(d, polygon({{64, 8}, {64, 64}, {30, 64}}), QColor(0x90, 0xCA, 0xF9));
        shine(d, QPointF(86, 70), 8, 2.5, 0);
        // The water comes last. Its top line is at the hull's bottom, y 80, so the crests, 5.25
        // units higher, cover the hull's lower edge.
        water(d, 80, QColor(0x4D, 0xD0, 0xE1));
    });
}

void drawFlower(QPainter &p, const QSize &size)
{
    drawTiledPicture(p, size, pastel(0xFCE4EC), [](QPainter &d) {
        QPainterPath stem;
        stem.moveTo(64, 50);
        stem.cubicTo(60, 70, 68, 80, 64, 100);
        fillOutlined(d, thickLine(stem, 6), green, 1.5);
        QPainterPath leaf;
        leaf.moveTo(64, 80);
        leaf.cubicTo(74, 64, 92, 66, 96, 70);
        leaf.cubicTo(88, 80, 76, 84, 64, 80);
        fillOutlined(d, leaf, lightGreen);
        // This maps x to 128 - x and y to y + 8. The leaf from x 64 to 96 becomes a mirror image
        // on the left, 8 units lower.
        QPainterPath leaf2 = QTransform(-1, 0, 0, 1, 128, 8).map(leaf);
        fillOutlined(d, leaf2, lightGreen);
        const QPointF centre(64, 38);
        // The petals are ovals centred 20 units from the flower's centre, turned 45 degrees apart.
        // The disc of radius 14 covers their inner ends, which reach in to radius 6.
        for (int i = 0; i < 8; ++i) {
            QPainterPath petal = ellipse(QPointF(0, -20), 9, 14);
            petal = QTransform().translate(centre.x(), centre.y()).rotate(i * 45.0).map(petal);
            fillOutlined(d, petal, pink, 1.6);
        }
        fillOutlined(d, circle(centre, 14), yellow);
        smileyFace(d, centre + QPointF(0, 1), 16);
    });
}

} // namespace art
