#pragma once

#include <QByteArray>
#include <QString>

// The scrambling of config.dat's text fields. Texts are single-byte Windows-1252;
// every character code is moved by a fixed shift. A character outside the code
// page, or one whose moved code leaves 0..255, throws AppError (5, ...).
namespace TextCodec {

constexpr int Shift = 5;

// Windows-1252 code of c, or -1 when the code page has no such character.
int toCodePage(QChar c);
QChar fromCodePage(unsigned char code);

// Trims spaces, shifts every code up, trims spaces again.
QByteArray encode(const QString &text);
// Trims space bytes (the field fill), shifts every code down, trims spaces again.
QString decode(const QByteArray &bytes);

} // namespace TextCodec
