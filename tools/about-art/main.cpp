// Paints the two pictures of the about box: Image1 (120 x 175 pixels, the top of
// the left column) and the banner Image2 (480 x 193 pixels). Usage:
//   about-art <output folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>

namespace {

const QColor kSkyTop(0x4f, 0xb3, 0xff);
const QColor kSkyBottom(0xd8, 0xf1, 0xff);
const QColor kGrass(0x5c, 0xc8, 0x3c);
const QColor kGrassDark(0x3a, 0x9a, 0x28);
const QColor kOutline(0x23, 0x2a, 0x5c);

// QFont uses the first of the two families that is installed.
QFont boldFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Black);
    return font;
}

void paintSky(QPainter &p, const QRect &area)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    p.fillRect(area, sky);
}

void paintCloud(QPainter &p, QPointF at, qreal size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Three ellipses: a central puff whose half-height is 0.62 of size, and smaller puffs to its
    // left and right, set slightly lower; size 13 gives a central puff of 13 by about 8.1.
    p.drawEllipse(at, size, size * 0.62);
    p.drawEllipse(at + QPointF(-size * 0.8, size * 0.18), size * 0.66, size * 0.45);
    p.drawEllipse(at + QPointF(size * 0.85, size * 0.2), size * 0.7, size * 0.45);
}

void paintHill(QPainter &p, qreal left, qreal right, qreal top, qreal bottom, const QColor &colour)
{
    QPainterPath hill;
    hill.moveTo(left, bottom);
    // Both control points sit at top, at a quarter and at three quarters of the width, so the
    // crest only reaches a quarter of the way from top to bottom at its middle: top 120 and bottom
    // 190 give a crest at y 137.5. closeSubpath() joins the two ends with a straight line along
    // bottom.
    hill.cubicTo(left + (right - left) * 0.25, top, left + (right - left) * 0.75, top, right,
                 bottom);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(hill);
}

void paintFlower(QPainter &p, QPointF at, const QColor &petals)
{
    p.setPen(Qt::NoPen);
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart, each of radius 2.6 and centred 3.2 from the middle; the
        // yellow centre is drawn over them afterwards.
        const qreal a = i * 2 * M_PI / 5;
        p.drawEllipse(at + QPointF(qCos(a) * 3.2, qSin(a) * 3.2), 2.6, 2.6);
    }
    p.setBrush(QColor(0xff, 0xd7, 0x1f));
    p.drawEllipse(at, 2.2, 2.2);
}

void paintSun(QPainter &p, QPointF at, qreal radius)
{
    p.setPen(QPen(QColor(0xff, 0xb3, 0x00), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, each running from radius + 4 to radius + 11, so radius 24
        // gives rays from 28 to 35.
        const qreal a = i * M_PI / 6;
        p.drawLine(at + QPointF(qCos(a), qSin(a)) * (radius + 4),
                   at + QPointF(qCos(a), qSin(a)) * (radius + 11));
    }
    QRadialGradient glow(at, radius);
    glow.setColorAt(0, QColor(0xff, 0xf4, 0x7a));
    glow.setColorAt(1, QColor(0xff, 0xcc, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, radius, radius);
    // A friendly face.
    p.setBrush(kOutline);
    p.drawEllipse(at + QPointF(-radius * 0.33, -radius * 0.2), radius * 0.1, radius * 0.13);
    p.drawEllipse(at + QPointF(radius * 0.33, -radius * 0.2), radius * 0.1, radius * 0.13);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arc angles in sixteenths of a degree, counter-clockwise from three o'clock;
    // starting at 200 and spanning 140 passes through 270, the bottom, which gives a smile.
    p.drawArc(QRectF(at.x() - radius * 0.45, at.y() - radius * 0.25, radius * 0.9, radius * 0.8),
              200 * 16, 140 * 16);
}

// A striped hot-air balloon: the explorer of the sky.
void paintBalloon(QPainter &p, QPointF centre, qreal radius)
{
    const QColor stripes[] = {QColor(0xff, 0x4d, 0x4d), QColor(0xff, 0xd2, 0x1f),
                              QColor(0x2f, 0x8c, 0xff), QColor(0x3c, 0xc8, 0x5a),
                              QColor(0xb0, 0x5c, 0xff)};
    QPainterPath envelope;
    // The envelope starts at its lowest point, 1.35 radius below the centre, rises on the left
    // side to 1.05 radius above the centre, and comes back down the mirrored right side.
    envelope.moveTo(centre + QPointF(0, radius * 1.35));
    envelope.cubicTo(centre + QPointF(-radius * 1.25, radius * 0.45),
                     centre + QPointF(-radius * 1.15, -radius * 1.1),
                     centre + QPointF(0, -radius * 1.05));
    envelope.cubicTo(centre + QPointF(radius * 1.15, -radius * 1.1),
                     centre + QPointF(radius * 1.25, radius * 0.45),
                     centre + QPointF(0, radius * 1.35));
    p.save();
    p.setClipPath(envelope);
    // Five vertical stripes share a width of 2.4 radius, starting 1.2 radius left of the centre;
    // radius 30 gives stripes 14.4 wide. Each stripe is filled one pixel wider than its step so no
    // gap shows between stripes, and the clip path keeps the fill inside the envelope.
    const qreal stripe = radius * 2.4 / 5;
    for (int i = 0; i < 5; ++i) {
        p.fillRect(QRectF(centre.x() - radius * 1.2 + i * stripe, centre.y() - radius * 1.2,
                          stripe + 1, radius * 2.7),
                   stripes[i]);
    }
    QRadialGradient shine(centre + QPointF(-radius * 0.4, -radius * 0.5), radius * 1.3);
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    // A translucent white radial highlight set up and to the left of the centre, fading to fully
    // transparent.
    p.fillRect(envelope.boundingRect(), shine);
    // Restoring the painter drops the clip, so the outline drawn next is not cut at the envelope's
    // edge.
    p.restore();
    p.setPen(QPen(kOutline, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(envelope);

    // Ropes and basket.
    const QPointF bottom = centre + QPointF(0, radius * 1.35);
    // The basket is 0.64 radius wide and 0.42 radius tall, hung 0.42 radius below the envelope's
    // lowest point; radius 30 gives a basket of 19.2 by 12.6.
    const QRectF basket(bottom.x() - radius * 0.32, bottom.y() + radius * 0.42, radius * 0.64,
                        radius * 0.42);
    p.setPen(QPen(kOutline, 1.4));
    p.drawLine(bottom + QPointF(-radius * 0.22, -radius * 0.12), basket.topLeft());
    p.drawLine(bottom + QPointF(radius * 0.22, -radius * 0.12), basket.topRight());
    p.setBrush(QColor(0xb8, 0x6b, 0x2a));
    p.setPen(QPen(kOutline, 1.6));
    p.drawRoundedRect(basket, 2, 2);
}

void paintOutlinedText(QPainter &p, const QString &text, QPointF baseline, const QFont &font,
                       const QList<QColor> &colours, qreal outline)
{
    qreal x = baseline.x();
    const QFontMetricsF metrics(font);
    // Each letter becomes its own path so it can take its own colour, cycling through the list:
    // "Wendora" has seven letters and six colours, so its final "a" takes the first colour again.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString letter = text.mid(i, 1);
        QPainterPath path;
        path.addText(QPointF(x, baseline.y()), font, letter);
        p.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colours.at(i % colours.size()));
        p.drawPath(path);
        // The pen moves on by the advance of the single letter, so no kerning between letters is
        // applied.
        x += metrics.horizontalAdvance(letter);
    }
}

QImage leftPicture()
{
    // Format_RGB32 has no alpha channel; the sky painted next covers the whole image.
    QImage image(120, 175, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSky(p, image.rect());
    paintCloud(p, QPointF(28, 30), 13);
    paintCloud(p, QPointF(98, 118), 10);
    paintBalloon(p, QPointF(62, 62), 30);
    // The hills reach past the image edges; the dark hill is painted first, so the lighter one
    // covers it where they overlap.
    paintHill(p, -40, 90, 120, 190, kGrassDark);
    paintHill(p, 20, 170, 128, 190, kGrass);
    paintFlower(p, QPointF(30, 158), QColor(0xff, 0x6f, 0xb5));
    paintFlower(p, QPointF(88, 152), QColor(0xff, 0xff, 0xff));
    return image;
}

QImage banner()
{
    QImage image(480, 193, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintSky(p, image.rect());
    paintSun(p, QPointF(420, 42), 24);
    paintCloud(p, QPointF(40, 26), 12);
    paintCloud(p, QPointF(300, 22), 10);
    paintHill(p, -60, 220, 150, 230, kGrassDark);
    paintHill(p, 140, 520, 142, 230, kGrass);
    paintFlower(p, QPointF(40, 182), QColor(0xff, 0x6f, 0xb5));
    paintFlower(p, QPointF(120, 180), QColor(0xff, 0xff, 0xff));
    paintFlower(p, QPointF(300, 176), QColor(0xff, 0x5a, 0x36));
    paintFlower(p, QPointF(390, 180), QColor(0xb0, 0x5c, 0xff));

    const QList<QColor> rainbow = {QColor(0xff, 0x4d, 0x4d), QColor(0xff, 0x9f, 0x1c),
                                   QColor(0xff, 0xd2, 0x1f), QColor(0x3c, 0xc8, 0x5a),
                                   QColor(0x2f, 0x8c, 0xff), QColor(0xb0, 0x5c, 0xff)};
    // The points are the left ends of the baselines: the title in rainbow colours with a 3-pixel
    // outline, and the second word below it in white.
    paintOutlinedText(p, QStringLiteral("Wendora"), QPointF(26, 86), boldFont(62), rainbow, 3);
    paintOutlinedText(p, QStringLiteral("Explorer"), QPointF(118, 132), boldFont(40),
                      {QColor(0xff, 0xff, 0xff)}, 2.5);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    if (image.save(path))
        return true;
    // QImage::save() picks the file format from the suffix, here PNG.
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object is created before the argument check and before any painting, since
    // text painting needs the font system it sets up.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: about-art <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // With &&, a failed Image1 means the banner is never painted; the exit code is 2 for wrong
    // usage, 1 for a write failure and 0 on success.
    const bool ok = save(leftPicture(), out.filePath(QStringLiteral("Image1.png"))) &&
                    save(banner(), out.filePath(QStringLiteral("Image2.png")));
    return ok ? 0 : 1;
}
