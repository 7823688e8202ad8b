// The platform hooks for the tests and the fuzzers, kept out of the player.
//
// The player must carry no test code, so the hooks sit between the program and the platform
// at link time: programs that link this library are linked with `--wrap` for the calls below
// (see the CMake file), which sends every call made from another object file to the
// wrapper here, and the wrapper to the real call. The symbols are the calls' C++ names.
#include "hooks/platform_hooks.h"

#include <set>
#include <utility>

#include "win16.h"

HGLOBAL RealGlobalAlloc(UINT flags, DWORD bytes) __asm__("__real__Z11GlobalAllocjj");
HGLOBAL RealGlobalFree(HGLOBAL memory) __asm__("__real__Z10GlobalFreej");
UINT RealLread(HFILE file, LPVOID buffer, UINT bytes) __asm__("__real__Z6_lreadiPvj");
HPALETTE RealCreatePalette(const LOGPALETTE* entries) __asm__(
    "__real__Z13CreatePalettePK10LOGPALETTE");
HBRUSH RealCreateSolidBrush(COLORREF colour) __asm__("__real__Z16CreateSolidBrushj");
BOOL RealDeleteObject(HGDIOBJ object) __asm__("__real__Z12DeleteObjectj");
int RealMessageBox(HWND owner, LPCSTR text, LPCSTR caption,
                   UINT type) __asm__("__real__Z10MessageBoxjPKcS0_j");

namespace {

struct Hooks {
  std::set<HGLOBAL> liveBlocks;
  std::set<HGDIOBJ> liveObjects;      // stock objects are never made, so never counted
  int allocationsBeforeFailure = -1;  // -1: never fail
  std::function<void(unsigned)> readObserver;
  std::vector<std::string> openBoxTexts;
};

Hooks& H() {
  static Hooks hooks;
  return hooks;
}

bool AllocationInjectedToFail() {
  int& left = H().allocationsBeforeFailure;
  if (left < 0) return false;
  if (left == 0) return true;
  --left;
  return false;
}

}  // namespace

HGLOBAL WrappedGlobalAlloc(UINT flags, DWORD bytes) __asm__("__wrap__Z11GlobalAllocjj");
HGLOBAL WrappedGlobalAlloc(UINT flags, DWORD bytes) {
  if (AllocationInjectedToFail()) return 0;
  HGLOBAL block = RealGlobalAlloc(flags, bytes);
  if (block != 0) H().liveBlocks.insert(block);
  return block;
}

HGLOBAL WrappedGlobalFree(HGLOBAL memory) __asm__("__wrap__Z10GlobalFreej");
HGLOBAL WrappedGlobalFree(HGLOBAL memory) {
  HGLOBAL left = RealGlobalFree(memory);
  if (left == 0) H().liveBlocks.erase(memory);
  return left;
}

HPALETTE WrappedCreatePalette(const LOGPALETTE* entries) __asm__(
    "__wrap__Z13CreatePalettePK10LOGPALETTE");
HPALETTE WrappedCreatePalette(const LOGPALETTE* entries) {
  HPALETTE palette = RealCreatePalette(entries);
  if (palette != 0) H().liveObjects.insert(palette);
  return palette;
}

HBRUSH WrappedCreateSolidBrush(COLORREF colour) __asm__("__wrap__Z16CreateSolidBrushj");
HBRUSH WrappedCreateSolidBrush(COLORREF colour) {
  HBRUSH brush = RealCreateSolidBrush(colour);
  if (brush != 0) H().liveObjects.insert(brush);
  return brush;
}

BOOL WrappedDeleteObject(HGDIOBJ object) __asm__("__wrap__Z12DeleteObjectj");
BOOL WrappedDeleteObject(HGDIOBJ object) {
  BOOL deleted = RealDeleteObject(object);
  if (deleted) H().liveObjects.erase(object);
  return deleted;
}

UINT WrappedLread(HFILE file, LPVOID buffer, UINT bytes) __asm__("__wrap__Z6_lreadiPvj");
UINT WrappedLread(HFILE file, LPVOID buffer, UINT bytes) {
  if (H().readObserver) H().readObserver(bytes);
  return RealLread(file, buffer, bytes);
}

int WrappedMessageBox(HWND owner, LPCSTR text, LPCSTR caption,
                      UINT type) __asm__("__wrap__Z10MessageBoxjPKcS0_j");
int WrappedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // The text is listed while the box's own message loop runs, which is when tests look.
  H().openBoxTexts.push_back(text ? text : "");
  int answer = RealMessageBox(owner, text, caption, type);
  H().openBoxTexts.pop_back();
  return answer;
}

namespace dovra::testing {

int LiveGlobalBlocks() {
  return int(H().liveBlocks.size());
}

int LiveGdiObjects() {
  return int(H().liveObjects.size());
}

void FailGlobalAllocAfter(int n) {
  H().allocationsBeforeFailure = n < 0 ? -1 : n;
}

void SetReadObserver(std::function<void(unsigned)> observer) {
  H().readObserver = std::move(observer);
}

std::vector<std::string> OpenMessageBoxTexts() {
  return H().openBoxTexts;
}

}  // namespace dovra::testing
