#pragma once

#include <QPoint>

class QWidget;

// What a user does to the program's windows on an X server through the window
// manager and the mouse, for the tests that run on their own Xvfb. Kept apart
// from the other fixtures because Xlib's macros clash with Qt's names.
namespace WindowManager {

// Sends the window the close request that Alt+F4 and the task bar's Close send
// (WM_DELETE_WINDOW), and returns once the program has handled the close event
// it turns into: true when that event came, from the window system
// (spontaneous), within the time allowed.
bool close(QWidget *window, int timeoutMs = 5000);

// Moves the pointer to a point of the screen and clicks the left button there,
// as the user's mouse does (xdotool). False when xdotool failed.
bool click(const QPoint &global);

} // namespace WindowManager
