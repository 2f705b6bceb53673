/*
 * Pulls the text between the first title tags with a lazy match that ignores case and spans line
 * breaks, then collapses its blanks.
 */
#include "HelpPages.h"

#include <QRegularExpression>

namespace HelpPages {

QString titleOf(const QString &html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return title.match(html).captured(1).simplified();
}

} // namespace HelpPages
