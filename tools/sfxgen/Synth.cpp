/*
 * Builds a sound by summing notes and noise into one mono float buffer, shaping it and writing it
 * as a WAV file. Both generators go through Add, which wraps positions on a loop and drops those
 * outside a one-shot clip. Echo, LowPass, Normalise and FadeEdges rework everything added so far,
 * so they come after the voices. Echo and LowPass change the peak, so Normalise belongs after them
 * and before WriteWav, which clips whatever exceeds full scale.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace sfxgen {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Attack, decay and release are multiplied together, so the release fades from whatever level the
// decay has reached. With attack 0.01 and decay 0.3, the level at t = 0.31 is 1/e, about 0.37.
float EnvelopeAt(const Envelope& env, float t, float length) {
    float level = env.attack > 0 ? std::min(1.0f, t / env.attack) : 1.0f;
    if (env.decay > 0 && t > env.attack)
        level *= std::exp(-(t - env.attack) / env.decay);
    if (t > length)
        level *= std::max(0.0f, 1.0f - (t - length) / env.release);
    return level;
}

// Writes the low byte first whatever the machine's byte order: 0x1234 in two bytes becomes 34 12.
void PutLE(std::FILE* f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so note 81 gives 880 Hz.
float NoteFreq(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

Buffer::Buffer(int sampleRate, float seconds, bool loop)
    : _rate(sampleRate), _loop(loop), _samples(static_cast<size_t>(seconds * sampleRate), 0.0f) {}

void Buffer::Add(long index, float value) {
    const long n = static_cast<long>(_samples.size());
    // The remainder of a negative number is negative in C++, hence the second step: with n = 100,
    // index -1 becomes 99.
    if (_loop)
        index = ((index % n) + n) % n;
    if (index >= 0 && index < n)
        _samples[static_cast<size_t>(index)] += value;
}

void Buffer::AddNote(float start, float length, float freq, float gain, const Partials& partials,
                     const Envelope& env, float detune, float vibrato) {
    const long first = std::lround(start * _rate);
    const long count = std::lround((length + env.release) * _rate);
    // An octave has 1200 cents. One copy goes up and the other down by the full detune, so 12
    // cents turn 440 Hz into about 443.1 and 436.9.
    const float spread = std::pow(2.0f, detune / 1200.0f);
    const float freqs[2] = {freq * spread, freq / spread};
    const int copies = detune > 0 ? 2 : 1;
    // Phases are accumulated because vibrato changes the frequency at every sample, and computing
    // them from t alone would make the wave jump. The array size is why partials beyond the 16th
    // are ignored.
    double phase[2][16] = {};
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / _rate;
        const float vib = std::pow(2.0f, vibrato * std::sin(kTwoPi * 5.0f * t) / 1200.0f);
        float v = 0.0f;
        for (int c = 0; c < copies; ++c) {
            for (size_t p = 0; p < partials.size() && p < 16; ++p) {
                const float f = freqs[c] * static_cast<float>(p + 1) * vib;
                // Partials near half the sample rate would alias, so they are left out: at 44100
                // Hz the limit is 19845 Hz. Higher ones lie above it too, so the loop can stop.
                if (f > _rate * 0.45f)
                    break;
                phase[c][p] += f / _rate;
                // Upper partials fade faster, like a struck string or bell.
                const float fade = std::exp(-t * static_cast<float>(p) * 1.5f);
                v += partials[p] * fade * static_cast<float>(std::sin(kTwoPi * phase[c][p]));
            }
        }
        Add(first + i, gain * EnvelopeAt(env, t, length) * v / static_cast<float>(copies));
    }
}

void Buffer::AddNoise(float start, float length, float gain, float smoothing, std::uint32_t seed) {
    const long first = std::lround(start * _rate);
    const long count = std::lround(length * _rate);
    float low = 0.0f;
    for (long i = 0; i < count; ++i) {
        // Unsigned overflow wraps, so a given seed yields the same noise each time.
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are mapped to the range from -1 up to, but not
        // including, 1.
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        low += (white - low) * smoothing;
        const float t = static_cast<float>(i) / count;
        Add(first + i, gain * low * (1.0f - t) * (1.0f - t));
    }
}

void Buffer::Echo(float delaySeconds, float feedback, float mix) {
    const size_t n = _samples.size();
    const size_t d = static_cast<size_t>(delaySeconds * _rate);
    if (d == 0 || d >= n)
        return;
    std::vector<float> wet(n, 0.0f);
    // On a loop, two passes let the echo of the end settle onto the start.
    const int passes = _loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const bool wraps = i < d;
            if (wraps && !_loop)
                continue;
            // With n = 100 and d = 30, sample 10 of a loop takes its echo from sample 80. In the
            // first pass wet[80] is still zero; the second pass finds it filled.
            const size_t j = wraps ? i + n - d : i - d;
            wet[i] = feedback * (wet[j] + _samples[j]);
        }
    }
    for (size_t i = 0; i < n; ++i) _samples[i] += mix * wet[i];
}

void Buffer::LowPass(float cutoff) {
    const float k = 1.0f - std::exp(-kTwoPi * cutoff / _rate);
    float state = 0.0f;
    // On a loop the second pass starts with the filter state from the end of the buffer and
    // overwrites the first result, so the start follows on from the end.
    const int passes = _loop ? 2 : 1;
    std::vector<float> out(_samples.size());
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < _samples.size(); ++i) {
            state += (_samples[i] - state) * k;
            out[i] = state;
        }
    }
    _samples = std::move(out);
}

void Buffer::Normalise(float peakDb) {
    float peak = 0.0f;
    for (float s : _samples) peak = std::max(peak, std::abs(s));
    // Silence has no peak to divide by.
    if (peak <= 0.0f)
        return;
    const float scale = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& s : _samples) s *= scale;
}

void Buffer::FadeEdges(float seconds) {
    // Capped at half the buffer so that the two fades never overlap in a short clip.
    const size_t n = std::min(_samples.size() / 2, static_cast<size_t>(seconds * _rate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        _samples[i] *= g;
        _samples[_samples.size() - 1 - i] *= g;
    }
}

bool Buffer::WriteWav(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(_samples.size() * 2);
    std::fputs("RIFF", f);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    PutLE(f, 36 + bytes, 4);
    std::fputs("WAVEfmt ", f);
    PutLE(f, 16, 4);
    PutLE(f, 1, 2);  // PCM
    PutLE(f, 1, 2);  // mono
    PutLE(f, static_cast<std::uint32_t>(_rate), 4);
    PutLE(f, static_cast<std::uint32_t>(_rate * 2), 4);
    PutLE(f, 2, 2);
    PutLE(f, 16, 2);
    std::fputs("data", f);
    PutLE(f, bytes, 4);
    for (float s : _samples) {
        // Clamping first keeps the value within 16 bits; -1.0 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutLE(f, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xffff, 2);
    }
    // Closing flushes buffered data, so a failure at that point is reported as false.
    return std::fclose(f) == 0;
}

}  // namespace sfxgen
