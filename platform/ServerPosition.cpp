#include "platform/ServerPosition.h"

#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define LG_HAVE_XCB 1
#endif

std::optional<QPoint> ServerWindowPosition(const QWidget* window) {
#ifdef LG_HAVE_XCB
  if (!window || !window->isWindow() || !window->internalWinId()) return std::nullopt;
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  const xcb_setup_t* setup = c ? xcb_get_setup(c) : nullptr;
  if (!setup) return std::nullopt;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  if (it.rem <= 0) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  xcb_translate_coordinates_reply_t* r =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, it.data->root, 0, 0), nullptr);
  if (!r) return std::nullopt;
  const double dpr = window->devicePixelRatioF() > 0 ? window->devicePixelRatioF() : 1.0;
  const QPoint p(static_cast<int>(std::lround(r->dst_x / dpr)), static_cast<int>(std::lround(r->dst_y / dpr)));
  free(r);
  return p;
#else
  (void)window;
  return std::nullopt;
#endif
}

bool SyncWithServerPosition(QWidget* window) {
  if (!window || !window->isVisible() || !window->isWindow()) return false;
  const std::optional<QPoint> real = ServerWindowPosition(window);
  if (!real) return false;
  const QPoint believed = window->geometry().topLeft();
  if (std::abs(real->x() - believed.x()) <= 1 && std::abs(real->y() - believed.y()) <= 1) return false;
  // A move to where the window is: Qt takes the place at once, and the manager, seeing no
  // change, leaves the frame as it is.
  window->move(*real - (window->geometry().topLeft() - window->frameGeometry().topLeft()));
  return true;
}
