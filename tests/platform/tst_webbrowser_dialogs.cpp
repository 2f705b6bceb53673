// A page's script dialogs: shown through the seams, titled with the site, limited
// per page, and the engine's "leave this page?" question never shown.
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

namespace {

struct PromptCall
{
    QString title;
    QString message;
    QString value;
};

// Answers a page's prompt() with "typed" (or cancels it) and records the call.
class PromptScript
{
public:
    explicit PromptScript(bool accept = true)
    {
        WebBrowser::setScriptPromptForTesting([this, accept](QWidget *, const QString &title,
                                                             const QString &message,
                                                             QString &value) {
            calls.append({title, message, value});
            value = QStringLiteral("typed");
            return accept;
        });
    }
    ~PromptScript() { WebBrowser::setScriptPromptForTesting({}); }
    QList<PromptCall> calls;
};

// A bare engine page that only records the confirm questions it is asked.
class QuestionRecorder : public QWebEnginePage
{
public:
    QuestionRecorder() : QWebEnginePage(QWebEngineProfile::defaultProfile()) {}
    QStringList questions;

protected:
    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        questions.append(message);
        return true;
    }
};

const QString kLeavePage = QStringLiteral("<title>Leave</title><script>"
                                          "addEventListener('beforeunload',function(e){"
                                          "fetch('/unloading',{keepalive:true});"
                                          "e.preventDefault();e.returnValue='stay';});"
                                          "</script><p>stay with me");

} // namespace

class tst_WebBrowserDialogs : public WebTest::PaneTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsAnswerThePage_data();
    void dialogsAnswerThePage();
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
};

void tst_WebBrowserDialogs::initTestCase()
{
    TestSupport::isolate();
}

void tst_WebBrowserDialogs::init()
{
    QVERIFY(setUpPane());
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title><p>page"));
    m_server->html(QStringLiteral("/other"), QStringLiteral("<title>Other</title><p>other"));
}

void tst_WebBrowserDialogs::cleanup()
{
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
    QTest::addColumn<int>("answer"); // MsgBox::Result of the box; for prompt(), 1 = OK
    QTest::addColumn<QString>("pageGets");
    QTest::addColumn<int>("buttons"); // MsgBox::Buttons; -1: the prompt
    QTest::newRow("alert") << QStringLiteral("alert('Hello\\nthere'); 'back'")
                           << int(MsgBox::Result::OK) << QStringLiteral("back")
                           << int(MsgBox::Buttons::OKOnly);
    QTest::newRow("confirm, OK") << QStringLiteral("String(confirm('Hello\\nthere'))")
                                 << int(MsgBox::Result::OK) << QStringLiteral("true")
                                 << int(MsgBox::Buttons::OKCancel);
    QTest::newRow("confirm, Cancel")
        << QStringLiteral("String(confirm('Hello\\nthere'))") << int(MsgBox::Result::Cancel)
        << QStringLiteral("false") << int(MsgBox::Buttons::OKCancel);
    QTest::newRow("prompt, OK") << QStringLiteral("String(prompt('Hello\\nthere', 'given'))") << 1
                                << QStringLiteral("typed") << -1;
    QTest::newRow("prompt, Cancel") << QStringLiteral("String(prompt('Hello\\nthere', 'given'))")
                                    << 0 << QStringLiteral("null") << -1;
}

void tst_WebBrowserDialogs::dialogsAnswerThePage()
{
    QFETCH(QString, script);
    QFETCH(int, answer);
    QFETCH(QString, pageGets);
    QFETCH(int, buttons);
    QVERIFY(loadPage(QStringLiteral("/page")));
    MsgBox::setNextAnswers({MsgBox::Result(answer)});
    PromptScript prompt(answer == 1);

    QCOMPARE(js(script).toString(), pageGets);

    const QString message = QStringLiteral("Hello\nthere");
    if (buttons < 0) {
        QVERIFY(MsgBox::shown().isEmpty());
        QCOMPARE(prompt.calls.size(), 1);
        QCOMPARE(prompt.calls[0].title, site());
        QCOMPARE(prompt.calls[0].message, message);
        QCOMPARE(prompt.calls[0].value, QStringLiteral("given"));
    } else {
        QVERIFY(prompt.calls.isEmpty());
        QCOMPARE(MsgBox::shown().size(), 1);
        const MsgBox::Shown box = MsgBox::shown()[0];
        QCOMPARE(box.title, site());
        QCOMPARE(box.text, message);
        QCOMPARE(int(box.buttons), buttons);
    }
}

void tst_WebBrowserDialogs::titleNamesTheSite_data()
{
    QTest::addColumn<QUrl>("origin");
    QTest::addColumn<QString>("title");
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
    QCOMPARE(WebBrowser::scriptDialogTitle(origin), title);
}

void tst_WebBrowserDialogs::frameDialogNamesTheFramesSite()
{
    LocalHttpServer other;
    other.html(QStringLiteral("/framed"),
               QStringLiteral("<script>alert('from the frame')</script>"));
    m_server->html(
        QStringLiteral("/framing"),
        QStringLiteral("<iframe src='%1'></iframe>").arg(other.address(QStringLiteral("/framed"))));
    QVERIFY(loadPage(QStringLiteral("/framing")));
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].title,
             QStringLiteral("Message from 127.0.0.1:%1").arg(other.port()));
}

void tst_WebBrowserDialogs::loopsShowTwoThenAnswerAtOnce_data()
{
    QTest::addColumn<QString>("script");   // twenty dialogs in a row
    QTest::addColumn<QString>("pageGets"); // what each one answered
    const QString twenty = QStringLiteral("JSON.stringify(Array.from({length:20},function(_,i){"
                                          "return %1;}))");
    const QString twoThenRest = QStringLiteral("[%1,%1,%2]");
    const auto rest = [](const char *answer) {
        return QStringList(18, QString::fromLatin1(answer)).join(u',');
    };
    QTest::newRow("alert") << twenty.arg(QStringLiteral("alert('a'+i)"))
                           << twoThenRest.arg(QStringLiteral("null"), rest("null"));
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
    PromptScript prompt;
    // The whole loop has run once its result is back.
    QCOMPARE(js(script).toString(), pageGets);
    QCOMPARE(MsgBox::shown().size() + prompt.calls.size(), 2);
}

void tst_WebBrowserDialogs::onlyLeavingThePageGivesMore_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("shownAgain");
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
    js(QStringLiteral("alert(1); alert(2); alert(3)"));
    QCOMPARE(MsgBox::shown().size(), 2);
    MsgBox::clearShown();

    if (move == u"other") {
        QVERIFY(loadPage(QStringLiteral("/other")));
    } else if (move == u"reload") {
        QSignalSpy complete(m_browser.get(), &WebBrowser::DocumentComplete);
        m_browser->Refresh();
        QVERIFY(complete.wait(20000));
    } else if (move == u"inside") {
        js(QStringLiteral("history.pushState({}, '', '/moved'); location.hash = 'x'"));
        QTRY_VERIFY(m_browser->LocationURL().endsWith(QLatin1String("/moved#x")));
    } else if (move == u"refused") {
        m_log->cancelNavigation = [](const QString &, bool) { return true; };
        QSignalSpy ended(m_browser.get(), &WebBrowser::DownloadComplete);
        m_browser->Navigate2(m_server->address(QStringLiteral("/other")));
        QVERIFY(ended.wait(20000));
    } else {
        js(QStringLiteral("var f=document.createElement('iframe');f.src='/other';"
                          "document.body.appendChild(f)"));
        QTRY_VERIFY(m_server->wasRequested(QStringLiteral("/other")));
    }

    QCOMPARE(js(QStringLiteral("alert('after'); 'returned'")).toString(),
             QStringLiteral("returned"));
    QCOMPARE(MsgBox::shown().size(), shownAgain ? 1 : 0);
}

void tst_WebBrowserDialogs::leavePageQuestionIsNeverShown()
{
    m_server->html(QStringLiteral("/leave"), kLeavePage);

    // The engine does ask this page's question, through a confirm of its own words.
    {
        QWebEngineView view;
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
        QTRY_COMPARE(recorder->questions.size(), 1);
        QVERIFY(recorder->questions[0].contains(QLatin1String("leave this page")));
    }

    // The pane answers it "leave" without a box, whatever a box would answer.
    MsgBox::setResponder([](const MsgBox::Shown &) { return MsgBox::Result::Cancel; });
    QVERIFY(loadPage(QStringLiteral("/leave")));
    QVERIFY(WebTest::waitForInputReady(*m_browser));
    m_server->clearRequests();
    QVERIFY(loadPage(QStringLiteral("/other")));
    QTRY_VERIFY(m_server->wasRequested(QStringLiteral("/unloading"))); // the page did ask to stay
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/other")));
    QVERIFY(MsgBox::shown().isEmpty());

    // A confirm of the page's own is still shown.
    QCOMPARE(js(QStringLiteral("String(confirm('mine'))")).toString(), QStringLiteral("false"));
    QCOMPARE(MsgBox::shown().size(), 1);
}

WEBTEST_MAIN(tst_WebBrowserDialogs)
#include "tst_webbrowser_dialogs.moc"
