// A page's script dialogs: raised to the owner, titled with the site, limited
// per page, and the engine's "leave this page?" question never raised.
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "platform/WebBrowser.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

namespace {

using Dialog = WebBrowser::ScriptDialog;

// The owner of the pane: records each script dialog the pane asks for as it
// came, and answers OK (a prompt with "typed") unless told to cancel.
class DialogOwner : public QObject
{
public:
    // The handler writes the answer into the dialog it received by reference, so the pane reads
    // the owner's answer once the signal returns.
    explicit DialogOwner(WebBrowser &pane)
    {
        connect(&pane, &WebBrowser::ScriptDialogRequested, this, [this](Dialog &dialog) {
            // The copy is taken before the answer is written, so asked keeps what the pane
            // offered, such as a prompt's default value.
            asked.append(dialog);
            dialog.accepted = accept;
            if (dialog.kind == Dialog::Kind::Prompt)
                dialog.value = QStringLiteral("typed");
        });
    }
    // Read at each dialog, so a test may change it between dialogs.
    bool accept = true;
    QList<Dialog> asked;
};

// A bare engine page that only records the confirm questions it is asked.
class QuestionRecorder : public QWebEnginePage
{
public:
    // A page on the default profile, apart from any pane, so it shows what the engine itself asks.
    QuestionRecorder() : QWebEnginePage(QWebEngineProfile::defaultProfile()) {}
    QStringList questions;

protected:
    // Every confirm is answered OK, so a leave-page question lets the navigation go on.
    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        questions.append(message);
        return true;
    }
};

// The beforeunload handler both asks to stay and sends a keepalive request to /unloading, so the
// server can tell that the handler ran even when no question is shown.
const QString kLeavePage = QStringLiteral("<title>Leave</title><script>"
                                          "addEventListener('beforeunload',function(e){"
                                          "fetch('/unloading',{keepalive:true});"
                                          "e.preventDefault();e.returnValue='stay';});"
                                          "</script><p>stay with me");

} // namespace

// PaneTest supplies m_browser, m_server and m_log, made by setUpPane and torn down by
// tearDownPane.
class tst_WebBrowserDialogs : public WebTest::PaneTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsAnswerThePage_data();
    void dialogsAnswerThePage();
    void unansweredDialogsAreDismissed();
    void titleNamesTheSite_data();
    void titleNamesTheSite();
    void frameDialogNamesTheFramesSite();
    void loopsShowTwoThenAnswerAtOnce_data();
    void loopsShowTwoThenAnswerAtOnce();
    void onlyLeavingThePageGivesMore_data();
    void onlyLeavingThePageGivesMore();
    void leavePageQuestionIsNeverShown();

private:
    QString site() const
    {
        return QStringLiteral("Message from 127.0.0.1:%1").arg(m_server->port());
    }
    bool loadPage(const QString &path);

    std::unique_ptr<DialogOwner> m_owner;
};

void tst_WebBrowserDialogs::initTestCase()
{
    TestSupport::isolate();
}

void tst_WebBrowserDialogs::init()
{
    QVERIFY(setUpPane());
    // Made after the pane and reset in cleanup before tearDownPane, the reverse order of setup.
    m_owner = std::make_unique<DialogOwner>(*m_browser);
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title><p>page"));
    m_server->html(QStringLiteral("/other"), QStringLiteral("<title>Other</title><p>other"));
}

void tst_WebBrowserDialogs::cleanup()
{
    m_owner.reset();
    tearDownPane();
    TestSupport::resetSeams();
}

bool tst_WebBrowserDialogs::loadPage(const QString &path)
{
    return WebTest::loadSync(*m_browser, m_server->url(path));
}

void tst_WebBrowserDialogs::dialogsAnswerThePage_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("pageGets");
    QTest::addColumn<int>("kind");      // Dialog::Kind
    QTest::addColumn<QString>("value"); // what the owner is offered to edit
    // The kinds are stored as ints because the data column holds int.
    const auto alert = int(Dialog::Kind::Alert);
    const auto confirm = int(Dialog::Kind::Confirm);
    const auto prompt = int(Dialog::Kind::Prompt);
    // alert returns undefined, so the script's last value "back" shows only that the call
    // returned, whether it was accepted or dismissed.
    QTest::newRow("alert") << QStringLiteral("alert('Hello\\nthere'); 'back'") << true
                           << QStringLiteral("back") << alert << QString();
    QTest::newRow("alert, dismissed") << QStringLiteral("alert('Hello\\nthere'); 'back'") << false
                                      << QStringLiteral("back") << alert << QString();
    QTest::newRow("confirm, OK") << QStringLiteral("String(confirm('Hello\\nthere'))") << true
                                 << QStringLiteral("true") << confirm << QString();
    QTest::newRow("confirm, Cancel") << QStringLiteral("String(confirm('Hello\\nthere'))") << false
                                     << QStringLiteral("false") << confirm << QString();
    // On OK the owner's "typed" replaces the page's default "given"; on Cancel prompt returns
    // null, which String turns into "null".
    QTest::newRow("prompt, OK") << QStringLiteral("String(prompt('Hello\\nthere', 'given'))")
                                << true << QStringLiteral("typed") << prompt
                                << QStringLiteral("given");
    QTest::newRow("prompt, Cancel")
        << QStringLiteral("String(prompt('Hello\\nthere', 'given'))") << false
        << QStringLiteral("null") << prompt << QStringLiteral("given");
}

void tst_WebBrowserDialogs::dialogsAnswerThePage()
{
    QFETCH(QString, script);
    QFETCH(bool, accept);
    QFETCH(QString, pageGets);
    QFETCH(int, kind);
    QFETCH(QString, value);
    QVERIFY(loadPage(QStringLiteral("/page")));
    m_owner->accept = accept;

    // The script's result comes back only after its dialog is answered, so the owner has been
    // asked by the time this compares.
    QCOMPARE(js(script).toString(), pageGets);

    QCOMPARE(m_owner->asked.size(), 1);
    const Dialog &asked = m_owner->asked[0];
    QCOMPARE(int(asked.kind), kind);
    QCOMPARE(asked.title, site());
    // The data row's "\\n" is a "\n" inside the script, so the message must hold a real line
    // break.
    QCOMPARE(asked.message, QStringLiteral("Hello\nthere"));
    QCOMPARE(asked.value, value);
}

// With no owner answering, the page gets the answers of dismissed boxes.
void tst_WebBrowserDialogs::unansweredDialogsAreDismissed()
{
    QVERIFY(loadPage(QStringLiteral("/page")));
    // Resetting the owner removes its handler, so the dialogs reach no one and keep the pane's own
    // answers.
    m_owner.reset();
    QSignalSpy asked(m_browser.get(), &WebBrowser::ScriptDialogRequested);
    // Array join writes undefined and null as empty, so ",false," is alert's undefined, a false
    // confirm and a null prompt.
    QCOMPARE(
        js(QStringLiteral("[alert('a'), confirm('c'), prompt('p', 'given')].join()")).toString(),
        QStringLiteral(",false,"));
    QCOMPARE(asked.size(), 2); // the third comes too close to the second: not asked
}

void tst_WebBrowserDialogs::titleNamesTheSite_data()
{
    QTest::addColumn<QUrl>("origin");
    QTest::addColumn<QString>("title");
    // A non-default port stays in the title; a default port, a file URL and an empty origin do not
    // name a port.
    QTest::newRow("host and port") << QUrl(QStringLiteral("http://127.0.0.1:8080/"))
                                   << QStringLiteral("Message from 127.0.0.1:8080");
    QTest::newRow("default port") << QUrl(QStringLiteral("https://kids.example/"))
                                  << QStringLiteral("Message from kids.example");
    QTest::newRow("local file") << QUrl(QStringLiteral("file:///"))
                                << QStringLiteral("Message from this computer");
    QTest::newRow("no site (data:, sandboxed frame)")
        << QUrl() << QStringLiteral("Message from this page");
}

void tst_WebBrowserDialogs::titleNamesTheSite()
{
    QFETCH(QUrl, origin);
    QFETCH(QString, title);
    // scriptDialogTitle is static, so this check needs no page load.
    QCOMPARE(WebBrowser::scriptDialogTitle(origin), title);
}

void tst_WebBrowserDialogs::frameDialogNamesTheFramesSite()
{
    // The frame comes from a second server on another port, so its dialog's title must name that
    // port, not the top page's.
    LocalHttpServer other;
    other.html(QStringLiteral("/framed"),
               QStringLiteral("<script>alert('from the frame')</script>"));
    m_server->html(
        QStringLiteral("/framing"),
        QStringLiteral("<iframe src='%1'></iframe>").arg(other.address(QStringLiteral("/framed"))));
    QSignalSpy asked(m_browser.get(), &WebBrowser::ScriptDialogRequested);
    QVERIFY(loadPage(QStringLiteral("/framing")));
    // The alert runs while the frame loads, with no script call to wait on, so the event loop runs
    // until the owner has recorded it.
    QVERIFY(WebTest::waitOn(asked, [&] { return !m_owner->asked.isEmpty(); }));
    QCOMPARE(m_owner->asked.size(), 1);
    QCOMPARE(m_owner->asked[0].title,
             QStringLiteral("Message from 127.0.0.1:%1").arg(other.port()));
}

void tst_WebBrowserDialogs::loopsShowTwoThenAnswerAtOnce_data()
{
    QTest::addColumn<QString>("script");   // twenty dialogs in a row
    QTest::addColumn<QString>("pageGets"); // what each one answered
    // %1 is filled per row with the dialog call, and i numbers each of the twenty calls.
    const QString twenty = QStringLiteral("JSON.stringify(Array.from({length:20},function(_,i){"
                                          "return %1;}))");
    // The first two answers are %1; %2 is the eighteen remaining answers, already joined by
    // commas.
    const QString twoThenRest = QStringLiteral("[%1,%1,%2]");
    const auto rest = [](const char *answer) {
        return QStringList(18, QString::fromLatin1(answer)).join(u',');
    };
    // Each alert returns undefined, which JSON.stringify writes as null inside an array.
    QTest::newRow("alert") << twenty.arg(QStringLiteral("alert('a'+i)"))
                           << twoThenRest.arg(QStringLiteral("null"), rest("null"));
    // The two confirms shown are accepted; the other eighteen get false without being shown.
    QTest::newRow("confirm") << twenty.arg(QStringLiteral("confirm('c'+i)"))
                             << twoThenRest.arg(QStringLiteral("true"), rest("false"));
    QTest::newRow("prompt") << twenty.arg(QStringLiteral("prompt('p'+i,'')"))
                            << twoThenRest.arg(QStringLiteral("\"typed\""), rest("null"));
}

void tst_WebBrowserDialogs::loopsShowTwoThenAnswerAtOnce()
{
    QFETCH(QString, script);
    QFETCH(QString, pageGets);
    QVERIFY(loadPage(QStringLiteral("/page")));
    // The whole loop has run once its result is back.
    QCOMPARE(js(script).toString(), pageGets);
    // However long the loop, only two dialogs reached the owner.
    QCOMPARE(m_owner->asked.size(), 2);
}

void tst_WebBrowserDialogs::onlyLeavingThePageGivesMore_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("shownAgain");
    // Only a new document, from another page or a reload, gives a fresh allowance; a same-document
    // move, a refused navigation or a child frame's load keeps the page's count spent.
    QTest::newRow("to another page") << QStringLiteral("other") << true;
    QTest::newRow("the same page reloaded") << QStringLiteral("reload") << true;
    QTest::newRow("inside the page (history, fragment)") << QStringLiteral("inside") << false;
    QTest::newRow("a refused navigation") << QStringLiteral("refused") << false;
    QTest::newRow("a frame loading") << QStringLiteral("frame") << false;
}

void tst_WebBrowserDialogs::onlyLeavingThePageGivesMore()
{
    QFETCH(QString, move);
    QFETCH(bool, shownAgain);
    QVERIFY(loadPage(QStringLiteral("/page")));
    // Three alerts use up the page's allowance: the third is not shown, so the count stops at two.
    js(QStringLiteral("alert(1); alert(2); alert(3)"));
    QCOMPARE(m_owner->asked.size(), 2);
    // Cleared so that only a dialog after the move is counted.
    m_owner->asked.clear();

    if (move == u"other") {
        QVERIFY(loadPage(QStringLiteral("/other")));
    } else if (move == u"reload") {
        QSignalSpy complete(m_browser.get(), &WebBrowser::DocumentComplete);
        m_browser->Refresh();
        QVERIFY(complete.wait(20000));
    } else if (move == u"inside") {
        // pushState and a hash change both stay in the same document; QTRY_VERIFY waits until the
        // pane's URL shows both.
        js(QStringLiteral("history.pushState({}, '', '/moved'); location.hash = 'x'"));
        QTRY_VERIFY(m_browser->LocationURL().endsWith(QLatin1String("/moved#x")));
    } else if (move == u"refused") {
        // cancelNavigation answering true refuses the navigation, and DownloadComplete is taken as
        // the sign that the attempt has ended.
        m_log->cancelNavigation = [](const QString &, bool) { return true; };
        QSignalSpy ended(m_browser.get(), &WebBrowser::DownloadComplete);
        m_browser->Navigate2(m_server->address(QStringLiteral("/other")));
        QVERIFY(ended.wait(20000));
    } else {
        js(QStringLiteral("var f=document.createElement('iframe');f.src='/other';"
                          "document.body.appendChild(f)"));
        // The server being asked for /other shows the frame has started loading before the next
        // alert runs.
        QVERIFY(m_server->waitForRequest(QStringLiteral("/other")));
    }

    // "returned" comes back either way; only the count shows whether the alert was shown.
    QCOMPARE(js(QStringLiteral("alert('after'); 'returned'")).toString(),
             QStringLiteral("returned"));
    QCOMPARE(m_owner->asked.size(), shownAgain ? 1 : 0);
}

void tst_WebBrowserDialogs::leavePageQuestionIsNeverShown()
{
    m_server->html(QStringLiteral("/leave"), kLeavePage);

    // The engine does ask this page's question, through a confirm of its own words.
    {
        QWebEngineView view;
        // The view owns the recorder through setParent, so it is deleted with the view at the end
        // of this block.
        auto *recorder = new QuestionRecorder;
        recorder->setParent(&view);
        view.setPage(recorder);
        view.resize(400, 300);
        view.show();
        QSignalSpy loaded(recorder, &QWebEnginePage::loadFinished);
        recorder->load(m_server->url(QStringLiteral("/leave")));
        QVERIFY(loaded.wait(20000));
        // A page asks its question on leaving only after the user has touched it.
        QVERIFY(WebTest::waitForInputReady(view));
        recorder->load(m_server->url(QStringLiteral("/other")));
        // QTRY_COMPARE keeps the event loop running until the engine has called the confirm.
        QTRY_COMPARE(recorder->questions.size(), 1);
        QVERIFY(recorder->questions[0].contains(QLatin1String("leave this page")));
    }

    // The pane answers it "leave" without asking, whatever the owner would answer.
    m_owner->accept = false;
    QVERIFY(loadPage(QStringLiteral("/leave")));
    QVERIFY(WebTest::waitForInputReady(*m_browser));
    // Cleared after the page has loaded, so a later /unloading request can only come from leaving
    // it.
    m_server->clearRequests();
    QVERIFY(loadPage(QStringLiteral("/other")));
    QVERIFY(m_server->waitForRequest(QStringLiteral("/unloading"))); // the page did ask to stay
    // The pane reached /other although the owner would refuse, so the question was answered
    // "leave" without the owner.
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/other")));
    QVERIFY(m_owner->asked.isEmpty());

    // A confirm of the page's own is still asked.
    QCOMPARE(js(QStringLiteral("String(confirm('mine'))")).toString(), QStringLiteral("false"));
    // This confirm reaches the owner, which refuses it, and the page gets false.
    QCOMPARE(m_owner->asked.size(), 1);
}

WEBTEST_MAIN(tst_WebBrowserDialogs)
#include "tst_webbrowser_dialogs.moc"
