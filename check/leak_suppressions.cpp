// Graphviz and the fonts it lays text out with keep caches for the life of the process, which
// a leak checker in sanitizer builds would report as ours. LeakSanitizer asks programs for
// this list; in other builds nothing calls it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libgvc.so\nleak:libpango\nleak:libcairo.so\n";
}
