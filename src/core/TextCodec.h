#pragma once

#include <QByteArray>
#include <QString>

// The scrambling of config.dat's text fields. Texts are single-byte Windows-1252;
// every character code is moved by a fixed shift. A character outside the code
// page, or one whose moved code leaves 0..255, throws AppError (5, ...).
namespace TextCodec {

// One keeps every letter of the code page storable except "ÿ" (255), and the
// field fill (a stored space) decodes to a control character no one types.
constexpr int Shift = 1;

// Trims spaces, shifts every code up, trims spaces again.
QByteArray encode(const QString &text);
// Trims space bytes (the field fill), shifts every code down, trims spaces again.
QString decode(const QByteArray &bytes);

} // namespace TextCodec
