// The kiosk's command line: what each form asks for, and the one-line errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/options.h"

namespace dovra::kiosk {
namespace {

Options Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "dovra-kiosk");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ParseOptions(int(words.size()), argv.data());
}

struct Good {
  std::vector<std::string> words;
  Options::Action action;
  int idleResetSeconds;
  bool skipTitle = false;
  ScaleMode scale = ScaleMode::kSharp;
};

TEST(KioskOptions, Accepted) {
  const Good cases[] = {{{}, Options::kRun, 0},
                        {{"--idle-reset", "30"}, Options::kRun, 30},
                        {{"--idle-reset=2"}, Options::kRun, 2},
                        {{"--idle=5"}, Options::kRun, 5},
                        {{"--idle-reset", "0"}, Options::kRun, 0},
                        {{"--idle-reset", "86400"}, Options::kRun, 86400},
                        {{"--help"}, Options::kHelp, 0},
                        {{"--version"}, Options::kVersion, 0},
                        {{"--version", "--help"}, Options::kVersion, 0},
                        {{"--idle-reset", "9", "--help"}, Options::kHelp, 9},
                        {{"--skip-title"}, Options::kRun, 0, true},
                        {{"--skip"}, Options::kRun, 0, true},
                        {{"--idle-reset", "120", "--skip-title"}, Options::kRun, 120, true},
                        {{"--scale", "smooth"}, Options::kRun, 0, false, ScaleMode::kSmooth},
                        {{"--scale=pixel"}, Options::kRun, 0, false, ScaleMode::kPixel},
                        {{"--scale", "sharp"}, Options::kRun, 0, false, ScaleMode::kSharp}};
  for (const Good& c : cases) {
    const Options options = Parse(c.words);
    const std::string line = ::testing::PrintToString(c.words);
    EXPECT_EQ(options.action, c.action) << line << ": " << options.error;
    EXPECT_EQ(options.idleResetSeconds, c.idleResetSeconds) << line;
    EXPECT_EQ(options.skipTitle, c.skipTitle) << line;
    EXPECT_EQ(options.scale, c.scale) << line;
  }
}

struct Bad {
  std::vector<std::string> words;
  std::string error;
};

TEST(KioskOptions, Refused) {
  const Bad cases[] = {
      {{"--idle-reset"}, "--idle-reset needs a value"},
      {{"--scale", "crisp"}, "--scale takes sharp, smooth or pixel, not 'crisp'"},
      {{"--scale", "Sharp"}, "--scale takes sharp, smooth or pixel, not 'Sharp'"},
      {{"--scale"}, "--scale needs a value"},
      {{"--idle-reset", "-1"}, "--idle-reset takes whole seconds from 0 to 86400, not '-1'"},
      {{"--idle-reset", "2s"}, "--idle-reset takes whole seconds from 0 to 86400, not '2s'"},
      {{"--idle-reset", "86401"}, "--idle-reset takes whole seconds from 0 to 86400, not '86401'"},
      {{"--idle-reset="}, "--idle-reset takes whole seconds from 0 to 86400, not ''"},
      {{"--fullscreen"}, "unknown option '--fullscreen'"},
      {{"-h"}, "unknown option '-h'"},
      {{"show"}, "unexpected argument 'show'"},
      {{"--help", "show"}, "unexpected argument 'show'"},
      {{"--skip-title=yes"}, "--skip-title takes no value"},
      {{"--help=all"}, "--help takes no value"},
      {{"--compositor="}, "--compositor needs a program"},
      {{"--compositor", "  "}, "--compositor needs a program"},
      {{"--compositor"}, "--compositor needs a value"}};
  for (const Bad& c : cases) {
    const Options options = Parse(c.words);
    EXPECT_EQ(options.action, Options::kError) << ::testing::PrintToString(c.words);
    EXPECT_EQ(options.error, c.error);
  }
}

// The kiosk started inside the compositor plays as the options given to the one outside.
TEST(KioskOptions, TheKioskInsideACompositorIsGivenTheShowsOptions) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> inside;
  } cases[] = {
      {{"--compositor", "cage", "--idle-reset", "120", "--skip-title"},
       {"--idle-reset", "120", "--skip-title", "--scale", "sharp"}},
      {{"--scale=pixel", "--compositor=/usr/bin/cage"}, {"--scale", "pixel"}},
      {{"--compositor", "cage", "--idle-reset", "0", "--scale", "smooth"}, {"--scale", "smooth"}},
  };
  for (const auto& c : cases) {
    const Options options = Parse(c.words);
    ASSERT_EQ(options.action, Options::kRun) << options.error;
    EXPECT_FALSE(options.compositor.empty()) << ::testing::PrintToString(c.words);
    EXPECT_EQ(ShowArguments(options), c.inside) << ::testing::PrintToString(c.words);
  }
}

TEST(KioskOptions, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (const char* option : {"--idle-reset SECONDS", "--skip-title", "--scale MODE",
                             "--compositor PROGRAM", "--help", "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace dovra::kiosk
