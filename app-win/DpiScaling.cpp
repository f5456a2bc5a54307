/*
 * Turns lengths and rectangles designed at kDesignedDpi into pixels at a given DPI, and finds that
 * DPI and a window's frame. DpiOfWindow supplies the value that a caller passes on to ScaleToDpi
 * and FrameAround. Newer user32 functions are looked up by name, and a null pointer leads to the
 * older call.
 */
#include "app-win/DpiScaling.h"

#include <cstdint>

namespace tovrel {
namespace {

// The functions of user32 that only newer systems have, looked up once: a program that
// linked them directly would not start on Windows 7 or 8.
using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Null when user32 has no such export. `Call` must match the function's real signature, as the
// cast checks nothing.
template <typename Call>
Call User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  if (user32 == nullptr) return nullptr;
  // The cast from FARPROC is how a function looked up by name gets its real type.
  return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignedDpi;
}

}  // namespace

int ScaleToDpi(int designed, UINT dpi) {
  // Widened first: int times UINT is unsigned and would wrap a negative coordinate.
  const std::int64_t product = static_cast<std::int64_t>(designed) * dpi;
  const std::int64_t half = kDesignedDpi / 2;
  // Division truncates toward zero, so negatives are rounded as positives: -3 at 144 gives -((432
  // + 48) / 96) = -5.
  const std::int64_t scaled =
      product >= 0 ? (product + half) / kDesignedDpi : -((-product + half) / kDesignedDpi);
  return static_cast<int>(scaled);
}

TLayoutRect ScaleToDpi(const TLayoutRect& designed, UINT dpi) {
  const int left = ScaleToDpi(designed.left, dpi);
  const int top = ScaleToDpi(designed.top, dpi);
  // At 144, spans 0-1 and 1-2 become 0-2 and 2-3: widths differ, but no gap opens.
  return {left, top, ScaleToDpi(designed.left + designed.width, dpi) - left,
          ScaleToDpi(designed.top + designed.height, dpi) - top};
}

RECT ScaleToDpi(const RECT& designed, UINT dpi) {
  return {ScaleToDpi(designed.left, dpi), ScaleToDpi(designed.top, dpi),
          ScaleToDpi(designed.right, dpi), ScaleToDpi(designed.bottom, dpi)};
}

UINT DpiOfWindow(HWND window) {
  static const auto get_dpi_for_window = User32Function<GetDpiForWindowCall>("GetDpiForWindow");
  if (get_dpi_for_window != nullptr && window != nullptr) {
    const UINT dpi = get_dpi_for_window(window);
    if (dpi != 0) return dpi;
  }
  return SystemDpi();
}

RECT FrameAround(const RECT& client, DWORD style, DWORD ex_style, UINT dpi) {
  static const auto adjust_for_dpi =
      User32Function<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
  RECT outer = client;
  if (adjust_for_dpi == nullptr || !adjust_for_dpi(&outer, style, FALSE, ex_style, dpi)) {
    // Starts afresh, in case the failed call changed the rectangle.
    outer = client;
    AdjustWindowRectEx(&outer, style, FALSE, ex_style);
  }
  return outer;
}

}  // namespace tovrel
