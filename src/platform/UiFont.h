#pragma once

#include <QFont>
#include <QStringList>

// The fonts the window designs name, with close sans-serif stand-ins where they are missing.
inline QFont uiFont(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
