#pragma once

#include <QString>
#include <QStringList>

// The help pages as installed in html/, and what the tests read from them.
namespace HelpPages {

inline QStringList all()
{
    return {QStringLiteral("WendoraHelpIntro.htm"), QStringLiteral("WendoraHelpPage.htm"),
            QStringLiteral("WendoraHelp11.htm"),    QStringLiteral("WendoraHelp12.htm"),
            QStringLiteral("WendoraHelp13.htm"),    QStringLiteral("WendoraHelp14.htm"),
            QStringLiteral("WendoraHelp15.htm"),    QStringLiteral("WendoraHelp16.htm"),
            QStringLiteral("WendoraHelp17.htm"),    QStringLiteral("WendoraHelp19.htm")};
}

// The text of the page's <title>, blanks collapsed; empty when it has none.
QString titleOf(const QString &html);

} // namespace HelpPages
