#pragma once

#include <QFont>
#include <QFontMetrics>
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

// The font made smaller, down to 6 points, until the text fits the width: a
// stand-in font may be wider than the one a window was designed with.
inline QFont fontFitting(QFont font, const QString &text, int width)
{
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}
