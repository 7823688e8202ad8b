#include "bench/machine.h"

#include <elf.h>
#include <link.h>
#include <sys/auxv.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/dib_rows_wide.h"

namespace dovra::bench {
namespace {

std::string Tunables() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables == nullptr ? "" : tunables;
}

// The value of `key` in /proc/cpuinfo's first processor: "model name", "flags".
std::string CpuInfo(const std::string& key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) != 0) continue;
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) return line.substr(line.find_first_not_of(" \t", colon + 1));
  }
  return "";
}

bool HasFlag(const std::string& flags, const std::string& flag) {
  return (" " + flags + " ").find(" " + flag + " ") != std::string::npos;
}

// The program's interpreter (the C library's dynamic loader), from its own program headers.
std::string Interpreter() {
  auto* headers = reinterpret_cast<const ElfW(Phdr)*>(getauxval(AT_PHDR));
  auto count = std::size_t(getauxval(AT_PHNUM));
  if (headers == nullptr) return "";
  std::uintptr_t bias = 0;
  for (std::size_t i = 0; i < count; ++i)
    if (headers[i].p_type == PT_PHDR)
      bias = reinterpret_cast<std::uintptr_t>(headers) - headers[i].p_vaddr;
  for (std::size_t i = 0; i < count; ++i)
    if (headers[i].p_type == PT_INTERP)
      return reinterpret_cast<const char*>(bias + headers[i].p_vaddr);
  return "";
}

// The loader's "x86.cpu_features.<name>" as it reports it with this process's environment;
// -1 when it reports none.
long long LoaderFigure(const std::string& diagnostics, const std::string& name) {
  std::string key = "x86.cpu_features." + name + "=";
  std::size_t at = diagnostics.find("\n" + key);
  if (at == std::string::npos) return -1;
  return std::strtoll(diagnostics.c_str() + at + 1 + key.size(), nullptr, 0);
}

std::string LoaderDiagnostics() {
  std::string loader = Interpreter();
  if (loader.empty()) return "";
  std::FILE* pipe = ::popen(("'" + loader + "' --list-diagnostics 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text = "\n";
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
  ::pclose(pipe);
  return text;
}

}  // namespace

std::string ProcessorLabel() {
  std::string flags = CpuInfo("flags");
  std::string model = CpuInfo("model name");
  std::ostringstream label;
  label << (model.empty() ? "unknown processor" : model) << ";";
  if (HasFlag(flags, "avx2")) label << " AVX2,";
  if (HasFlag(flags, "avx512f")) {
    label << " AVX-512 (F";
    for (const char* part : {"BW", "VL", "VBMI"}) {
      std::string flag = part;
      for (char& c : flag) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (HasFlag(flags, "avx512" + flag)) label << " " << part;
    }
    label << ")";
    if (Tunables().find("-AVX512F") != std::string::npos)
      label << " hidden from the C library by GLIBC_TUNABLES";
  } else {
    label << " no AVX-512";
  }
  if (HasFlag(flags, "fsrm")) label << ", fast short rep movsb";
  return label.str();
}

std::string BuildLabel() {
  std::string compiler =
#if defined(__clang__)
      "Clang " __clang_version__;
#elif defined(__GNUC__)
      "GCC " __VERSION__;
#else
      "an unknown compiler";
#endif
  return std::string("Built: ") + DOVRA_BENCH_BUILD_TYPE + " (" + DOVRA_BENCH_FLAGS + "), " +
         compiler;
}

std::string CopyStrategyLabel() {
  std::string diagnostics = LoaderDiagnostics();
  long long from = LoaderFigure(diagnostics, "rep_movsb_threshold");
  long long to = LoaderFigure(diagnostics, "rep_movsb_stop_threshold");
  std::ostringstream label;
  if (from < 0)
    label << "the C library's own (its loader reports no rep movsb threshold)";
  else if (to >= 0 && from >= to)
    label << "memcpy without rep movsb";
  else
    label << "memcpy with rep movsb from " << from << " bytes up to " << to;
  // Any tunable is named, not only the threshold: hiding AVX-512 changes which copy the C
  // library picks as well.
  std::string tunables = Tunables();
  if (tunables.find("rep_movsb_threshold") != std::string::npos)
    label << " (GLIBC_TUNABLES=" << tunables << ")";
  else if (!tunables.empty())
    label << " (the C library's choice, with GLIBC_TUNABLES=" << tunables << ")";
  else
    label << " (the C library's choice)";
  return label.str();
}

engine::dib::RowConverters PaintConverters() {
  const char* held = std::getenv("DOVRA_ROW_CONVERTERS");
  std::string name = held == nullptr ? "" : held;
  if (name == "portable") return engine::dib::RowConverters::kPortable;
  if (name == "scalar") return engine::dib::RowConverters::kScalar;
  return engine::dib::RowConverters::kFastest;
}

std::string PaintConvertersLabel() {
  switch (PaintConverters()) {
    case engine::dib::RowConverters::kPortable:
      return "PaintPage's row converters held to the portable ones by DOVRA_ROW_CONVERTERS";
    case engine::dib::RowConverters::kScalar:
      return "PaintPage's row converters held to plain C++ by DOVRA_ROW_CONVERTERS";
    case engine::dib::RowConverters::kFastest:
      break;
  }
  return engine::dib::HaveWideRows()
             ? "PaintPage's row converters: the fastest, AVX-512's byte permutes"
             : "PaintPage's row converters: the fastest this processor has, the portable ones";
}

}  // namespace dovra::bench
