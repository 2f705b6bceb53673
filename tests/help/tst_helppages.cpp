/*
 * Checks every help page listed by HelpPages::all() as HTML read from the html folder under the
 * source root, with one data row per page for each of the three tests. Pages are read whole as
 * UTF-8 and searched with regular expressions rather than parsed; attributeValues serves the
 * stylesheet, link and picture checks alike. A page that cannot be opened reads as empty, so the
 * first test fails on it, while the link test finds nothing in it to check.
 */
#include "HelpPages.h"
#include "WindowTests.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QtTest>

// The help pages as a user meets them: each has a title and the shared look,
// its links lead to pages and places that exist, and its pictures of the
// toolbar buttons are the ones that are drawn, at their own sizes.
class tst_HelpPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageHasTitleAndSharedStyle_data();
    void pageHasTitleAndSharedStyle();
    void linksLeadToExistingPagesAndPlaces_data();
    void linksLeadToExistingPagesAndPlaces();
    void buttonPicturesHaveTheirSizeAndAltText_data();
    void buttonPicturesHaveTheirSizeAndAltText();
};

namespace {

QString htmlFolder()
{
    return TestSupport::sourceRoot() + QStringLiteral("/html");
}

// Returns the whole page decoded as UTF-8, or an empty string when it cannot be opened. Callers
// treat empty as missing, so an empty file counts as missing too.
QString readPage(const QString &name)
{
    QFile file(htmlFolder() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Returns one entry per opening tag named tag, in page order. Each entry is the double-quoted
// value of attribute in that tag, or an empty string when the tag lacks it or quotes it otherwise.
// For '<a name="top">' with tag a and attribute href, the list gets one empty entry, which the
// link test reads as a named anchor.
QStringList attributeValues(const QString &html, const QString &tag, const QString &attribute)
{
    // \b keeps tag a from matching <abbr> or <area>. [^>]* takes the rest of the tag up to its
    // first '>'.
    const QRegularExpression element(u'<' + tag + QStringLiteral("\\b[^>]*>"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression value(attribute + QStringLiteral("=\"([^\"]*)\""),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList values;
    for (const auto &match : element.globalMatch(html))
        values.append(value.match(match.captured(0)).captured(1));
    return values;
}

// Shared by all three _data functions: one row per page, named by its file name so a failure names
// the page.
void addPageRows()
{
    QTest::addColumn<QString>("page");
    for (const QString &page : HelpPages::all())
        QTest::newRow(page.toLatin1().constData()) << page;
}

} // namespace

void tst_HelpPages::pageHasTitleAndSharedStyle_data()
{
    addPageRows();
}

void tst_HelpPages::pageHasTitleAndSharedStyle()
{
    QFETCH(QString, page);
    const QString html = readPage(page);
    QVERIFY2(!html.isEmpty(), "the page is in html/");
    QVERIFY(!HelpPages::titleOf(html).isEmpty());
    // Exactly one link element is allowed, and it must name the shared sheet; a second link
    // element or another href fails the comparison.
    QCOMPARE(attributeValues(html, QStringLiteral("link"), QStringLiteral("href")),
             QStringList{QStringLiteral("WendoraHelp.css")});
    // Plain ASCII with entities reads the same whatever encoding a viewer assumes.
    for (const QChar c : html)
        QVERIFY2(c.unicode() < 128, qPrintable(QStringLiteral("non-ASCII character in ") + page));
}

void tst_HelpPages::linksLeadToExistingPagesAndPlaces_data()
{
    addPageRows();
}

void tst_HelpPages::linksLeadToExistingPagesAndPlaces()
{
    QFETCH(QString, page);
    const QString html = readPage(page);
    const QStringList links = attributeValues(html, QStringLiteral("a"), QStringLiteral("href"));
    for (const QString &link : links) {
        if (link.isEmpty())
            continue; // a named anchor
        // The content pane lets through only the help pages themselves.
        QVERIFY2(!link.contains(u':'),
                 qPrintable(page + QStringLiteral(": external link ") + link));
        // Splits at the first '#'. 'page.htm#top' gives file 'page.htm' and place 'top'. '#top'
        // gives an empty file, meaning the place is on this same page.
        const QString file = link.section(u'#', 0, 0);
        const QString place = link.section(u'#', 1);
        // The same page is checked from the text already read; another page must open and be
        // non-empty.
        const QString target = file.isEmpty() ? html : readPage(file);
        QVERIFY2(!target.isEmpty(), qPrintable(page + QStringLiteral(": no page ") + link));
        if (!place.isEmpty()) {
            // A place counts only as a name attribute on an a element; an id on some other element
            // does not.
            QVERIFY2(attributeValues(target, QStringLiteral("a"), QStringLiteral("name"))
                         .contains(place),
                     qPrintable(page + QStringLiteral(": no place ") + link));
        }
    }
}

void tst_HelpPages::buttonPicturesHaveTheirSizeAndAltText_data()
{
    addPageRows();
}

void tst_HelpPages::buttonPicturesHaveTheirSizeAndAltText()
{
    QFETCH(QString, page);
    // The normal pictures of the eight toolbar buttons.
    const QHash<QString, QSize> pictures = {
        {QStringLiteral("back"), {56, 62}},      {QStringLiteral("forward"), {58, 64}},
        {QStringLiteral("stop"), {46, 60}},      {QStringLiteral("refresh"), {56, 63}},
        {QStringLiteral("print"), {42, 61}},     {QStringLiteral("help"), {46, 59}},
        {QStringLiteral("configure"), {80, 62}}, {QStringLiteral("exit"), {52, 58}}};

    const QString html = readPage(page);
    QSet<QString> shown;
    const QRegularExpression img(QStringLiteral("<img\\b[^>]*>"),
                                 QRegularExpression::CaseInsensitiveOption);
    // Every img on a page must be one of the eight pictures. A src outside pictures/<lowercase
    // letters>.gif, or a name missing from the table, fails at once with the element as the
    // message.
    for (const auto &match : img.globalMatch(html)) {
        const QString element = match.captured(0);
        // Runs attributeValues on this single element, so value(0) is its attribute or an empty
        // string. A missing width or height then reads as 0 and fails the size comparison.
        const auto attribute = [&](const QString &name) {
            return attributeValues(element, QStringLiteral("img"), name).value(0);
        };
        const QRegularExpressionMatch source =
            QRegularExpression(QStringLiteral("^pictures/([a-z]+)\\.gif$"))
                .match(attribute(QStringLiteral("src")));
        QVERIFY2(source.hasMatch() && pictures.contains(source.captured(1)), qPrintable(element));
        const QSize size = pictures.value(source.captured(1));
        QCOMPARE(attribute(QStringLiteral("width")).toInt(), size.width());
        QCOMPARE(attribute(QStringLiteral("height")).toInt(), size.height());
        QVERIFY2(!attribute(QStringLiteral("alt")).isEmpty(), qPrintable(element));
        // A set, so a picture shown twice on a page counts once.
        shown.insert(source.captured(1));
    }
    // The pages of the main window explain every button with its picture.
    if (page == QStringLiteral("WendoraHelpIntro.htm") ||
        page == QStringLiteral("WendoraHelpPage.htm")) {
        const QList<QString> names = pictures.keys();
        // Each of the eight must appear at least once. No other name can be in shown, since the
        // loop fails at the first unknown picture.
        QCOMPARE(shown, QSet<QString>(names.begin(), names.end()));
    }
}

QTEST_MAIN(tst_HelpPages)
#include "tst_helppages.moc"
