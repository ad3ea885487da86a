#pragma once
// State the system shares with its sound handles. Handles hold it weakly, so a
// handle kept past the system's lifetime never touches a closed mixer.
namespace audio {

struct MixerLink {
  double globalVolume = 1;
  bool muted = false;
};

// Mixer channel volume (0..128) for a gain 0..1.
int mixerLevel(double gain);

}  // namespace audio
