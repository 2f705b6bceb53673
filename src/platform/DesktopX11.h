#pragma once

#include "platform/Desktop.h"

#include <memory>

// The desktop of an X11 session, through Xlib on a connection of its own.
//
// - Task bar: every window of type _NET_WM_WINDOW_TYPE_DOCK. Hiding unmaps the
//   mapped ones and marks them with the property _WENDORA_LOCKDOWN_UNMAPPED;
//   showing maps only marked ones, so a dock that its own program keeps
//   unmapped stays so. The mark lives on the X server and outlasts a crash.
// - Desktop window: every window of type _NET_WM_WINDOW_TYPE_DESKTOP. Taking
//   its input away empties its input region (XShape) and marks it with
//   _WENDORA_LOCKDOWN_NO_INPUT; giving it back resets the input region of
//   marked ones to the whole window.
// - Task-switch keys: passive grabs on the root window of Alt+Tab,
//   Alt+Shift+Tab, Super_L and Super_R, each with and without CapsLock and
//   NumLock. Grabs end with the connection that made them, so the connection
//   stays open while they are held (its events are read and dropped), and a
//   program that dies gives them up by itself.
// - Windows are found by walking the tree a few levels down from the root (a
//   window manager's frames hold the clients one or two levels down) and by
//   _NET_CLIENT_LIST where the window manager keeps one.
// - X errors on this connection (a window that vanished meanwhile, a key
//   already grabbed by someone else) are caught, never fatal. When the server
//   cannot be reached, every call does nothing.
std::unique_ptr<Desktop> createX11Desktop();
