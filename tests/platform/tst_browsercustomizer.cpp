// One customiser switches the context menu and Ctrl+N / Ctrl+O of every pane
// attached to it.
#include "LocalHttpServer.h"
#include "WindowTests.h"
#include "platform/BrowserCustomizer.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

// Key values handed to EnableAccelerator and acceleratorAllowed, with Ctrl as the modifier.
// ctrlKeys pairs N with a Ctrl+N press and O with a Ctrl+O press, so the tests depend on these
// numbers matching what the pane compares those presses against.
constexpr int N = 78;
constexpr int O = 79;
constexpr int Ctrl = 17;

} // namespace

using TestSupport::runPosted;

// Each test gets a freshly loaded pane from init and builds its own customiser, so no customiser
// setting carries from one test to the next. m_browser, m_server and m_log come from PaneTest.
class tst_BrowserCustomizer : public WebTest::PaneTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void attachingAppliesTheCurrentSettings();
    void changingASettingReachesEveryAttachedPane();
    void attachingTwiceIsHarmless();
    void aDestroyedPaneIsForgotten();
    void ctrlKeys_data();
    void ctrlKeys();
    void otherKeysStayThePages();
    void keysAfterMovingToAnotherSite();
    void contextMenu_data();
    void contextMenu();

private:
    QStringList m_prompts; // addresses typed into the "Open" prompt, in turn
    // Counts every OpenRequested emission, including those that arrive after m_prompts has run
    // dry, so a test can tell "no prompt" from "prompt with no answer".
    int m_promptsShown = 0;
};

void tst_BrowserCustomizer::initTestCase()
{
    TestSupport::isolate();
}

// The OpenRequested handler stands in for the user. It answers each prompt with the next queued
// address and leaves the address untouched once the queue is empty.
void tst_BrowserCustomizer::init()
{
    QVERIFY(setUpPane(QSize(600, 400)));
    connect(m_browser.get(), &WebBrowser::OpenRequested, this, [this](QString &address) {
        ++m_promptsShown;
        if (!m_prompts.isEmpty())
            address = m_prompts.takeFirst();
    });
    m_server->html(QStringLiteral("/page"),
                   QStringLiteral("<title>Page</title><body style='height:2000px'>"
                                  "<input id=field></body>"));
    // Every new-window request is answered with true by this hook. ctrlKeys then reads the
    // requested address back from m_log->newWindows.
    m_log->cancelNewWindow = [](const QString &) { return true; };
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    QVERIFY(WebTest::waitForInputReady(*m_browser));
    // The log, queue and counter are cleared only after the page has loaded and is ready for
    // input, so the setup's own navigation never counts toward a test.
    m_log->clear();
    m_prompts.clear();
    m_promptsShown = 0;
}

void tst_BrowserCustomizer::cleanup()
{
    tearDownPane();
    TestSupport::resetSeams();
}

void tst_BrowserCustomizer::attachingAppliesTheCurrentSettings()
{
    BrowserCustomizer customizer;
    customizer.EnableContextMenu(false);
    customizer.EnableAccelerator(N, Ctrl, false);
    customizer.EnableAccelerator(O, Ctrl, true);
    // Settings given before the attach wait for it.
    QVERIFY(m_browser->contextMenuAllowed());
    QVERIFY(m_browser->acceleratorAllowed(N, Ctrl));

    m_browser->setAcceleratorAllowed(O, Ctrl, false); // left over from elsewhere
    customizer.Attach(m_browser.get());
    QVERIFY(!m_browser->contextMenuAllowed());
    QVERIFY(!m_browser->acceleratorAllowed(N, Ctrl));
    // O was set to allowed on the customiser, so the attach overwrites the false the pane held
    // before. The customiser's values win over whatever the pane already had.
    QVERIFY(m_browser->acceleratorAllowed(O, Ctrl));
}

void tst_BrowserCustomizer::changingASettingReachesEveryAttachedPane()
{
    // This second pane is never loaded. The checks below show that the flags land on the pane
    // object itself and need no page.
    WebBrowser menuPane;
    BrowserCustomizer customizer;
    customizer.Attach(m_browser.get());
    customizer.Attach(&menuPane);

    customizer.EnableContextMenu(false);
    customizer.EnableAccelerator(O, Ctrl, false);
    for (WebBrowser *pane : {m_browser.get(), &menuPane}) {
        QVERIFY(!pane->contextMenuAllowed());
        QVERIFY(!pane->acceleratorAllowed(O, Ctrl));
        // N was never touched, so it keeps its default of allowed; forbidding O does not spill
        // onto another key.
        QVERIFY(pane->acceleratorAllowed(N, Ctrl));
    }
    customizer.EnableContextMenu(true);
    customizer.EnableAccelerator(O, Ctrl, true);
    for (WebBrowser *pane : {m_browser.get(), &menuPane}) {
        QVERIFY(pane->contextMenuAllowed());
        QVERIFY(pane->acceleratorAllowed(O, Ctrl));
    }
}

void tst_BrowserCustomizer::attachingTwiceIsHarmless()
{
    BrowserCustomizer customizer;
    customizer.EnableContextMenu(false);
    customizer.Attach(m_browser.get());
    customizer.Attach(m_browser.get());
    // The second Attach adds no second entry for the same pane.
    QCOMPARE(customizer.attachedPanes(), QList<WebBrowser *>{m_browser.get()});
    QVERIFY(!m_browser->contextMenuAllowed());
}

void tst_BrowserCustomizer::aDestroyedPaneIsForgotten()
{
    BrowserCustomizer customizer;
    auto other = std::make_unique<WebBrowser>();
    customizer.Attach(other.get());
    customizer.Attach(m_browser.get());
    // Destroying the first pane drops it from attachedPanes without any detach call, so the
    // settings that follow reach only the surviving pane.
    other.reset();
    QCOMPARE(customizer.attachedPanes(), QList<WebBrowser *>{m_browser.get()});
    customizer.EnableContextMenu(false);
    customizer.EnableAccelerator(N, Ctrl, false);
    QVERIFY(!m_browser->contextMenuAllowed());
}

void tst_BrowserCustomizer::ctrlKeys_data()
{
    // Each key is tried both ways. The rows carry Qt key codes for the press, while the customiser
    // is always given N and O.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("Ctrl+N allowed") << int(Qt::Key_N) << true;
    QTest::newRow("Ctrl+N forbidden") << int(Qt::Key_N) << false;
    QTest::newRow("Ctrl+O allowed") << int(Qt::Key_O) << true;
    QTest::newRow("Ctrl+O forbidden") << int(Qt::Key_O) << false;
}

void tst_BrowserCustomizer::ctrlKeys()
{
    QFETCH(int, key);
    QFETCH(bool, allowed);
    BrowserCustomizer customizer;
    // Forbidden first, then allowed again where the row says so: the last word counts.
    customizer.EnableAccelerator(N, Ctrl, false);
    customizer.EnableAccelerator(O, Ctrl, false);
    customizer.Attach(m_browser.get());
    customizer.EnableAccelerator(N, Ctrl, allowed);
    customizer.EnableAccelerator(O, Ctrl, allowed);
    // Navigations are answered by the log's hook, which lets the Ctrl+O branch look for the typed
    // address in m_log.
    m_log->cancelNavigation = [](const QString &, bool) { return true; };
    m_prompts = {m_server->address(QStringLiteral("/typed"))};

    // Keys go to the view's focus proxy, the widget that takes input for the page, rather than to
    // the view itself.
    QWidget *proxy = m_browser->view()->focusProxy();
    QVERIFY(proxy);
    QTest::keyClick(proxy, Qt::Key(key), Qt::ControlModifier);
    // Lets queued work run, so any new-window request or prompt caused by the press is recorded
    // before the checks.
    runPosted();

    // Allowed Ctrl+N asks for a new window on the current page's address and never prompts.
    // Allowed Ctrl+O prompts once and goes to the queued address. Forbidden, neither key leaves a
    // trace in the log or the counter.
    if (key == Qt::Key_N) {
        QCOMPARE(m_log->newWindows,
                 allowed ? QStringList{m_server->address(QStringLiteral("/page"))} : QStringList());
        QCOMPARE(m_promptsShown, 0);
    } else {
        QCOMPARE(m_promptsShown, allowed ? 1 : 0);
        if (allowed)
            QTRY_VERIFY(m_log->navigatedTo(m_server->address(QStringLiteral("/typed"))));
        else
            QVERIFY(m_log->navigations.isEmpty());
        QVERIFY(m_log->newWindows.isEmpty());
    }
}

void tst_BrowserCustomizer::otherKeysStayThePages()
{
    BrowserCustomizer customizer;
    customizer.EnableAccelerator(N, Ctrl, false);
    customizer.EnableAccelerator(O, Ctrl, false);
    customizer.Attach(m_browser.get());
    // The input gets the focus so typed letters land in it, which makes the page's share of the
    // keys visible.
    WebTest::evaluateJavaScriptSync(m_browser->page(),
                                    QStringLiteral("document.getElementById('field').focus()"));
    QWidget *proxy = m_browser->view()->focusProxy();
    QTest::keyClicks(proxy, QStringLiteral("no"));
    QTest::keyClick(proxy, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(proxy, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClicks(proxy, QStringLiteral("w"));
    // The field ends as "no" followed by "w": the two forbidden Ctrl presses typed nothing into
    // it. QTRY_COMPARE waits because the renderer applies keys asynchronously.
    QTRY_COMPARE(WebTest::evaluateJavaScriptSync(
                     m_browser->page(), QStringLiteral("document.getElementById('field').value"))
                     .toString(),
                 QStringLiteral("now"));
    // Anything the shortcuts might have queued runs before the checks that no window and no prompt
    // came of them.
    runPosted();
    QVERIFY(m_log->newWindows.isEmpty());
    QCOMPARE(m_promptsShown, 0);
}

void tst_BrowserCustomizer::keysAfterMovingToAnotherSite()
{
    BrowserCustomizer customizer;
    customizer.EnableAccelerator(O, Ctrl, false);
    customizer.Attach(m_browser.get());
    // Another site may get a renderer, and the view a focus proxy, of its own.
    QUrl elsewhere = m_server->url(QStringLiteral("/page"));
    // Same server and path under another host name is a different site for the engine.
    elsewhere.setHost(QStringLiteral("localhost"));
    QVERIFY(WebTest::loadSync(*m_browser, elsewhere));
    QVERIFY(WebTest::waitForInputReady(*m_browser));

    // The focus proxy is fetched again for each press instead of being kept, since the load may
    // have replaced it.
    QTest::keyClick(m_browser->view()->focusProxy(), Qt::Key_O, Qt::ControlModifier);
    runPosted();
    QCOMPARE(m_promptsShown, 0);
    customizer.EnableAccelerator(O, Ctrl, true);
    // After O is allowed again, the same press on the new site prompts exactly once. The setting
    // therefore reaches the input path of the current page, not only the one present at attach
    // time.
    QTest::keyClick(m_browser->view()->focusProxy(), Qt::Key_O, Qt::ControlModifier);
    runPosted();
    QCOMPARE(m_promptsShown, 1);
}

void tst_BrowserCustomizer::contextMenu_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("allowed") << true;
    QTest::newRow("forbidden") << false;
}

void tst_BrowserCustomizer::contextMenu()
{
    QFETCH(bool, allowed);
    BrowserCustomizer customizer;
    customizer.Attach(m_browser.get());
    customizer.EnableContextMenu(!allowed); // switched at run time, after the attach
    customizer.EnableContextMenu(allowed);

    QWidget *proxy = m_browser->view()->focusProxy();
    QVERIFY(proxy);
    // No request exists before the click, so the one found afterwards comes from this right click.
    QVERIFY(!m_browser->view()->lastContextMenuRequest());
    QTest::mouseClick(proxy, Qt::RightButton, {}, QPoint(200, 200));
    // The engine asks either way; only an allowed menu is shown.
    QTRY_VERIFY(m_browser->view()->lastContextMenuRequest());
    if (allowed) {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        // The menu is closed so no popup stays open into the next data row.
        QApplication::activePopupWidget()->close();
    } else {
        // Gives a suppressed menu every chance to appear before the check that none did.
        runPosted();
        QVERIFY(!QApplication::activePopupWidget());
    }
}

WEBTEST_MAIN(tst_BrowserCustomizer)
#include "tst_browsercustomizer.moc"
