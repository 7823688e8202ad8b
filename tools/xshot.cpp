// xshot: saves the screen of an X display, or a part of it, as a PNG.
//
//   xshot OUT.png [X Y WIDTH HEIGHT]
//
// Reads the root window of $DISPLAY, so it sees exactly what a visitor would. The tests take
// their screenshots of the player under Xvfb with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/surface.h"
#include "png/png_file.h"

namespace {

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
};

bool ParseInt(const char* text, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 1 << 16) return false;
  *out = int(value);
  return true;
}

// One colour channel of an X pixel, widened to 8 bits whatever the visual's depth.
unsigned Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long max = mask >> shift;
  return unsigned(((pixel & mask) >> shift) * 255 / max);
}

dovra::engine::Surface ToSurface(XImage* image) {
  dovra::engine::Surface surface(image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    std::uint32_t* row = surface.row(y);
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      row[x] =
          dovra::engine::Pixel(Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                               Channel(pixel, image->blue_mask));
    }
  }
  return surface;
}

int Usage() {
  std::fprintf(stderr, "usage: xshot OUT.png [X Y WIDTH HEIGHT]\n");
  return 2;
}

int Shoot(Display* display, const std::string& path, Area region, bool whole) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes root_attributes;
  if (!XGetWindowAttributes(display, root, &root_attributes)) {
    std::fprintf(stderr, "xshot: cannot read the root window\n");
    return 1;
  }
  if (whole) region = {0, 0, root_attributes.width, root_attributes.height};
  if (region.width == 0 || region.height == 0 || region.x + region.width > root_attributes.width ||
      region.y + region.height > root_attributes.height) {
    std::fprintf(stderr, "xshot: the region is not inside the %d x %d screen\n",
                 root_attributes.width, root_attributes.height);
    return 1;
  }
  XImage* image = XGetImage(display, root, region.x, region.y, unsigned(region.width),
                            unsigned(region.height), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "xshot: cannot read the screen\n");
    return 1;
  }
  const dovra::engine::Surface surface = ToSurface(image);
  XDestroyImage(image);
  if (!dovra::WritePng(surface, path)) {
    std::fprintf(stderr, "xshot: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6) return Usage();
  Area region;
  if (argc == 6 && !(ParseInt(argv[2], &region.x) && ParseInt(argv[3], &region.y) &&
                     ParseInt(argv[4], &region.width) && ParseInt(argv[5], &region.height))) {
    return Usage();
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "xshot: cannot open the display %s\n", name ? name : "(DISPLAY unset)");
    return 1;
  }
  const int status = Shoot(display, argv[1], region, argc == 2);
  XCloseDisplay(display);
  return status;
}
