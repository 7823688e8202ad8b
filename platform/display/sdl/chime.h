// The chime that stands for the system beep.
#pragma once

namespace dovra::display::sdl {

// Picks a sound driver. Sound is a nicety: without one the show runs on and beeps are silent.
void StartChime();
// Plays the chime without blocking the caller.
void PlayChime();
// Stops the sound and its thread; called before SDL is shut down.
void StopChime();

}  // namespace dovra::display::sdl
