#include "help/frmAbout.h"

#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "platform/DialogPlace.h"
#include "platform/Forms.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// The artwork lives in a resource of a static library: make sure it is linked in.
static void initAboutArt()
{
    Q_INIT_RESOURCE(about);
}

namespace {

const QColor kPanelBlue(0x00, 0x00, 0xC0);

QLabel *picture(QWidget *parent, const char *name, const QString &resource, const QRect &place)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(place);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(QPixmap(resource));
    return image;
}

QFrame *filledRectangle(QWidget *parent, const char *name, const QRect &place, const QColor &colour)
{
    auto *shape = new QFrame(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometry(place);
    shape->setAutoFillBackground(true);
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window, colour);
    shape->setPalette(palette);
    return shape;
}

QLabel *panelText(QWidget *parent, const char *name, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(uiFont(QStringLiteral("Arial"), 8.25));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

} // namespace

QString AboutVersionText(const ProgramInfo::Version &version)
{
    return QStringLiteral("Version: ") + QString::number(version.major) + u'.' +
           QString::number(version.minor);
}

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    initAboutArt();
    setObjectName(QStringLiteral("frmAbout"));
    Forms::add(this);
    // No caption bar and no task bar entry.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setModal(true);
    // However it is closed, the box is unloaded, so it no longer counts as loaded.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Image1 =
        picture(this, "Image1", QStringLiteral(":/about/Image1.png"), twipsRect(0, 0, 1800, 2625));
    Image2 = picture(this, "Image2", QStringLiteral(":/about/Image2.png"),
                     twipsRect(1800, 120, 7200, 2895));

    Shape1 = filledRectangle(this, "Shape1", twipsRect(0, 2520, 1800, 2310), kPanelBlue);
    // A line two pixels wide from 105 to 5654 twips across.
    Line1[0] = filledRectangle(this, "Line1(0)",
                               QRect(QPoint(twipsToPixels(105), twipsToPixels(2460)),
                                     QPoint(twipsToPixels(5654), twipsToPixels(2460) + 1)),
                               Qt::white);

    lblCopyright = panelText(this, "lblCopyright", twipsRect(120, 2880, 1605, 930));
    lblCopyright->setText(QStringLiteral("Copyright \u00A9 Brandivar.\nAll rights reserved."));
    lblVersion = panelText(this, "lblVersion", twipsRect(120, 3960, 1605, 690));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4552, 3720, 1260, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    DialogPlace::fixCentred(this, 8880, 4830);

    Form_Load();
}

void frmAbout::Form_Load()
{
    ErrorReport::guarded("frmAbout.Form_Load",
                         [this] { lblVersion->setText(AboutVersionText(ProgramInfo::version())); });
}

void frmAbout::showAsSplash()
{
    cmdOK->hide();
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // A dialog that needs the user while the main window loads (an error report)
    // would open under the topmost splash, out of sight: the splash makes way.
    qApp->installEventFilter(this);
    show();
    raise();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
        const auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal())
            hide();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::cmdOK_Click()
{
    ErrorReport::guarded("frmAbout.cmdOK_Click", [this] { Forms::unload(this); });
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Without a caption bar the window manager draws no edge: give the box a thin one.
    QPainter painter(this);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    event->accept();
    Forms::closed(this);
    QDialog::done(QDialog::Accepted);
}

// Only OK (or Enter) closes the box; Escape does not.
void frmAbout::reject() {}
