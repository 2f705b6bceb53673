#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

// The font a window design names. The designs are measured for Arial and MS
// Sans Serif: both are shown in Liberation Sans (fonts-liberation2), which has
// Arial's metrics, so every text fits the rectangle its design gives it.
// DejaVu Sans, wider, only stands in where Liberation Sans is missing.
inline QFont uiFont(const QString &family, qreal pointSize, bool bold = false)
{
    QFont font;
    if (family == u"Arial" || family == u"MS Sans Serif")
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    else
        font.setFamilies(
            {family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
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
