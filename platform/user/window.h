// Windows inside the platform: the table of windows, their classes and their surfaces.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/surface.h"
#include "win16.h"

namespace dovra::user {

// A window with a caption bar: message boxes have one. Not a style the show itself uses.
inline constexpr DWORD kStyleCaption = 0x00C00000L;

// The frame that DS_MODALFRAME and message boxes get: its width on each side, and the
// caption's height for windows that have one.
inline constexpr int kFrameWidth = 5;
inline constexpr int kCaptionHeight = 20;

// A window's frame follows from its style alone, and is read both ways from one rule: the
// client area inside a window of a given size, and the window's size around a given client
// area (dialogs and message boxes are laid out by their client area). Children have none.
struct WindowSize {
  int width = 0, height = 0;
};
// The client area, relative to the window's top-left corner.
engine::Rect ClientFor(DWORD style, int width, int height);
WindowSize WindowSizeFor(DWORD style, int clientWidth, int clientHeight);

struct WindowClass {
  std::string name;
  WNDCLASS wc{};
};

struct Window {
  HWND handle = 0;
  const WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  std::string text;
  int id = 0;           // a control's id
  HWND parent = 0;      // children: the window they sit in
  HWND owner = 0;       // top-level windows: the window that owns them (dialogs)
  engine::Rect rect;    // children: relative to the parent's client area; else screen
  engine::Rect client;  // the client area, relative to the window's own top-left
  bool visible = false;
  bool enabled = true;
  bool needsPaint = false;
  bool needsErase = false;
  bool destroying = false;
  // Top-level windows draw into a surface of their own; children draw into their top-level
  // window's surface.
  std::unique_ptr<engine::Surface> surface;
  // Anything the window's own kind keeps (dialog state, a control's pressed look).
  std::shared_ptr<void> extra;
  HICON icon = 0;  // static icon controls
};

Window* Find(HWND hwnd);
Window* TopLevelOf(Window* w);
bool IsTopLevel(const Window* w);
std::vector<HWND> ChildrenOf(HWND hwnd);
// Top-level windows from the bottom of the stack to the top.
const std::vector<HWND>& ZOrder();

// The window's client area in its top-level surface's pixels.
engine::Rect ClientInSurface(Window* w);
// The window's client area in screen pixels.
engine::Rect ClientOnScreen(Window* w);

// True when `hwnd` is `ancestor` or sits inside it.
bool IsWithin(HWND hwnd, HWND ancestor);

// The deepest visible window under a screen point, or 0.
HWND WindowFromPoint(int x, int y);

// Registers an internal window class (dialogs, buttons, statics, message boxes).
void RegisterInternalClass(const char* name, WNDPROC proc, HBRUSH background);

// Marks the whole screen as changed, so it is composed and shown again when the program next
// waits (defined with the compositor, where finer changes are noted too).
void ScreenChanged();

HWND CreateWindowOfClass(const WindowClass* cls, const CREATESTRUCT& cs);
// Removes a window that has had its WM_DESTROY from the table.
void ForgetWindow(HWND hwnd);

// Draws the window's non-client frame (dialog and message box frames) into its surface.
void DrawFrame(Window* w);

}  // namespace dovra::user
