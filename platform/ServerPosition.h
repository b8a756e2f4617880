// Where the display server has a top-level window, for checking what Qt believes.
//
// Under a reparenting window manager (openbox) a new window is put into a frame made at (0, 0)
// and the frame is moved to the window's place only afterwards; when Qt reads the window's
// place between the two, it keeps (0, 0) and nothing tells it otherwise (the manager sends no
// notice of a move that did not move the window within its frame). Every screen position
// taken from the window (menus, hints, the move loop) is then off by the window's place.
// GUI thread only.
#pragma once
#include <QPoint>
#include <optional>

class QWidget;

// The top-left of `window`'s client area on the screen as the X server has it, in Qt's
// device-independent pixels; none elsewhere than on X11, for a window without a native
// window, or when the server does not answer.
std::optional<QPoint> ServerWindowPosition(const QWidget* window);

// Moves Qt's idea of `window`'s place to where the server has it, when the two differ by more
// than a pixel (rounding at a scale factor). True when it did.
bool SyncWithServerPosition(QWidget* window);
