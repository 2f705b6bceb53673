// Every window's texts fit the rectangles their designs give them, in the font
// the program really uses: no label, button or check box caption is wider or
// taller than its widget, so none is cut off.
#include "BrowserFixture.h"
#include "FakeProgram.h"
#include "WindowTests.h"

#include "app/frmError.h"
#include "configure/frmAdvancedOptions.h"
#include "configure/frmBrowseConfigFile.h"
#include "configure/frmBrowseImage.h"
#include "configure/frmConfigure.h"
#include "configure/frmTimeLimits.h"
#include "help/HelpLauncher.h"
#include "help/frmAbout.h"
#include "help/viewer/HelpWindow.h"
#include "platform/FlexGrid.h"
#include "platform/WrappingCheckBox.h"
#include "supervisor/frmExit.h"
#include "supervisor/frmFavoriteDetails.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmPreSplash.h"
#include "supervisor/frmSetPassword.h"
#include "supervisor/frmSupervisorMode.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Taller than any text: the height a text takes is measured within it.
constexpr int kUnbounded = 100000;

// Builds one failure line from the widget's object name, its text, the family the font really
// resolved to (QFontInfo reports the matched family, not the requested one), then the size needed
// against the size given, so a failure shows which font was measured as well as the numbers.
QString describe(const QWidget *widget, const QString &text, const QSizeF &need, const QRect &room)
{
    return QStringLiteral("%1 \"%2\" in %3 needs %4 x %5 but has %6 x %7")
        .arg(widget->objectName(), text, QFontInfo(widget->font()).family())
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

// The room the text drawn with flags in room takes, as the widget's font
// measures it: its lines as they break, each as wide as its glyphs, and as tall
// as the font's own ascent and descent, before line boxes are rounded up to
// whole pixels (a rounded box's last row holds no ink).
QSizeF textSize(const QWidget *widget, const QRect &room, int flags, const QString &text)
{
    // Keeps the room's left edge and width so word wrap breaks lines where the widget would, but
    // lets the height run to kUnbounded so boundingRect reports the whole laid-out height instead
    // of clipping it to the room.
    const QRect within(room.topLeft(), QSize(room.width(), kUnbounded));
    const QFontMetrics metrics = widget->fontMetrics();
    const QRect laidOut = metrics.boundingRect(within, flags, text);
    // The line count comes from the integer layout height over the integer line spacing, rounded
    // and never below one; with a line spacing of 15, a laid-out height of 45 gives 3 lines, and
    // so does 44, since 44 / 15 rounds to 3.
    const int lines = qMax(1, qRound(qreal(laidOut.height()) / metrics.lineSpacing()));
    // Float metrics give the unrounded height. With 3 lines, a line spacing of 14.4, an ascent of
    // 11.2 and a descent of 2.6, the need is 2 × 14.4 + 11.2 + 2.6 = 42.6, so a 43-pixel room fits
    // even where whole-pixel line boxes would need more.
    const QFontMetricsF exact(widget->font());
    return {qreal(laidOut.width()),
            (lines - 1) * exact.lineSpacing() + exact.ascent() + exact.descent()};
}

bool fits(const QSizeF &need, const QRect &room)
{
    return need.width() <= room.width() && need.height() <= room.height();
}

QStringList labelMisfits(QWidget *window)
{
    QStringList misfits;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // isVisibleTo is judged relative to window, so a label under a hidden ancestor is skipped
        // too; rich text is skipped because QFontMetrics measures plain strings and would count
        // markup as glyphs.
        if (!label->isVisibleTo(window) || label->text().isEmpty() ||
            Qt::mightBeRichText(label->text()))
            continue;
        // The margin and any non-negative indent are trimmed from all four sides; a negative
        // indent is not a pixel count, so qMax turns it into none.
        const int margin = label->margin() + qMax(label->indent(), 0);
        const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        // The label's own alignment is used so placement and line breaks match its drawing;
        // without word wrap, lines break only at explicit newlines.
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        // With a buddy an ampersand marks a mnemonic and takes no width; without one it is
        // measured as a literal character.
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        const QSizeF need = textSize(label, room, flags, label->text());
        if (!fits(need, room))
            misfits << describe(label, label->text(), need, room);
    }
    return misfits;
}

QStringList buttonMisfits(QWidget *window)
{
    QStringList misfits;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // The option is filled as the style fills it for painting, so SE_PushButtonContents
        // returns the rectangle the style really leaves for the caption.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // The default and auto-default features are passed on because a style may draw a heavier
        // frame or reserve margin for them, which shrinks the contents rectangle.
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // Button captions are measured on one line, with no wrap flag.
        const QSizeF need = textSize(button, room, Qt::TextShowMnemonic, button->text());
        if (!fits(need, room))
            misfits << describe(button, button->text(), need, room);
    }
    for (QCheckBox *box : window->findChildren<QCheckBox *>()) {
        if (!box->isVisibleTo(window) || box->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        QRect room;
        int flags = Qt::TextShowMnemonic;
        // A plain QCheckBox gets the style's contents rectangle on one line; only a
        // WrappingCheckBox is measured with wrapping over the space right of its indicator.
        if (qobject_cast<WrappingCheckBox *>(box)) {
            // Its caption wraps beside the indicator, over the box's whole height.
            const QRect indicator =
                box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            room = box->rect();
            // QRect::right is inclusive, hence the + 1: an indicator spanning x 0 to 12 with a
            // label spacing of 4 leaves the room starting at x 17 and running to the box's right
            // edge.
            room.setLeft(indicator.right() + 1 +
                         box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box));
            flags |= Qt::TextWordWrap;
        } else {
            room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        }
        const QSizeF need = textSize(box, room, flags, box->text());
        if (!fits(need, room))
            misfits << describe(box, box->text(), need, room);
    }
    return misfits;
}

using Opener = std::function<QWidget *(FakeProgram &, FlexGrid &)>;

} // namespace

// Registers Opener with the meta-type system so a QTest data column can hold it and QFETCH can
// copy it back out.
Q_DECLARE_METATYPE(Opener)

class tst_TextFits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }
    // Each test function gets a fresh ProgramFolder, and cleanup drops it again.
    void init() { m_folder = std::make_unique<TestSupport::ProgramFolder>(); }
    void cleanup();
    void designFontIsLiberationSans();
    void everyTextFitsItsWidget_data();
    void everyTextFitsItsWidget();
    void mainWindowTextsFit();

private:
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
};

void tst_TextFits::cleanup()
{
    // Seams are reset and the folder released after every test function, so the next one starts
    // from a new folder.
    TestSupport::resetSeams();
    m_folder.reset();
}

// The windows are measured for Arial: without its metric twin they cannot fit.
void tst_TextFits::designFontIsLiberationSans()
{
    // Compares the resolved family, so the test fails when the font is missing and the system
    // substitutes another one, since every other measurement would then be meaningless.
    frmPreSplash dialog(TestSupport::state());
    QCOMPARE(QFontInfo(dialog.font()).family(), QStringLiteral("Liberation Sans"));
}

void tst_TextFits::everyTextFitsItsWidget_data()
{
    // One row per window. Each opener builds its window from the FakeProgram and FlexGrid that the
    // test function supplies, and hands ownership of the new window to the caller.
    QTest::addColumn<Opener>("open");
    const auto add = [](const char *name, Opener open) { QTest::newRow(name) << open; };
    add("frmError", [](FakeProgram &program, FlexGrid &) {
        auto *w = new frmError(program);
        // The error window is given one line so its labels hold real text rather than empty
        // strings, which would be skipped.
        w->addLines({QStringLiteral("Error Number:   \t75")});
        return w;
    });
    add("frmAbout", [](FakeProgram &, FlexGrid &) { return new frmAbout; });
    add("frmPreSplash",
        [](FakeProgram &, FlexGrid &) { return new frmPreSplash(TestSupport::state()); });
    add("frmLogin", [](FakeProgram &, FlexGrid &) { return new frmLogin(TestSupport::state()); });
    add("frmSetPassword",
        [](FakeProgram &, FlexGrid &) { return new frmSetPassword(TestSupport::state()); });
    add("frmExit", [](FakeProgram &, FlexGrid &) { return new frmExit(TestSupport::state()); });
    add("frmFavoriteDetails", [](FakeProgram &, FlexGrid &) { return new frmFavoriteDetails; });
    add("frmSupervisorMode",
        [](FakeProgram &program, FlexGrid &) { return new frmSupervisorMode(program, nullptr); });
    add("frmConfigure", [](FakeProgram &program, FlexGrid &) { return new frmConfigure(program); });
    add("frmAdvancedOptions",
        [](FakeProgram &program, FlexGrid &) { return new frmAdvancedOptions(program); });
    add("frmTimeLimits",
        [](FakeProgram &program, FlexGrid &) { return new frmTimeLimits(program); });
    add("frmBrowseImage", [](FakeProgram &, FlexGrid &grid) { return new frmBrowseImage(grid); });
    add("frmBrowseConfigFile", [](FakeProgram &, FlexGrid &) {
        return new frmBrowseConfigFile(TestSupport::state().configPath);
    });
    add("help viewer", [](FakeProgram &, FlexGrid &) {
        return new HelpWindow(Help::HelpPageAddress(QStringLiteral("WendoraHelp11.htm")));
    });
}

void tst_TextFits::everyTextFitsItsWidget()
{
    QFETCH(Opener, open);
    FakeProgram program;
    FlexGrid grid;
    // The window is declared after program and grid, so it is destroyed before the objects it was
    // built from.
    std::unique_ptr<QWidget> window(open(program, grid));
    window->show();
    // Measuring waits until the window is exposed, so layouts have settled and every rectangle
    // read is the one on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // Both lists are joined so one failure message names every misfit in the window, not just the
    // first one found.
    const QStringList misfits = labelMisfits(window.get()) + buttonMisfits(window.get());
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

void tst_TextFits::mainWindowTextsFit()
{
    const std::unique_ptr<frmBrowser> window = BrowserFixture::openMainWindow();
    QVERIFY(window);
    const QStringList misfits = labelMisfits(window.get()) + buttonMisfits(window.get());
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

QTEST_MAIN(tst_TextFits)
#include "tst_textfits.moc"
