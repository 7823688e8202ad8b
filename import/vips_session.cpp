// Starting libvips once, with the settings every import relies on.
#include "vips_session.h"

#include <vips/vips.h>

#include <mutex>

namespace dovra::import {
namespace {

void IgnoreWarning(const char*, GLogLevelFlags, const char*, void*) {}

bool Start() {
  if (VIPS_INIT("dovra-import") != 0) return false;
  // The operation cache would keep each picture's buffer referenced after the import gave it
  // back, and could answer a later picture that happens to lie at the same address with the
  // earlier one's pixels. Every picture is read once, so nothing is lost by keeping none.
  vips_cache_set_max(0);
  vips_cache_set_max_mem(0);
  vips_cache_set_max_files(0);
  // libvips warns on standard error of every recoverable oddity in a file (a bad EXIF block,
  // a few missing bytes); the import either fails with a message of its own or succeeds.
  g_log_set_handler("VIPS", G_LOG_LEVEL_WARNING, IgnoreWarning, nullptr);
  return true;
}

}  // namespace

bool StartVips() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] { started = Start(); });
  return started;
}

std::string VipsReason(const char* text) {
  std::string reason = text ? text : "";
  reason = reason.substr(0, reason.find('\n'));
  return reason.empty() ? "libvips gave no reason" : reason;
}

}  // namespace dovra::import
