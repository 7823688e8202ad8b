// The benchmark's closing table: for each kind of picture, PaintPage's median time and how it
// compares with SDL, stb_image and the floor of reading the file and filling the screen, for
// the fastest row converters this processor runs, for the portable ones and for plain C++;
// one set for each way the C library copies memory.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace dovra::bench {

// Passes every report on to the reporter the command line asked for (console, JSON or CSV),
// keeping each benchmark's median CPU time in microseconds.
class MedianKeeper : public benchmark::BenchmarkReporter {
 public:
  explicit MedianKeeper(std::unique_ptr<benchmark::BenchmarkReporter> display);

  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // The reporter prints for people, so the table can follow on the same stream.
  bool IsConsole() const;
  // Medians by benchmark name; a benchmark run without repetitions gives its only time.
  const std::map<std::string, double>& Medians() const { return medians_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::map<std::string, double> medians_;
  std::map<std::string, double> singles_;
};

// Writes the tables for `kinds` under `title` (the machine and the copy strategy they were
// taken with); only the title when no PaintPage figure was kept.
void PrintSummary(const std::map<std::string, double>& medians,
                  const std::vector<std::string>& kinds, const std::string& title,
                  std::ostream& out);

}  // namespace dovra::bench
