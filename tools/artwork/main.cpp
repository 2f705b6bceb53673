// Paints every picture of the program into a staging folder as PNG files, and lists them
// in manifest.txt there: final path, width and height. make-artwork.sh turns the staged
// files into the committed ones (GIF where the final name says so).

#include "Paint.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Painter = std::function<void(QPainter &, const QSize &)>;

struct Picture
{
    // Extension-free final name; the staged file adds ".png".
    QString path; // final path in the repository
    QSize size;
    Painter paint;
    // A button picture: 16 colours on a see-through background.
    bool button = false;
};

struct ToolbarEntry
{
    // Base of the file names: name.gif and name_pressed.gif.
    const char *name;
    art::ToolbarSymbol symbol;
    const char *caption;
    QSize normal;
    QSize pressed;
};

// Sizes are those of the toolbar's picture boxes: twips divided by 15.
const ToolbarEntry toolbar[] = {
    {"back", art::ToolbarSymbol::Back, "Back", {56, 62}, {52, 60}},
    {"forward", art::ToolbarSymbol::Forward, "Forward", {58, 64}, {51, 61}},
    {"stop", art::ToolbarSymbol::Stop, "Stop", {46, 60}, {42, 56}},
    {"refresh", art::ToolbarSymbol::Reload, "Reload", {56, 63}, {51, 60}},
    {"print", art::ToolbarSymbol::Print, "Print", {42, 61}, {37, 58}},
    {"help", art::ToolbarSymbol::Help, "Help", {46, 59}, {44, 58}},
    {"configure", art::ToolbarSymbol::Setup, "Setup", {80, 62}, {73, 57}},
    {"exit", art::ToolbarSymbol::Exit, "Exit", {52, 58}, {44, 55}},
};

// The vector's order is the order of files and manifest lines.
std::vector<Picture> allPictures()
{
    std::vector<Picture> pictures;
    for (const ToolbarEntry &t : toolbar) {
        const QString name = QString::fromLatin1(t.name);
        const QString caption = QString::fromLatin1(t.caption);
        for (const bool pressed : {false, true}) {
            pictures.push_back(
                {QStringLiteral("art/toolbar/%1%2.gif")
                     .arg(name, pressed ? QStringLiteral("_pressed") : QString()),
                 pressed ? t.pressed : t.normal,
                 [symbol = t.symbol, caption, pressed](QPainter &p, const QSize &size) {
                     art::drawToolbarIcon(p, size, symbol, caption, pressed);
                 }});
        }
    }

    // All of these become 16x16 pictures marked as buttons.
    const std::pair<const char *, Painter> configureButtons[] = {
        {"save", art::drawFloppyDisk},   {"insert_row", art::drawPlusSign},
        {"delete_row", art::drawCross},  {"browse_image", art::drawBinoculars},
        {"help", art::drawQuestionMark},
    };
    for (const auto &[name, paint] : configureButtons) {
        pictures.push_back({QStringLiteral("art/configure/%1.gif").arg(QString::fromLatin1(name)),
                            {16, 16},
                            paint,
                            true});
    }
    pictures.push_back(
        {QStringLiteral("art/configure/icon.png"), {32, 32}, art::drawConfigureIcon});

    pictures.push_back({QStringLiteral("art/cursors/hand.png"), {32, 32}, art::drawHandPointer});
    pictures.push_back(
        {QStringLiteral("art/cursors/splitter.png"), {32, 32}, art::drawSplitterPointer});
    pictures.push_back({QStringLiteral("art/icon.png"), {64, 64}, art::drawWindowIcon});
    pictures.push_back({QStringLiteral("art/logo.gif"), {200, 60}, art::drawLogo});
    // Fits the close button of the Supervisor Mode window (230 x 195 twips).
    pictures.push_back({QStringLiteral("art/close.png"), {8, 8}, art::drawCloseCross});

    // Default0 is the Home entry; Default1 to Default10 are the ten default sites in order.
    const Painter sites[] = {
        art::drawHouse,           art::drawTelevision,  art::drawStreetSign, art::drawTurtle,
        art::drawRocket,          art::drawFallingStar, art::drawBee,        art::drawOpenBook,
        art::drawMagnifyingGlass, art::drawFish,        art::drawBlocks,
    };
    // Numbering starts at 0 so the eleven painters give Default0 to Default10.
    int number = 0;
    for (const Painter &paint : sites)
        pictures.push_back({QStringLiteral("images/Default%1.gif").arg(number++), {96, 72}, paint});

    const Painter stock[] = {art::drawBalloon, art::drawKite,      art::drawSun,
                             art::drawRainbow, art::drawPaperBoat, art::drawFlower};
    // Stock menu pictures restart at 1, giving menu1 to menu6.
    number = 1;
    for (const Painter &paint : stock)
        pictures.push_back({QStringLiteral("images/menu%1.gif").arg(number++), {96, 72}, paint});
    return pictures;
}

} // namespace

int main(int argc, char **argv)
{
    // Created before anything else because Qt needs a gui application to use fonts when painting
    // on images.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <staging folder>\n", argv[0]);
        // Usage errors exit with 2, write failures with 1.
        return 2;
    }
    // Loaded before any picture is painted, since toolbar captions use text.
    art::loadFont();
    const QDir stage(QString::fromLocal8Bit(argv[1]));

    QFile manifest(stage.filePath(QStringLiteral("manifest.txt")));
    // mkpath(".") creates the staging folder itself before the manifest is opened inside it.
    if (!stage.mkpath(QStringLiteral(".")) ||
        !manifest.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write to %s\n", argv[1]);
        return 1;
    }
    QTextStream list(&manifest);

    for (const Picture &picture : allPictures()) {
        // Every image starts fully transparent; only pictures that paint a background, like the
        // toolbar icons, lose it.
        QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            picture.paint(p, picture.size);
        }
        const QString staged = stage.filePath(picture.path + QStringLiteral(".png"));
        // Subfolders such as art/toolbar are made per file; the first failure ends the run,
        // leaving a partial manifest.
        if (!stage.mkpath(QFileInfo(staged).path()) || !image.save(staged, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(staged));
            return 1;
        }
        // A line reads, for example, "art/configure/save.gif 16 16 button" or
        // "art/toolbar/back.gif 56 62".
        list << picture.path << ' ' << picture.size.width() << ' ' << picture.size.height()
             << (picture.button ? " button" : "") << '\n';
    }
    // The QTextStream and QFile destructors flush and close the manifest on return.
    return 0;
}
