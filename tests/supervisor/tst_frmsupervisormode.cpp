// The Supervisor Mode window on its own: its design, its resizing, the drag by
// its title strip, and the shortcut setting it saves and gives back.
#include "FakeProgram.h"
#include "WindowTests.h"

#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "supervisor/frmSupervisorMode.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace basBrowser;

// Shows frmSupervisorMode on its own with a FakeProgram and checks its layout in twips, its
// resizing, dragging by the title strip, and how it saves and restores the shortcut setting.
class tst_frmSupervisorMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void design();
    void resize_data();
    void resize();
    void titleStripDragsTheWindow();
    void unloadGivesTheShortcutSettingBack_data();
    void unloadGivesTheShortcutSettingBack();

private:
    frmSupervisorMode *open();
    FakeProgram m_program;
};

void tst_frmSupervisorMode::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmSupervisorMode::init()
{
    TestSupport::resetState();
    m_program.calls.clear();
}

void tst_frmSupervisorMode::cleanup()
{
    TestSupport::deleteWindows();
    TestSupport::resetSeams();
}

frmSupervisorMode *tst_frmSupervisorMode::open()
{
    // The window has no parent and cleanup() deletes it; if it is not exposed the test only warns,
    // and later checks report the fault.
    auto *mode = new frmSupervisorMode(m_program, nullptr);
    mode->showTopmost();
    if (!QTest::qWaitForWindowExposed(mode))
        qWarning("not exposed");
    return mode;
}

void tst_frmSupervisorMode::design()
{
    frmSupervisorMode *mode = open();
    QCOMPARE(mode->objectName(), QStringLiteral("frmSupervisorMode"));
    // Position and outer height are given in twips and converted to pixels.
    QCOMPARE(mode->geometry().topLeft(), QPoint(twipsToPixels(270), twipsToPixels(1095)));
    QCOMPARE(mode->frameGeometry().height(), twipsToPixels(800));
    QCOMPARE(mode->lblTitleBar->text(), QStringLiteral(" Supervisor Mode"));
    QCOMPARE(mode->lblTitleBar->height(), twipsToPixels(225));
    QCOMPARE(mode->Label1->text(), QStringLiteral("Address:"));
    QCOMPARE(mode->txtAddress->toolTip(), QStringLiteral("Type address of web page"));
    QCOMPARE(mode->cmdGoToAddress->text(), QStringLiteral("Go To"));
    QCOMPARE(mode->cmdGoToAddress->toolTip(), QStringLiteral("Go to address"));
    QCOMPARE(mode->cmdAddToFavorites->text(), QStringLiteral("Add"));
    QCOMPARE(mode->cmdAddToFavorites->toolTip(), QStringLiteral("Add Current Site to Favorites"));
    QCOMPARE(mode->cmdHelp->text(), QStringLiteral("Help"));
    QCOMPARE(mode->cmdHelp->toolTip(), QStringLiteral("Help with Supervisor Mode"));
    for (QPushButton *b : {mode->cmdGoToAddress, mode->cmdAddToFavorites, mode->cmdHelp})
        QCOMPARE(b->size(), QSize(twipsToPixels(600), twipsToPixels(350)));
    QCOMPARE(mode->cmdCloseForm->size(), QSize(twipsToPixels(230), twipsToPixels(195)));
    QVERIFY(mode->cmdCloseForm->text().isEmpty());
    QVERIFY(!mode->cmdCloseForm->icon().isNull());
    // Focus may arrive after the window shows, so the check retries until the address box has it.
    QTRY_COMPARE(QApplication::focusWidget(), mode->txtAddress);
}

void tst_frmSupervisorMode::resize_data()
{
    // Outer width asked for, in twips, and where things then stand, in pixels.
    QTest::addColumn<int>("asked");
    // Asking for 9000 twips gives an outer width of 600 pixels; 3000 is below the least width, so
    // the window holds at 313.
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("helpRightGap"); // from the Help button's right edge to the inner edge
    QTest::newRow("wider") << 9000 << 600 << 7;
    QTest::newRow("narrower than the least") << 3000 << 313 << 7;
}

void tst_frmSupervisorMode::resize()
{
    QFETCH(int, asked);
    QFETCH(int, outerWidth);
    QFETCH(int, helpRightGap);
    frmSupervisorMode *mode = open();
    // border is the frame's extra width; taking it off makes the outer width equal what was asked.
    const int border = mode->frameGeometry().width() - mode->width();
    // A height of 200 is asked for too, but the outer height stays at 800 twips.
    mode->resize(twipsToPixels(asked) - border, 200);

    // Retried because the resize may take effect only after events are processed.
    QTRY_COMPARE(mode->frameGeometry().width(), outerWidth);
    QCOMPARE(mode->frameGeometry().height(), twipsToPixels(800));
    // The buttons and the close button keep to the right edge; the address box
    // takes what is left.
    QCOMPARE(mode->width() - (mode->cmdHelp->x() + mode->cmdHelp->width()), helpRightGap);
    // At either width the close button sits 1 pixel from the inner right edge, and the address box
    // ends 14 pixels before Go To.
    QCOMPARE(mode->width() - (mode->cmdCloseForm->x() + mode->cmdCloseForm->width()), 1);
    QCOMPARE(mode->cmdGoToAddress->x() - (mode->txtAddress->x() + mode->txtAddress->width()), 14);
    QCOMPARE(mode->lblTitleBar->width(), outerWidth);
}

void tst_frmSupervisorMode::titleStripDragsTheWindow()
{
    frmSupervisorMode *mode = open();
    const QPoint before = mode->pos();
    QWidget *strip = mode->lblTitleBar;
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(30, 5));
    // The move is built by hand so that it reports the left button held. Going from (30,5) to
    // (70,25), the window must move by (40,20).
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 25), strip->mapToGlobal(QPointF(70, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(70, 25));
    QCOMPARE(mode->pos(), before + QPoint(40, 20));
}

void tst_frmSupervisorMode::unloadGivesTheShortcutSettingBack_data()
{
    QTest::addColumn<quint8>("setting");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("shortcuts off in the settings")
        << quint8(1)
        << QStringList{QStringLiteral("EnableShortcuts"), QStringLiteral("DisableShortcuts")};
    QTest::newRow("shortcuts on in the settings")
        << quint8(0) << QStringList{QStringLiteral("EnableShortcuts")};
}

void tst_frmSupervisorMode::unloadGivesTheShortcutSettingBack()
{
    QFETCH(quint8, setting);
    QFETCH(QStringList, calls);
    // A setting of 1 means shortcuts were off. Opening clears it to 0 and keeps the old value in
    // mbytSavedDisableShortcuts.
    TestSupport::state().settings.flags.disableShortcuts = setting;
    TestSupport::state().supervisorMode = true;
    frmSupervisorMode *mode = open();
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    QCOMPARE(mode->mbytSavedDisableShortcuts, setting);

    // Closing enables shortcuts and disables them again only when the saved value was 1; it also
    // restores the setting, leaves Supervisor Mode and unloads the window.
    QTest::mouseClick(mode->cmdCloseForm, Qt::LeftButton);

    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSupervisorMode")));
    QVERIFY(!TestSupport::state().supervisorMode);
    QCOMPARE(m_program.calls, calls);
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, setting);
}

QTEST_MAIN(tst_frmSupervisorMode)
#include "tst_frmsupervisormode.moc"
