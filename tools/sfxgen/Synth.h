#pragma once
// A tiny additive synthesiser for the game's clips: voices are summed into a mono float buffer,
// which can be treated as a loop (notes and echoes that run past the end wrap to the start, so
// the loop point has no seam), normalised to a peak level and written as 16-bit PCM WAV.
#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

// Harmonic recipe of a voice: relative amplitudes of partials 1, 2, 3, ...
using Partials = std::vector<float>;

struct Envelope {
    float attack = 0.01f;   // seconds to full level
    float decay = 0.3f;     // seconds for the level to fall by e (exponential), 0: sustained
    float release = 0.05f;  // seconds of fade at the note's end
};

class Buffer {
  public:
    Buffer(int sampleRate, float seconds, bool loop);

    int sampleRate() const { return _rate; }
    const std::vector<float>& samples() const { return _samples; }

    // Adds a note at `start` seconds lasting `length` seconds (plus its release).
    // `detune` spreads two copies by that many cents for a soft chorus; `vibrato` in cents.
    void AddNote(float start, float length, float freq, float gain, const Partials& partials,
                 const Envelope& env, float detune = 0.0f, float vibrato = 0.0f);
    // Adds a burst of low-passed noise (clicks, sparkles).
    void AddNoise(float start, float length, float gain, float smoothing, std::uint32_t seed);
    // Feedback echo; on a loop the echoes of the end fall onto the start.
    void Echo(float delaySeconds, float feedback, float mix);
    // One-pole low-pass over the whole buffer (cutoff in Hz), seamless on a loop.
    void LowPass(float cutoff);
    // Scales to the given peak (dBFS); silent buffers stay silent.
    void Normalise(float peakDb);
    // Short fades at both ends (one-shot clips only).
    void FadeEdges(float seconds);
    bool WriteWav(const std::string& path) const;

  private:
    void Add(long index, float value);
    int _rate;
    bool _loop;
    std::vector<float> _samples;
};

float NoteFreq(int midi);

}  // namespace sfxgen
