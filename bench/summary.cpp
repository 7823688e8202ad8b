#include "bench/summary.h"

#include <cstdio>
#include <iterator>

namespace dovra::bench {
namespace {

double Microseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// The goals PaintPage is held to: at most this share of the other's time; 0 for none.
struct Goal {
  const char* family;
  double most;
};
// The floor read the show's way has no goal: it shows how much of the distance to the floor
// is the reading in pieces that the show's file format asks for.
constexpr Goal kGoals[] = {
    {"BM_SdlBmp", 0.4}, {"BM_StbImage", 0.25}, {"BM_Limit", 3.0}, {"BM_LimitInPieces", 0}};

// Against the floor, only the kinds a show mostly uses are held to a goal; RLE8 decodes runs
// and may take longer.
double GoalFor(const Goal& goal, const std::string& kind) {
  if (std::string(goal.family) != "BM_Limit") return goal.most;
  if (kind == "rle8") return 5.0;
  return kind == "8bit" || kind == "24bit" ? goal.most : 0;
}

// "0.31 ok", "0.62 over", "n/a" when the other has no figure.
std::string RatioCell(double ratio, double most) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f %s", ratio,
                most == 0       ? "  "
                : ratio <= most ? "ok"
                                : "over");
  return text;
}

std::string RatioCell(const std::map<std::string, double>& medians, double paint, const Goal& goal,
                      const std::string& kind) {
  auto other = medians.find(std::string(goal.family) + "/" + kind);
  if (other == medians.end() || other->second <= 0) return "n/a";
  return RatioCell(paint / other->second, GoalFor(goal, kind));
}

// One table for one way of painting: `family` is BM_PaintPage, BM_PaintPagePortable or
// BM_PaintPageScalar.
void PrintPathTable(const std::map<std::string, double>& medians, const std::string& family,
                    const std::vector<std::string>& kinds, std::ostream& out) {
  char line[160];
  bool any = false;
  for (const std::string& kind : kinds) {
    auto paint = medians.find(family + "/" + kind);
    if (paint == medians.end()) continue;
    if (!any) {
      out << "\n"
          << family.substr(3)
          << ", median CPU time, and its ratio to each other way (goals: SdlBmp <= 0.4,"
             " StbImage <= 0.25,\nLimit <= 3 for 8bit and 24bit, <= 5 for rle8; none for"
             " LimitInPieces):\n";
      std::snprintf(line, sizeof line, "%-6s %14s %14s %14s %14s %16s\n", "kind", "paint us",
                    "/ SdlBmp", "/ StbImage", "/ Limit", "/ LimitInPieces");
      out << line;
      any = true;
    }
    std::string cells[std::size(kGoals)];
    for (std::size_t i = 0; i < std::size(kGoals); ++i)
      cells[i] = RatioCell(medians, paint->second, kGoals[i], kind);
    std::snprintf(line, sizeof line, "%-6s %14.1f %14s %14s %14s %16s\n", kind.c_str(),
                  paint->second, cells[0].c_str(), cells[1].c_str(), cells[2].c_str(),
                  cells[3].c_str());
    out << line;
  }
  auto present = medians.find("BM_Present");
  auto paint24 = medians.find(family + "/24bit");
  if (any && present != medians.end() && paint24 != medians.end() && paint24->second > 0) {
    std::snprintf(line, sizeof line, "Present / 24bit paint: %s (goal <= 0.5)\n",
                  RatioCell(present->second / paint24->second, 0.5).c_str());
    out << line;
  }
}

}  // namespace

MedianKeeper::MedianKeeper(std::unique_ptr<benchmark::BenchmarkReporter> display)
    : display_(std::move(display)) {}

bool MedianKeeper::ReportContext(const Context& context) {
  display_->SetOutputStream(&GetOutputStream());
  display_->SetErrorStream(&GetErrorStream());
  return display_->ReportContext(context);
}

void MedianKeeper::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const std::string& name = run.run_name.function_name;
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
      medians_[name] = Microseconds(run);
    else if (run.run_type == Run::RT_Iteration)
      singles_[name] = Microseconds(run);
  }
  display_->ReportRuns(runs);
}

void MedianKeeper::Finalize() {
  display_->Finalize();
  for (const auto& [name, time] : singles_) medians_.emplace(name, time);  // medians first
}

bool MedianKeeper::IsConsole() const {
  return dynamic_cast<benchmark::ConsoleReporter*>(display_.get()) != nullptr;
}

void PrintSummary(const std::map<std::string, double>& medians,
                  const std::vector<std::string>& kinds, const std::string& title,
                  std::ostream& out) {
  out << "\n==== " << title << "\n";
  for (const char* family : {"BM_PaintPage", "BM_PaintPagePortable", "BM_PaintPageScalar"})
    PrintPathTable(medians, family, kinds, out);
  if (auto present = medians.find("BM_Present"); present != medians.end()) {
    char line[120];
    std::snprintf(
        line, sizeof line,
        "Present (compose the page's window + copy into the window and update it): %.1f us\n",
        present->second);
    out << line;
  }
}

}  // namespace dovra::bench
