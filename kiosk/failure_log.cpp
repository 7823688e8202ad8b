// Formatting and writing the kiosk's failure lines.
#include "failure_log.h"

#include <cstdio>

#include "script/page_record.h"
#include "script/script.h"
#include "show/pages.h"

namespace dovra::kiosk {
namespace {

std::string Quoted(const char* text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    const unsigned char byte = static_cast<unsigned char>(*c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += char(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += char(byte);
    }
  }
  return out + "\"";
}

void Log(FailureSubject subject, LPCSTR reason) {
  // One call, so that the line reaches the journal whole.
  std::fprintf(stderr, "dovra-kiosk: %s\n", FailureLine(subject, reason).c_str());
}

}  // namespace

std::string FailureLine(FailureSubject subject, const char* reason) {
  if (subject == FAILURE_SCRIPT) return "script " + Quoted(SCRIPT_NAME) + ": " + reason;
  const std::string page = "page " + std::to_string(currentPage) + ": ";
  // A page the script never defined has no picture to name: that is the fault to look for.
  const Page* record = PageAt(currentPage);
  if (!PageRecordDefined(record)) return page + "not defined in the script: " + reason;
  return page + "picture " + Quoted(record->file) + ": " + reason;
}

void LogShowFailures() {
  SetFailureWitness(Log);
}

}  // namespace dovra::kiosk
