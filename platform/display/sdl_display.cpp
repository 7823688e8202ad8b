// The real display: one borderless 640 x 480 SDL2 window at the desktop's top-left corner,
// the mouse and keyboard as virtual-key input, and a chime for beeps.
//
// This is the only file that talks to SDL's video, input and audio, so the rest of the
// platform stays the same whether it draws into this window or into the headless screen.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "display/display.h"
#include "win16.h"

namespace dovra::display {
namespace {

struct PendingIcon {
  bool set = false;
  engine::Surface image;
  std::vector<bool> opaque;
};

struct State {
  bool open = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_AudioDeviceID audio = 0;  // 0 when there is no sound: beeps are then silent
  std::vector<std::int16_t> chime;
  PendingIcon icon;  // kept until the window exists, and for a window made again
};

State g_state;

// ---- Opening -------------------------------------------------------------------------------

std::string EnvOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// The drivers that show a window someone can see. Left to itself SDL would fall back to an
// invisible offscreen window when there is no display; SDL_VIDEODRIVER still picks any.
struct Driver {
  const char* name;
  const char* where;    // the variable that names its display
  bool needs_variable;  // tried only when that variable is set
};
// Wayland would otherwise go looking for a default socket and complain on stderr.
constexpr Driver kDrivers[] = {{"x11", "DISPLAY", false}, {"wayland", "WAYLAND_DISPLAY", true}};

// Starts SDL's video on the first driver that finds a display; on failure, says what was
// looked for and why it was not found.
bool InitVideo(std::string* tried, std::string* why) {
  if (std::getenv("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    *tried = "SDL_VIDEODRIVER=" + EnvOr("SDL_VIDEODRIVER", "");
    *why = SDL_GetError();
    return false;
  }
  for (const Driver& driver : kDrivers) {
    if (driver.needs_variable && !std::getenv(driver.where)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    *tried += std::string(tried->empty() ? "" : ", ") + driver.name + " at " + driver.where + "=" +
              EnvOr(driver.where, "(unset)");
    *why += std::string(why->empty() ? "" : "; ") + SDL_GetError();
  }
  return false;
}

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
  Close();
  return false;
}

bool CreateWindowAndRenderer(std::string* error) {
  g_state.window = SDL_CreateWindow("Dovra", 0, 0, kScreenWidth, kScreenHeight,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
  if (!g_state.window) return Fail(error, "cannot create the window");
  // The software renderer gives the same pixels everywhere, and a 640 x 480 copy is cheap.
  // SDL_RENDER_DRIVER still picks another one when set. Its window surface goes straight to
  // the X server: by default SDL would put an OpenGL texture behind it, which on a machine
  // without a graphics card costs half a second at start-up for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  g_state.renderer = SDL_CreateRenderer(g_state.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g_state.renderer) return Fail(error, "cannot create a renderer");
  // Should a window manager resize the window anyway, the picture is scaled and the mouse
  // still reports screen pixels.
  SDL_RenderSetLogicalSize(g_state.renderer, kScreenWidth, kScreenHeight);
  // XRGB8888 is both our pixels' layout and the X server's, so each frame is copied to the
  // window rather than converted pixel by pixel: a third less time for a frame.
  g_state.texture = SDL_CreateTexture(g_state.renderer, SDL_PIXELFORMAT_XRGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!g_state.texture) return Fail(error, "cannot create the screen texture");
  return true;
}

void ClearToBlack() {
  SDL_SetRenderDrawColor(g_state.renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_state.renderer);
  SDL_RenderPresent(g_state.renderer);
}

void ApplyIcon();
void OpenAudio();

}  // namespace

bool Open(std::string* error) {
  if (g_state.open) return true;
  SDL_SetMainReady();
  std::string tried, why;
  if (!InitVideo(&tried, &why)) {
    if (error) *error = "cannot open a display (tried " + tried + "): " + why;
    SDL_Quit();
    return false;
  }
  g_state.open = true;
  // A window manager's close button then sends one close, not a window close and a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (!CreateWindowAndRenderer(error)) return false;
  SDL_RaiseWindow(g_state.window);  // take the keyboard: nobody else uses a kiosk's screen
  ClearToBlack();
  ApplyIcon();
  OpenAudio();
  return true;
}

void Close() {
  if (g_state.audio) SDL_CloseAudioDevice(g_state.audio);
  if (g_state.texture) SDL_DestroyTexture(g_state.texture);
  if (g_state.renderer) SDL_DestroyRenderer(g_state.renderer);
  if (g_state.window) SDL_DestroyWindow(g_state.window);
  if (g_state.open) SDL_Quit();
  PendingIcon icon = std::move(g_state.icon);
  g_state = State{};
  g_state.icon = std::move(icon);
}

// ---- Showing the screen --------------------------------------------------------------------

void Present(const engine::Surface& screen) {
  if (!g_state.texture) return;
  SDL_Rect area{0, 0, std::min(screen.width, kScreenWidth), std::min(screen.height, kScreenHeight)};
  if (area.w <= 0 || area.h <= 0) return;
  const int pitch = screen.width * int(sizeof(std::uint32_t));
  // Our pixels are 0x00RRGGBB: XRGB8888, the texture's format.
  if (SDL_UpdateTexture(g_state.texture, &area, screen.pixels.data(), pitch) != 0) return;
  SDL_RenderClear(g_state.renderer);
  SDL_RenderCopy(g_state.renderer, g_state.texture, nullptr, nullptr);
  SDL_RenderPresent(g_state.renderer);
}

namespace {

void ApplyIcon() {
  const PendingIcon& icon = g_state.icon;
  if (!g_state.window || !icon.set) return;
  const int w = icon.image.width, h = icon.image.height;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;  // the window keeps its default icon
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 std::size_t(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      const bool opaque = icon.opaque[std::size_t(y) * w + x];
      row[x] = (opaque ? 0xFF000000u : 0u) | (icon.image.at(x, y) & 0x00FFFFFFu);
    }
  }
  SDL_SetWindowIcon(g_state.window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

void SetIcon(const engine::Surface& image, const std::vector<bool>& opaque) {
  const std::size_t count = std::size_t(std::max(image.width, 0)) * std::max(image.height, 0);
  if (count == 0 || image.pixels.size() != count || opaque.size() != count) return;
  g_state.icon = {true, image, opaque};
  ApplyIcon();
}

// ---- The chime -----------------------------------------------------------------------------

namespace {

constexpr int kChimeRate = 48000;

// One bell-like note: a sine with a little octave for brightness, a 4 ms attack and an
// exponential decay that is brought to exactly zero at the end, so nothing clicks.
void AddNote(std::vector<float>& out, int rate, double start_s, double length_s, double hz) {
  const std::size_t first = std::size_t(start_s * rate);
  const std::size_t count = std::size_t(length_s * rate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  const double two_pi = 2.0 * std::numbers::pi;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (length_s - t) / 0.010);
    const double envelope = attack * std::exp(-t / 0.045) * release;
    const double tone = std::sin(two_pi * hz * t) + 0.25 * std::sin(two_pi * 2 * hz * t);
    out[first + i] += float(envelope * tone);
  }
}

// E6 then A6, overlapping a little: about 150 ms in all.
std::vector<std::int16_t> MakeChime(int rate) {
  std::vector<float> mix;
  AddNote(mix, rate, 0.000, 0.090, 1318.51);
  AddNote(mix, rate, 0.060, 0.090, 1760.00);
  std::vector<std::int16_t> samples(mix.size());
  constexpr float kVolume = 0.22f * 32767.0f;
  for (std::size_t i = 0; i < mix.size(); ++i) {
    samples[i] = std::int16_t(std::clamp(mix[i] * kVolume, -32767.0f, 32767.0f));
  }
  return samples;
}

bool HasSoundCard() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ignored)) {
    if (entry.path().filename().string().rfind("pcmC", 0) == 0) return true;
  }
  return false;
}

// SDL's ALSA driver fills standard error with the sound library's complaints when the
// machine has no sound card at all, so ALSA is only tried where a card exists; the sound
// servers are tried first. A driver named in SDL_AUDIODRIVER is used as it is.
bool InitAudioDriver() {
  if (SDL_getenv("SDL_AUDIODRIVER")) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  std::vector<const char*> drivers = {"pipewire", "pulseaudio"};
  if (HasSoundCard()) drivers.push_back("alsa");
  for (const char* driver : drivers) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
  }
  return false;
}

// Sound is a nicety: with no audio device the show runs on and its beeps are silent.
void OpenAudio() {
  if (!InitAudioDriver()) return;
  SDL_AudioSpec want{};
  want.freq = kChimeRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  g_state.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!g_state.audio) return;
  g_state.chime = MakeChime(have.freq);
  SDL_PauseAudioDevice(g_state.audio, 0);
}

}  // namespace

void Beep() {
  if (!g_state.audio || g_state.chime.empty()) return;
  const Uint32 bytes = Uint32(g_state.chime.size() * sizeof(std::int16_t));
  // A burst of beeps should not pile up into seconds of sound.
  if (SDL_GetQueuedAudioSize(g_state.audio) > bytes) return;
  SDL_QueueAudio(g_state.audio, g_state.chime.data(), bytes);
}

// ---- Input ---------------------------------------------------------------------------------

namespace {

// Virtual-key codes of the US layout's punctuation keys.
constexpr unsigned kVkOem1 = 0xBA;       // ;
constexpr unsigned kVkOemPlus = 0xBB;    // =
constexpr unsigned kVkOemComma = 0xBC;   // ,
constexpr unsigned kVkOemMinus = 0xBD;   // -
constexpr unsigned kVkOemPeriod = 0xBE;  // .
constexpr unsigned kVkOem2 = 0xBF;       // /
constexpr unsigned kVkOem3 = 0xC0;       // `
constexpr unsigned kVkOem4 = 0xDB;       // [
constexpr unsigned kVkOem5 = 0xDC;       // backslash
constexpr unsigned kVkOem6 = 0xDD;       // ]
constexpr unsigned kVkOem7 = 0xDE;       // '
constexpr unsigned kVkClear = 0x0C;      // keypad 5 without Num Lock
constexpr unsigned kVkSeparator = 0x6C;

template <typename Key>
struct KeyCode {
  Key key;
  unsigned vk;
};

template <typename Key, std::size_t N>
unsigned Find(const KeyCode<Key> (&table)[N], Key key) {
  for (const KeyCode<Key>& entry : table) {
    if (entry.key == key) return entry.vk;
  }
  return 0;
}

// Keys that are the same key whatever the layout.
constexpr KeyCode<SDL_Scancode> kFixedKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},   {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},      {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},      {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_DOWN, VK_DOWN},        {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_END, VK_END},          {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_DELETE, VK_DELETE},    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},     {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},        {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL}, {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL}};

// The keypad's keys other than its digits and its point.
constexpr KeyCode<SDL_Scancode> kKeypadOperators[] = {
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},   {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},  {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_COMMA, kVkSeparator}, {SDL_SCANCODE_KP_ENTER, VK_RETURN}};

// Punctuation by the character it types, and by its place on a US keyboard.
constexpr KeyCode<SDL_Keycode> kPunctuation[] = {
    {SDLK_SEMICOLON, kVkOem1},    {SDLK_EQUALS, kVkOemPlus},   {SDLK_COMMA, kVkOemComma},
    {SDLK_MINUS, kVkOemMinus},    {SDLK_PERIOD, kVkOemPeriod}, {SDLK_SLASH, kVkOem2},
    {SDLK_BACKQUOTE, kVkOem3},    {SDLK_LEFTBRACKET, kVkOem4}, {SDLK_BACKSLASH, kVkOem5},
    {SDLK_RIGHTBRACKET, kVkOem6}, {SDLK_QUOTE, kVkOem7}};
constexpr KeyCode<SDL_Scancode> kUsPunctuation[] = {
    {SDL_SCANCODE_SEMICOLON, kVkOem1},   {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_COMMA, kVkOemComma},   {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod}, {SDL_SCANCODE_SLASH, kVkOem2},
    {SDL_SCANCODE_GRAVE, kVkOem3},       {SDL_SCANCODE_LEFTBRACKET, kVkOem4},
    {SDL_SCANCODE_BACKSLASH, kVkOem5},   {SDL_SCANCODE_RIGHTBRACKET, kVkOem6},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7}};

unsigned VkFromFixedKey(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return VK_F1 + unsigned(code - SDL_SCANCODE_F1);
  }
  if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24) {
    return VK_F12 + 1 + unsigned(code - SDL_SCANCODE_F13);
  }
  return Find(kFixedKeys, code);
}

// The keypad's digits and point are navigation keys while Num Lock is off.
unsigned VkFromKeypad(SDL_Scancode code, bool num_lock) {
  static constexpr unsigned kWithoutNumLock[] = {VK_END,   VK_DOWN, VK_NEXT, VK_LEFT, kVkClear,
                                                 VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    const unsigned digit = 1 + unsigned(code - SDL_SCANCODE_KP_1);
    return num_lock ? VK_NUMPAD0 + digit : kWithoutNumLock[digit - 1];
  }
  if (code == SDL_SCANCODE_KP_0) return num_lock ? VK_NUMPAD0 : VK_INSERT;
  if (code == SDL_SCANCODE_KP_PERIOD) return num_lock ? VK_DECIMAL : VK_DELETE;
  return Find(kKeypadOperators, code);
}

// Keys that type characters follow the keyboard layout, as their virtual keys do: the key
// that types 'Z' is 'Z' on a German keyboard too.
unsigned VkFromCharacter(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + unsigned(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + unsigned(key - SDLK_0);
  return Find(kPunctuation, key);
}

// Character keys by their place on a US keyboard, for layouts whose characters have no
// virtual key of their own (Cyrillic, Greek, ...).
unsigned VkFromUsPosition(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return 'A' + unsigned(code - SDL_SCANCODE_A);
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return '1' + unsigned(code - SDL_SCANCODE_1);
  }
  if (code == SDL_SCANCODE_0) return '0';
  return Find(kUsPunctuation, code);
}

unsigned VirtualKey(const SDL_Keysym& key) {
  if (unsigned vk = VkFromFixedKey(key.scancode)) return vk;
  if (unsigned vk = VkFromKeypad(key.scancode, (key.mod & KMOD_NUM) != 0)) return vk;
  if (unsigned vk = VkFromCharacter(key.sym)) return vk;
  return VkFromUsPosition(key.scancode);
}

InputEvent Mouse(InputEvent::Kind kind, int x, int y) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  const SDL_Keymod mod = SDL_GetModState();
  event.shift = (mod & KMOD_SHIFT) != 0;
  event.alt = (mod & KMOD_ALT) != 0;
  return event;
}

InputEvent Key(const SDL_KeyboardEvent& key) {
  InputEvent event;
  event.vk = VirtualKey(key.keysym);
  if (event.vk == 0) return event;  // a key Windows has no code for
  event.kind = key.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp;
  event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
  event.alt = (key.keysym.mod & KMOD_ALT) != 0;
  event.repeat = key.repeat != 0;
  return event;
}

InputEvent::Kind WindowChange(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return InputEvent::kClose;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return InputEvent::kExpose;
    default:
      return InputEvent::kNone;
  }
}

// What an SDL event means to the program; kNone for events it has no use for.
InputEvent Translate(const SDL_Event& sdl) {
  InputEvent event;
  switch (sdl.type) {
    case SDL_QUIT:  // Ctrl+C or SIGTERM: ask the program to close, as its window would
      event.kind = InputEvent::kClose;
      break;
    case SDL_WINDOWEVENT:
      event.kind = WindowChange(sdl.window);
      break;
    // The renderer lost its pictures: the screen must be shown again.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      event.kind = InputEvent::kExpose;
      break;
    case SDL_MOUSEMOTION:
      return Mouse(InputEvent::kMouseMove, sdl.motion.x, sdl.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive here too, as the left button: a kiosk's touch screen just works.
      if (sdl.button.button != SDL_BUTTON_LEFT) break;
      return Mouse(sdl.type == SDL_MOUSEBUTTONDOWN ? InputEvent::kMouseDown : InputEvent::kMouseUp,
                   sdl.button.x, sdl.button.y);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Key(sdl.key);
    default:
      break;
  }
  return event;
}

InputEvent CloseEvent() {
  InputEvent event;
  event.kind = InputEvent::kClose;
  return event;
}

}  // namespace

InputEvent WaitEvent() {
  if (!g_state.open) return CloseEvent();
  for (;;) {
    SDL_Event sdl;
    if (!SDL_WaitEvent(&sdl)) {
      // Only a broken event queue gets here; there is no more input to wait for.
      std::fprintf(stderr, "dovra: lost the display's input: %s\n", SDL_GetError());
      return CloseEvent();
    }
    InputEvent event = Translate(sdl);
    if (event.kind != InputEvent::kNone) return event;
  }
}

bool PollEvent(InputEvent* event) {
  if (!g_state.open) return false;
  SDL_Event sdl;
  while (SDL_PollEvent(&sdl)) {
    InputEvent translated = Translate(sdl);
    if (translated.kind == InputEvent::kNone) continue;
    *event = translated;
    return true;
  }
  return false;
}

}  // namespace dovra::display
