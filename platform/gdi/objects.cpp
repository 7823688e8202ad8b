#include "gdi/objects.h"

#include <cstring>
#include <map>

namespace dovra::gdi {
namespace {

// GDI handles live in their own range so that a window or memory handle passed by mistake is
// simply not found.
constexpr HGDIOBJ kFirstHandle = 0x30000;

std::map<HGDIOBJ, Object>& Objects() {
  static std::map<HGDIOBJ, Object> objects;
  return objects;
}

HGDIOBJ nextHandle = kFirstHandle;

}  // namespace

Object* FindObject(HGDIOBJ handle) {
  auto it = Objects().find(handle);
  return it == Objects().end() ? nullptr : &it->second;
}

HGDIOBJ AddObject(Object object) {
  HGDIOBJ handle = ++nextHandle;
  Objects().emplace(handle, std::move(object));
  return handle;
}

std::uint32_t ToPixel(COLORREF colour) {
  return engine::Pixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace dovra::gdi

using dovra::gdi::FindObject;
using dovra::gdi::Object;
using dovra::gdi::ObjectKind;

HGDIOBJ GetStockObject(int fnObject) {
  // Stock objects are made on first use and never deleted.
  static std::map<int, HGDIOBJ> stock;
  auto it = stock.find(fnObject);
  if (it != stock.end()) return it->second;

  Object object;
  object.kind = ObjectKind::kBrush;
  object.stock = true;
  switch (fnObject) {
    case WHITE_BRUSH:
      object.colour = dovra::engine::Pixel(255, 255, 255);
      break;
    case LTGRAY_BRUSH:
      object.colour = dovra::engine::Pixel(192, 192, 192);
      break;
    case GRAY_BRUSH:
      object.colour = dovra::engine::Pixel(128, 128, 128);
      break;
    case DKGRAY_BRUSH:
      object.colour = dovra::engine::Pixel(64, 64, 64);
      break;
    case BLACK_BRUSH:
      object.colour = 0;
      break;
    case SYSTEM_FONT:
      object.kind = ObjectKind::kFont;
      break;
    case DEFAULT_PALETTE: {
      // The twenty static colours of a classic palette display.
      static const BYTE rgb[20][3] = {
          {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
          {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
          {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
          {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
      object.kind = ObjectKind::kPalette;
      for (const auto& c : rgb) object.entries.push_back({c[0], c[1], c[2], 0});
      break;
    }
    default:
      return 0;
  }
  HGDIOBJ handle = dovra::gdi::AddObject(std::move(object));
  stock.emplace(fnObject, handle);
  return handle;
}

BOOL DeleteObject(HGDIOBJ hObject) {
  Object* object = FindObject(hObject);
  if (!object) return FALSE;
  if (object->stock) return TRUE;  // stock objects outlive every attempt to delete them
  dovra::gdi::Objects().erase(hObject);
  return TRUE;
}

int GetObject(HGDIOBJ hObject, int cbBuffer, LPVOID lpvObject) {
  Object* object = FindObject(hObject);
  if (!object || object->kind != ObjectKind::kBrush || lpvObject == nullptr ||
      cbBuffer < int(sizeof(LOGBRUSH)))
    return 0;
  LOGBRUSH brush = {};
  brush.lbStyle = BS_SOLID;
  std::uint32_t p = object->colour;  // 0x00RRGGBB
  brush.lbColor = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  std::memcpy(lpvObject, &brush, sizeof brush);
  return int(sizeof brush);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  Object brush;
  brush.kind = ObjectKind::kBrush;
  brush.colour = dovra::gdi::ToPixel(color);
  return dovra::gdi::AddObject(std::move(brush));
}

HPALETTE CreatePalette(const LOGPALETTE* lplgpl) {
  if (!lplgpl || lplgpl->palVersion != 0x300 || lplgpl->palNumEntries == 0) return 0;
  Object object;
  object.kind = ObjectKind::kPalette;
  object.entries.assign(lplgpl->palPalEntry, lplgpl->palPalEntry + lplgpl->palNumEntries);
  return dovra::gdi::AddObject(std::move(object));
}
