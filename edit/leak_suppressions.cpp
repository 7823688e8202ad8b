// Graphviz (the map), libvips (imports) and the libraries under them keep caches for the life
// of the process, which a leak checker in sanitizer builds would report as ours. LeakSanitizer
// asks programs for this list; in other builds nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libgvc.so\nleak:libpango\nleak:libcairo.so\n"
         "leak:libvips.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
