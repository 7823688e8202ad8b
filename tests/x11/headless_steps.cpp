// Runs a Win16 program on the memory display, driven by the steps file that
// run_in_xvfb.sh plays on a real X server, and writes the screens that the real run must
// show: each `expect-screen FILE` step saves the headless screen as FILE.
//
//   PROGRAM STEPS_FILE      (files are written relative to the current directory)
//
// Linked with a program's WinMain and the memory display. Steps that only make sense on
// a real server (wait-window, sleep, shot) are skipped; steps it cannot replay are errors.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/memory/memory.h"
#include "engine/font.h"
#include "png/png_file.h"
#include "user/screen.h"
#include "win16.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

namespace {

struct Line {
  int number = 0;
  std::vector<std::string> words;
};

struct Outcome {
  bool failed = false;
  bool expectExit = false;
  int exitCode = 0;
};

Outcome g_outcome;
int g_stepsQueued = 0;
int g_stepsRun = 0;

// Counts the steps that ran: a program that ends early leaves references unwritten.
void Queue(std::function<void()> step) {
  ++g_stepsQueued;
  dovra::memory::AddStep([step = std::move(step)] {
    ++g_stepsRun;
    step();
  });
}

bool ReadSteps(const char* path, std::vector<Line>* lines) {
  std::ifstream in(path);
  if (!in) return false;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::istringstream words(text);
    Line line{number, {}};
    for (std::string word; words >> word;) line.words.push_back(word);
    if (!line.words.empty() && line.words[0][0] != '#') lines->push_back(line);
  }
  return true;
}

bool ToInt(const std::string& text, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value < -100000 || value > 100000) return false;
  *out = int(value);
  return true;
}

// xdotool's key names, for the keys that steps files use.
unsigned VirtualKeyNamed(const std::string& name) {
  static const std::map<std::string, unsigned> kNamed = {{"Return", VK_RETURN},
                                                         {"Escape", VK_ESCAPE},
                                                         {"space", VK_SPACE},
                                                         {"Tab", VK_TAB},
                                                         {"BackSpace", VK_BACK},
                                                         {"Left", VK_LEFT},
                                                         {"Right", VK_RIGHT},
                                                         {"Up", VK_UP},
                                                         {"Down", VK_DOWN},
                                                         {"Home", VK_HOME},
                                                         {"End", VK_END},
                                                         {"Prior", VK_PRIOR},
                                                         {"Page_Up", VK_PRIOR},
                                                         {"Next", VK_NEXT},
                                                         {"Page_Down", VK_NEXT},
                                                         {"Insert", VK_INSERT},
                                                         {"Delete", VK_DELETE},
                                                         // The US layout's punctuation keys.
                                                         {"semicolon", 0xBA},
                                                         {"equal", 0xBB},
                                                         {"comma", 0xBC},
                                                         {"minus", 0xBD},
                                                         {"period", 0xBE},
                                                         {"slash", 0xBF},
                                                         {"grave", 0xC0},
                                                         {"bracketleft", 0xDB},
                                                         {"backslash", 0xDC},
                                                         {"bracketright", 0xDD},
                                                         {"apostrophe", 0xDE}};
  if (auto it = kNamed.find(name); it != kNamed.end()) return it->second;
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return unsigned(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return unsigned(c);
  }
  int f = 0;
  if (name.size() > 1 && name[0] == 'F' && ToInt(name.substr(1), &f) && f >= 1 && f <= 12) {
    return VK_F1 + unsigned(f - 1);
  }
  return 0;
}

dovra::engine::Surface Crop(const dovra::engine::Surface& screen, int x, int y, int w, int h) {
  dovra::engine::Surface out(w, h);
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) out.row(row)[col] = screen.at(x + col, y + row);
  }
  return out;
}

void SaveScreen(const std::string& path, int x, int y, int w, int h) {
  const dovra::engine::Surface screen = dovra::user::ComposeScreen();
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > screen.width || y + h > screen.height) {
    std::fprintf(stderr, "headless_steps: %s: the area is not on the screen\n", path.c_str());
    g_outcome.failed = true;
  } else if (!dovra::WritePng(Crop(screen, x, y, w, h), path)) {
    std::fprintf(stderr, "headless_steps: cannot write %s\n", path.c_str());
    g_outcome.failed = true;
  }
}

bool AddScreenStep(const std::vector<std::string>& w) {
  int area[4] = {0, 0, dovra::display::kScreenWidth, dovra::display::kScreenHeight};
  if (w.size() != 2 && w.size() != 6) return false;
  for (std::size_t i = 2; i < w.size(); ++i) {
    if (!ToInt(w[i], &area[i - 2])) return false;
  }
  const std::string path = w[1];
  Queue([=] { SaveScreen(path, area[0], area[1], area[2], area[3]); });
  return true;
}

// Queues one step for the memory display; false when the line cannot be replayed.
bool AddStep(const Line& line) {
  const std::vector<std::string>& w = line.words;
  const std::string& verb = w[0];
  int x = 0, y = 0;
  if (verb == "wait-window" || verb == "sleep" || verb == "shot") return true;
  const bool shift = verb == "shift-click";
  if ((verb == "click" || shift) && w.size() == 3 && ToInt(w[1], &x) && ToInt(w[2], &y)) {
    Queue([=] { dovra::memory::Click(x, y, shift); });
    return true;
  }
  if (verb == "key" && w.size() >= 2) {
    std::vector<unsigned> keys;
    for (std::size_t i = 1; i < w.size(); ++i) {
      const unsigned vk = VirtualKeyNamed(w[i]);
      if (vk == 0) return false;
      keys.push_back(vk);
    }
    Queue([=] {
      for (unsigned vk : keys) dovra::memory::Key(vk);
    });
    return true;
  }
  if (verb == "expect-screen") return AddScreenStep(w);
  if (verb == "expect-exit" && w.size() >= 2 && ToInt(w[1], &g_outcome.exitCode)) {
    g_outcome.expectExit = true;
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s STEPS_FILE\n", argv[0]);
    return 2;
  }
  std::vector<Line> lines;
  if (!ReadSteps(argv[1], &lines)) {
    std::fprintf(stderr, "headless_steps: cannot read %s\n", argv[1]);
    return 2;
  }
  dovra::memory::Reset();
  for (const Line& line : lines) {
    if (!AddStep(line)) {
      std::fprintf(stderr, "headless_steps: %s:%d: cannot replay this step\n", argv[1],
                   line.number);
      return 2;
    }
  }
  std::string error;
  if (!dovra::engine::LoadSystemFont(&error) || !dovra::display::Open(&error)) {
    std::fprintf(stderr, "headless_steps: %s\n", error.c_str());
    return 1;
  }
  char commandLine[] = "";
  const int status = WinMain(1, 0, commandLine, SW_SHOWNORMAL);
  dovra::display::Close();
  if (g_outcome.expectExit && status != g_outcome.exitCode) {
    std::fprintf(stderr, "headless_steps: the program exited with %d, expected %d\n", status,
                 g_outcome.exitCode);
    return 1;
  }
  if (g_stepsRun != g_stepsQueued) {
    std::fprintf(stderr, "headless_steps: the program ended with %d of %d steps not run\n",
                 g_stepsQueued - g_stepsRun, g_stepsQueued);
    return 1;
  }
  return g_outcome.failed ? 1 : 0;
}
