#pragma once

#include <QByteArray>
#include <QString>

// The scrambling of config.dat's text fields. Texts are single-byte Windows-1252;
// every character code is moved by a fixed shift. A character outside the code
// page, one whose moved code leaves 0..255, or one that would be stored as a
// space (the field fill) throws AppError (5, ...).
namespace TextCodec {

// One keeps every letter of the code page storable except "ÿ" (255), and the
// field fill (a stored space) decodes to a control character no one types.
constexpr int Shift = 1;

// The text without its leading and trailing spaces; other white space stays.
QString trimSpaces(const QString &text);
QByteArray trimSpaceBytes(const QByteArray &bytes);

// Trims spaces, shifts every code up, trims spaces again.
QByteArray encode(const QString &text);
// Trims space bytes (the field fill), shifts every code down, trims spaces again.
QString decode(const QByteArray &bytes);

} // namespace TextCodec
