// libvips and the GLib type system under it keep allocations for the life of the process
// (types, modules, thread pools, ImageMagick's coders), which a leak checker in sanitizer
// builds would report as ours. LeakSanitizer asks programs for this list; in other builds
// nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libvips.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
