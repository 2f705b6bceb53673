#pragma once

#include <QKeyEvent>

// The character a key press types, as a code: 13 for Enter, 8 for Backspace,
// 9 for Tab, 27 for Esc, 1 to 26 for Ctrl with a letter (22 for Ctrl+V) and
// the character's own code for a printable one; 0 for a key that types
// nothing, such as the arrows, Delete, the function keys or Alt with a letter.
inline int keyAscii(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Alt with a key is a command (a menu's letter), never typing, though X
    // hands on the letter's text with it.
    if (mods & Qt::AltModifier)
        return 0;
    if ((mods & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return event.key() - Qt::Key_A + 1;
    const QString text = event.text();
    if (text.size() != 1)
        return 0;
    const char16_t c = text.at(0).unicode();
    if (c < 32 || c == 127 || QChar::isSurrogate(c))
        return 0;
    return c;
}
