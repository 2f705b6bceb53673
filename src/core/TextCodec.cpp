#include "core/TextCodec.h"

#include "core/AppError.h"

#include <QList>

#include <array>

namespace {

// Windows-1252 0x80..0x9F; the five unassigned codes map to the C1 controls of
// the same number, as the system's own conversion does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

namespace TextCodec {

QByteArray trimSpaceBytes(const QByteArray &bytes)
{
    qsizetype first = 0;
    qsizetype last = bytes.size();
    while (first < last && bytes.at(first) == ' ')
        ++first;
    while (last > first && bytes.at(last - 1) == ' ')
        --last;
    return bytes.mid(first, last - first);
}

QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace TextCodec

namespace {

// Windows-1252 code of the character u, or -1 when the code page has no such character.
int toCodePage(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return int(0x80 + i);
    }
    return -1;
}

// "\"ÿ\" (U+00FF)": the character as the user typed it, and its code.
QString named(char32_t u)
{
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&u, 1), QString::number(u, 16).toUpper().rightJustified(4, u'0'));
}

QChar fromCodePage(unsigned char code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHighControls[code - 0x80]);
    return QChar(char16_t(code));
}

} // namespace

namespace TextCodec {

QByteArray encode(const QString &text)
{
    const QString trimmed = trimSpaces(text);
    QByteArray out;
    out.reserve(trimmed.size());
    // By code point, so that a character outside the first plane is named whole.
    for (const char32_t u : trimmed.toUcs4()) {
        const int code = toCodePage(u);
        if (code < 0) {
            throw AppError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("The character %1 cannot be stored: only Western "
                                          "European (Windows-1252) characters can")
                               .arg(named(u)));
        }
        const int moved = code + Shift;
        // A character stored as a space would be taken for the field fill:
        // lost at either end of the text, and read back changed.
        if (moved > 255 || moved == ' ') {
            throw AppError(
                ErrorNumber::InvalidProcedureCall,
                QStringLiteral("The character %1 cannot be stored in config.dat").arg(named(u)));
        }
        out.append(char(moved));
    }
    return trimSpaceBytes(out);
}

QString decode(const QByteArray &bytes)
{
    const QByteArray trimmed = trimSpaceBytes(bytes);
    QString out;
    out.reserve(trimmed.size());
    for (const char b : trimmed) {
        const int moved = int(static_cast<unsigned char>(b)) - Shift;
        if (moved < 0) {
            throw AppError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("config.dat holds a byte (%1) that no text is stored "
                                          "as: the file is damaged")
                               .arg(int(static_cast<unsigned char>(b))));
        }
        out.append(fromCodePage(static_cast<unsigned char>(moved)));
    }
    return trimSpaces(out);
}

} // namespace TextCodec
