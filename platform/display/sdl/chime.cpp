// The chime. An open audio device keeps SDL's audio thread waking some fifty times a second
// even when it plays silence, so the device is opened for a chime and closed again a moment
// after the last one: a station showing a page sleeps. Opening a device can take tens of
// milliseconds, so a thread of our own does it and a click is never kept waiting for sound.
#include "display/sdl/chime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

namespace dovra::display::sdl {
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

// A burst of taps reuses the open device; it is closed once this long has passed since the
// last chime, well after the chime itself (150 ms) has played.
constexpr auto kLinger = std::chrono::milliseconds(1000);

struct Device {
  SDL_AudioDeviceID id = 0;
  std::vector<std::int16_t> samples;
};

struct Chime {
  bool driver = false;  // a sound driver was found
  std::mutex mutex;
  std::condition_variable wake;
  std::thread worker;
  bool stop = false;
  bool asked = false;  // a chime is wanted
  Device device;       // the worker's own
};

// Never destroyed: a program can leave through exit() while the thread runs (Xlib exits so
// when the X server goes away), and destroying a running thread would abort it instead.
Chime& C() {
  static Chime* chime = new Chime;
  return *chime;
}

bool OpenDevice(Device* device) {
  SDL_AudioSpec want{};
  want.freq = kChimeRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device->id) return false;
  device->samples = MakeChime(have.freq);
  return true;
}

void CloseDevice(Device* device) {
  if (device->id) SDL_CloseAudioDevice(device->id);
  device->id = 0;
}

void Play(Device* device) {
  if (!device->id && !OpenDevice(device)) return;
  const Uint32 bytes = Uint32(device->samples.size() * sizeof(std::int16_t));
  // A burst of beeps should not pile up into seconds of sound.
  if (SDL_GetQueuedAudioSize(device->id) > bytes) return;
  SDL_QueueAudio(device->id, device->samples.data(), bytes);
  SDL_PauseAudioDevice(device->id, 0);
}

// Sleeps until a chime is asked for, plays it and any that follow within kLinger, then
// closes the device and sleeps again.
void Work() {
  Chime& c = C();
  Device& device = c.device;
  auto wanted = [&c] { return c.stop || c.asked; };
  std::unique_lock lock(c.mutex);
  while (!c.stop) {
    c.wake.wait(lock, wanted);
    while (c.asked && !c.stop) {
      c.asked = false;
      lock.unlock();
      Play(&device);
      lock.lock();
      c.wake.wait_for(lock, kLinger, wanted);
    }
    lock.unlock();
    CloseDevice(&device);
    lock.lock();
  }
}

}  // namespace

void StartChime() {
  Chime& c = C();
  if (c.driver) return;
  c.driver = InitAudioDriver();
  if (!c.driver) return;
  c.stop = false;
  c.worker = std::thread(Work);
}

void PlayChime() {
  Chime& c = C();
  if (!c.driver) return;
  {
    std::lock_guard lock(c.mutex);
    c.asked = true;
  }
  c.wake.notify_one();
}

void StopChime() {
  Chime& c = C();
  if (!c.driver) return;
  {
    std::lock_guard lock(c.mutex);
    c.stop = true;
  }
  c.wake.notify_one();
  c.worker.join();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  c.driver = false;
  c.asked = false;
}

}  // namespace dovra::display::sdl
