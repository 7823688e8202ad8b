// The key map. Keys that type characters follow the keyboard layout, as virtual keys do;
// the rest are the same key whatever the layout.
#include "display/sdl/keys.h"

#include <cstddef>

#include "win16.h"

namespace dovra::display::sdl {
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

}  // namespace

unsigned VirtualKey(const SDL_Keysym& key) {
  if (unsigned vk = VkFromFixedKey(key.scancode)) return vk;
  if (unsigned vk = VkFromKeypad(key.scancode, (key.mod & KMOD_NUM) != 0)) return vk;
  if (unsigned vk = VkFromCharacter(key.sym)) return vk;
  return VkFromUsPosition(key.scancode);
}

}  // namespace dovra::display::sdl
