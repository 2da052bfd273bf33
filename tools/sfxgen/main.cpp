// sfxgen OUTDIR: writes bgm_land2.wav, get.wav, end.wav and button_click.wav into OUTDIR.
// Everything is computed from the note lists below, so the clips can be remade exactly.
#include <cstdio>
#include <string>
#include <vector>

#include "Synth.h"

using sfxgen::Buffer;
using sfxgen::Envelope;
using sfxgen::NoteFreq;
using sfxgen::Partials;

namespace {

constexpr int kRate = 32000;
// Seconds per beat. Bar starts and the pad, bass and melody lengths scale with it, but envelope
// times and the arpeggio's 0.45 note length are fixed, so another tempo changes how much the notes
// overlap.
constexpr float kBeat = 1.0f;  // 60 beats per minute: calm
constexpr int kBeatsPerBar = 4;

// The voicing needs at least four notes, because AddArpeggio indexes entries 0 to 3.
struct Chord {
    std::vector<int> voicing;
    int bass;
};

// The bar counts from 0 over the whole sixteen-bar piece, not within one pass of the chords; beat
// is the offset inside that bar and beats the length.
struct MelodyNote {
    int bar;
    float beat;
    int midi;
    float beats;
};

// Eight bars in F major, played twice; the last chord (C sus) leads back into the first.
const std::vector<Chord> kChords = {
    {{53, 57, 60, 64}, 41},  // Fmaj7
    {{52, 55, 57, 60}, 45},  // Am7
    {{50, 53, 57, 60}, 38},  // Dm7
    {{50, 53, 57, 58}, 46},  // Bbmaj7
    {{53, 57, 60, 64}, 41},  // Fmaj7
    {{50, 53, 55, 58}, 43},  // Gm7
    {{50, 53, 57, 58}, 46},  // Bbmaj7
    {{48, 53, 55, 60}, 48},  // Csus4
};

const std::vector<MelodyNote> kMelody = {
    {0, 0, 81, 2},
    {0, 2.5f, 79, 0.5f},
    {0, 3, 77, 1},
    {1, 0, 76, 2},
    {1, 2, 72, 2},
    {2, 0, 74, 1.5f},
    {2, 1.5f, 77, 0.5f},
    {2, 2, 81, 2},
    {3, 0, 79, 3},
    {4, 0, 84, 1},
    {4, 1, 81, 1},
    {4, 2, 77, 2},
    {5, 0, 79, 1.5f},
    {5, 1.5f, 82, 0.5f},
    {5, 2, 81, 2},
    {6, 0, 77, 2},
    {6, 2, 74, 1},
    {6, 3, 77, 1},
    {7, 0, 79, 4},
    // second time round: the first two bars rest, then a variation
    {10, 0, 81, 1},
    {10, 1, 84, 1},
    {10, 2, 86, 2},
    {11, 0, 84, 2},
    {11, 2, 81, 1},
    {11, 3, 79, 1},
    {12, 0, 77, 2},
    {12, 2, 81, 2},
    {13, 0, 79, 1},
    {13, 1, 77, 1},
    {13, 2, 74, 2},
    {14, 0, 77, 1.5f},
    {14, 1.5f, 79, 0.5f},
    {14, 2, 81, 2},
    {15, 0, 79, 2},
    {15, 2, 72, 2},
};

const Partials kPad = {1.0f, 0.3f, 0.15f, 0.05f};
const Partials kPluck = {1.0f, 0.5f, 0.25f, 0.12f};
const Partials kBell = {1.0f, 0.0f, 0.4f, 0.0f, 0.2f};
const Partials kBass = {1.0f, 0.25f, 0.05f};
const Partials kSine = {1.0f};

float BarStart(int bar) {
    return static_cast<float>(bar * kBeatsPerBar) * kBeat;
}

void AddPad(Buffer& b, int bar, const Chord& c) {
    const Envelope env{1.2f, 0.0f, 1.5f};
    for (int note : c.voicing)
        b.AddNote(BarStart(bar), kBeatsPerBar * kBeat, NoteFreq(note), 0.11f, kPad, env, 6.0f);
}

void AddBass(Buffer& b, int bar, const Chord& c) {
    const Envelope env{0.04f, 2.5f, 0.4f};
    b.AddNote(BarStart(bar), 1.8f * kBeat, NoteFreq(c.bass), 0.32f, kBass, env);
    b.AddNote(BarStart(bar) + 2 * kBeat, 1.8f * kBeat, NoteFreq(c.bass), 0.24f, kBass, env);
}

// Eight half-beat steps fill a bar, an octave above the pad. For the first chord the pattern gives
// 65, 69, 72, 76, 72, 69, 72, 76.
void AddArpeggio(Buffer& b, int bar, const Chord& c) {
    static const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    const Envelope env{0.004f, 0.45f, 0.1f};
    for (int i = 0; i < 8; ++i) {
        const int note = c.voicing[static_cast<size_t>(pattern[i])] + 12;
        // Even steps fall on a beat and are louder than the ones between.
        const float gain = i % 2 == 0 ? 0.09f : 0.065f;
        b.AddNote(BarStart(bar) + i * 0.5f * kBeat, 0.45f, NoteFreq(note), gain, kPluck, env);
    }
}

// Goes over the whole tune in one call, since each note carries its own bar; calling it once per
// bar would stack copies.
void AddMelody(Buffer& b) {
    const Envelope env{0.01f, 0.9f, 0.3f};
    for (const MelodyNote& n : kMelody)
        b.AddNote(BarStart(n.bar) + n.beat * kBeat, n.beats * kBeat, NoteFreq(n.midi), 0.15f, kBell,
                  env, 0.0f, 6.0f);
}

Buffer MakeBgm() {
    // Two passes over eight chords make 16 bars, or 64 seconds; the melody's last bar, 15, is the
    // last one that fits.
    const int bars = 2 * static_cast<int>(kChords.size());
    Buffer b(kRate, BarStart(bars), true);
    for (int bar = 0; bar < bars; ++bar) {
        // The remainder restarts the chords for the second pass: bar 9 uses chord 1 again.
        const Chord& c = kChords[static_cast<size_t>(bar) % kChords.size()];
        AddPad(b, bar, c);
        AddBass(b, bar, c);
        AddArpeggio(b, bar, c);
    }
    AddMelody(b);
    // The echo follows every layer so that it applies to all of them, and the level is set last
    // because echo and filter both change it.
    b.Echo(0.75f * kBeat, 0.35f, 0.3f);
    b.LowPass(6000.0f);
    b.Normalise(-2.0f);
    return b;
}

Buffer MakeGet() {
    Buffer b(kRate, 0.7f, false);
    const Envelope env{0.003f, 0.22f, 0.1f};
    const int notes[3] = {88, 93, 100};
    // The notes start at 0, 0.07 and 0.14 seconds and last 0.3, so they overlap; the last ends at
    // 0.44, which leaves the rest of the 0.7 seconds for the echo.
    for (int i = 0; i < 3; ++i) b.AddNote(i * 0.07f, 0.3f, NoteFreq(notes[i]), 0.3f, kBell, env);
    b.AddNoise(0.0f, 0.35f, 0.05f, 0.9f, 7u);
    b.Echo(0.09f, 0.3f, 0.35f);
    b.FadeEdges(0.004f);
    b.Normalise(-1.0f);
    return b;
}

Buffer MakeEnd() {
    Buffer b(kRate, 2.4f, false);
    const Envelope pluck{0.004f, 0.35f, 0.1f};
    const int arp[4] = {72, 76, 79, 84};
    // The run starts notes at 0, 0.12, 0.24 and 0.36 seconds, leading into the chord at 0.5.
    for (int i = 0; i < 4; ++i) b.AddNote(i * 0.12f, 0.3f, NoteFreq(arp[i]), 0.25f, kPluck, pluck);
    const Envelope chord{0.02f, 1.1f, 0.5f};
    for (int note : {60, 72, 76, 79, 84, 88})
        b.AddNote(0.5f, 1.3f, NoteFreq(note), 0.13f, kBell, chord, 4.0f);
    // Starts together with the chord, so the two times must be moved together.
    b.AddNoise(0.5f, 0.6f, 0.03f, 0.85f, 11u);
    b.Echo(0.16f, 0.3f, 0.3f);
    b.FadeEdges(0.004f);
    b.Normalise(-1.0f);
    return b;
}

Buffer MakeButtonClick() {
    Buffer b(kRate, 0.09f, false);
    // Two tones an octave apart and a short noise burst all start at zero, so they are heard as
    // one click.
    b.AddNote(0.0f, 0.02f, 1400.0f, 0.6f, kSine, Envelope{0.001f, 0.012f, 0.03f});
    b.AddNote(0.0f, 0.02f, 700.0f, 0.3f, kSine, Envelope{0.001f, 0.02f, 0.04f});
    b.AddNoise(0.0f, 0.012f, 0.25f, 0.5f, 3u);
    b.FadeEdges(0.002f);
    b.Normalise(-1.0f);
    return b;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when a clip cannot be written and 0 on success. Paths
// of written clips go to stdout, messages to stderr.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        Buffer (*make)();
    } clips[] = {{"bgm_land2", MakeBgm},
                 {"get", MakeGet},
                 {"end", MakeEnd},
                 {"button_click", MakeButtonClick}};
    for (const auto& clip : clips) {
        const std::string path = dir + "/" + clip.name + ".wav";
        // Each clip is computed only when its turn comes. A failed write ends the run, so clips
        // written before it stay in place and later ones are not made.
        if (!clip.make().WriteWav(path)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
