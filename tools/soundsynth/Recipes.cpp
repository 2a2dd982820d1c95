/*
 * Synthesises the sound effects and music from layered tones, noise and pads. Each effect function
 * makes a buffer of fixed length, adds its layers and normalises last, so the levels inside a
 * recipe only matter relative to each other. The two tunes are plain note data that Play turns
 * into a loop. Recipes ties the sound names to these functions, and nothing is rendered until a
 * caller runs one.
 */
#include "tools/soundsynth/Recipes.h"

#include <array>
#include <cmath>

namespace tc::soundsynth {

namespace {

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the frequency, so 81 gives
// 880 Hz and 60 about 261.6 Hz.
double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Effects peak near full scale; the tunes stay well below them.
constexpr float kEffectPeak = 0.9f;
constexpr float kMusicPeak = 0.45f;

SampleBuffer BossCrash() {
    SampleBuffer b(1.4, false);
    b.Noise(0.0, 1.4, 2400.0, 200.0, 1.f, 0.01, 0.35);
    b.Tone(0.0, 0.9, 70.0, 38.0, 0.9f, 0.3, 0.004, 2);
    b.Noise(0.25, 0.8, 900.0, 150.0, 0.5f, 0.02, 0.2); // the trunk settling
    b.Normalise(kEffectPeak);
    return b;
}

SampleBuffer Whoosh() {
    SampleBuffer b(0.55, false);
    b.Noise(0.0, 0.55, 500.0, 3000.0, 1.f, 0.3, 0.08);
    b.Normalise(0.7f);
    return b;
}

// Two notes a fourth apart. The second enters at 0.06 s, before the first ends at 0.1 s, and runs
// exactly to the end of the buffer (0.06 + 0.29 = 0.35).
SampleBuffer Coin() {
    SampleBuffer b(0.35, false);
    b.Tone(0.0, 0.1, Midi(83), Midi(83), 0.6f, 0.05);
    b.Tone(0.06, 0.29, Midi(88), Midi(88), 0.8f, 0.09);
    b.Normalise(kEffectPeak);
    return b;
}

// A quick rising major chord. Each note starts 0.05 s after the one before and is shorter by the
// same amount, so all four end together at 0.6 s.
SampleBuffer Diamond() {
    SampleBuffer b(0.6, false);
    constexpr std::array<int, 4> notes{88, 92, 95, 100};
    for (std::size_t i = 0; i < notes.size(); ++i)
        b.Tone(0.05 * static_cast<double>(i), 0.6 - 0.05 * static_cast<double>(i), Midi(notes[i]),
               Midi(notes[i]), 0.6f, 0.12, 0.003, 2);
    b.Normalise(kEffectPeak);
    return b;
}

// Soft ticks that count up an amount; loops for as long as the counter runs.
SampleBuffer CountLoop() {
    // Ticks start at 0, 0.1, 0.2 and 0.3 s and the next would fall at 0.4 s, where the loop
    // restarts, so the spacing stays even across the seam. The number of ticks must stay even too,
    // or the 96/91 alternation would repeat a pitch there.
    SampleBuffer b(0.4, true);
    for (int i = 0; i < 4; ++i)
        b.Tone(0.1 * i, 0.06, Midi(i % 2 ? 91 : 96), Midi(i % 2 ? 91 : 96), 0.5f, 0.015, 0.002, 2);
    b.Normalise(0.5f);
    return b;
}

// Four rising notes of a C major chord, each doubled an octave lower. The buffer length is fixed,
// so three beats plus the last hold must fit: 3 * 0.14 + 0.9 = 1.32 s of 1.5, and 3 * 0.18 + 1.3 =
// 1.84 s of 2.0.
SampleBuffer Fanfare(double beat, bool longer) {
    SampleBuffer b(longer ? 2.0 : 1.5, false);
    constexpr std::array<int, 4> notes{60, 64, 67, 72};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double at = beat * static_cast<double>(i);
        // Earlier notes hold for one and a half beats and so overlap the next; the last one rings
        // on for a fixed time whatever the beat.
        const double hold = i + 1 == notes.size() ? (longer ? 1.3 : 0.9) : beat * 1.5;
        b.Tone(at, hold, Midi(notes[i]), Midi(notes[i]), 0.6f, i + 1 == notes.size() ? 0.5 : 0.2, 0.01, 4);
        b.Tone(at, hold, Midi(notes[i] - 12), Midi(notes[i] - 12), 0.3f, 0.3, 0.01, 2);
    }
    // Starts with the last note, 72, and its lower octave, 60, so that 60, 67, 72 and 76 sound
    // together.
    if (longer) // the closing chord, a fifth and a tenth above
        for (int n : {67, 76})
            b.Tone(beat * 3, 1.3, Midi(n), Midi(n), 0.35f, 0.5, 0.02, 3);
    b.Normalise(kEffectPeak);
    return b;
}

// A fast upward sweep with a fixed note joining at 0.05 s; both end with the buffer at 0.22 s.
SampleBuffer MergePop() {
    SampleBuffer b(0.22, false);
    b.Tone(0.0, 0.22, 320.0, 980.0, 1.f, 0.06, 0.002, 2);
    b.Tone(0.05, 0.17, Midi(84), Midi(84), 0.4f, 0.05);
    b.Normalise(kEffectPeak);
    return b;
}

// A soft falling "nope" for the trash can.
SampleBuffer Trash() {
    // Two falling steps, the first by two semitones and the second, lower one by four. The second
    // enters 0.01 s before the first ends, which leaves no gap between them.
    SampleBuffer b(0.4, false);
    b.Tone(0.0, 0.16, Midi(62), Midi(60), 0.7f, 0.08, 0.005, 2);
    b.Tone(0.15, 0.25, Midi(57), Midi(53), 0.7f, 0.1, 0.005, 2);
    b.Noise(0.0, 0.3, 1200.0, 300.0, 0.25f, 0.01, 0.08);
    b.Normalise(0.8f);
    return b;
}

SampleBuffer BuildThud() {
    SampleBuffer b(0.45, false);
    b.Tone(0.0, 0.45, 110.0, 48.0, 1.f, 0.12, 0.003, 2);
    b.Noise(0.0, 0.2, 1500.0, 200.0, 0.5f, 0.002, 0.04);
    b.Normalise(kEffectPeak);
    return b;
}

// A wooden knock: a short hollow tone over a click.
SampleBuffer BuildItem() {
    SampleBuffer b(0.3, false);
    b.Noise(0.0, 0.05, 4000.0, 1500.0, 0.5f, 0.001, 0.01);
    b.Tone(0.0, 0.3, 620.0, 560.0, 0.8f, 0.05, 0.002, 3);
    // A second knock, higher and quieter than the first, that ends with the buffer at 0.3 s.
    b.Tone(0.12, 0.18, 700.0, 640.0, 0.5f, 0.04, 0.002, 3);
    b.Normalise(0.85f);
    return b;
}

SampleBuffer Click() {
    SampleBuffer b(0.07, false);
    b.Tone(0.0, 0.07, 1800.0, 1400.0, 1.f, 0.012, 0.001, 2);
    b.Normalise(0.6f);
    return b;
}

// A calm loop: pad chords, a plucked bass and a pentatonic melody, eight bars.
struct Tune {
    // Seconds per beat, so 96 bpm is 60 / 96 = 0.625.
    double beat;
    // The root goes first in each triad, because Play takes the bass note from index 0.
    std::array<std::array<int, 3>, 8> chords; // midi notes, one triad a bar
    std::array<int, 32> melody;               // one note per beat, 0 = rest
    bool arpeggio;                            // eighth-note arpeggio instead of held pads
};

SampleBuffer Play(const Tune& tune) {
    const double bar = tune.beat * 4;
    // Eight bars of four beats: 20 s at 96 bpm and 24 s at 80 bpm. The 32 melody entries cover the
    // same span.
    SampleBuffer b(bar * 8, true);
    for (int i = 0; i < 8; ++i) {
        const auto& chord = tune.chords[static_cast<std::size_t>(i)];
        const double at = bar * i;
        if (tune.arpeggio) {
            for (int e = 0; e < 8; ++e) {
                // Walks the triad in eighth notes and moves up an octave for the second half of
                // the bar: 53, 57, 60 gives 53 57 60 53, then 69 72 65 69.
                const int note = chord[static_cast<std::size_t>(e % 3)] + (e >= 4 ? 12 : 0);
                b.Tone(at + e * tune.beat / 2, 0.8, Midi(note), Midi(note), 0.18f, 0.22, 0.004, 2);
            }
            b.Pad(at, bar, Midi(chord[0]), 0.12f);
        } else {
            // The extra 0.3 s lets each chord overlap the next bar. In the last bar it reaches
            // past the buffer length, so this relies on how a looping SampleBuffer treats the
            // overrun.
            for (int note : chord)
                b.Pad(at, bar + 0.3, Midi(note), 0.12f);
        }
        // Bass on beats one and three, an octave below the root, with the second note a little
        // softer.
        b.Tone(at, tune.beat * 1.8, Midi(chord[0] - 12), Midi(chord[0] - 12), 0.35f, 0.5, 0.01, 2);
        b.Tone(at + tune.beat * 2, tune.beat * 1.8, Midi(chord[0] - 12), Midi(chord[0] - 12), 0.28f, 0.5,
               0.01, 2);
    }
    // A rest adds no tone but doesn't cut the note before it, which lasts 1.6 beats and so rings
    // into the following beat.
    for (std::size_t i = 0; i < tune.melody.size(); ++i)
        if (int note = tune.melody[i])
            b.Tone(tune.beat * static_cast<double>(i), tune.beat * 1.6, Midi(note), Midi(note), 0.3f, 0.35,
                   0.01, 3);
    b.Normalise(kMusicPeak);
    return b;
}

SampleBuffer MusicPlay() {
    // C major, 96 bpm: C Am F G C Am Dm G.
    return Play({60.0 / 96.0,
                 {{{60, 64, 67},
                   {57, 60, 64},
                   {53, 57, 60},
                   {55, 59, 62},
                   {60, 64, 67},
                   {57, 60, 64},
                   {50, 53, 57},
                   {55, 59, 62}}},
                 {76, 0,  79, 76, 72, 0,  74, 0, 72, 0,  69, 72, 74, 0, 0, 0,
                  76, 79, 81, 0,  79, 76, 74, 0, 72, 74, 69, 0,  67, 0, 0, 0},
                 false});
}

SampleBuffer MusicMerge() {
    // F major, 80 bpm: F Dm Bb C F Gm Bb C, a marimba-like arpeggio.
    return Play({60.0 / 80.0,
                 {{{53, 57, 60},
                   {50, 53, 57},
                   {58, 62, 65},
                   {60, 64, 67},
                   {53, 57, 60},
                   {55, 58, 62},
                   {58, 62, 65},
                   {60, 64, 67}}},
                 {77, 0, 0, 81, 0, 0, 79, 0, 74, 0, 0,  0, 77, 0, 74, 0,
                  72, 0, 0, 77, 0, 0, 79, 0, 81, 0, 79, 0, 76, 0, 0,  0},
                 true});
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Entries take no arguments, which is why the two fanfares are wrapped in lambdas that
// fix their beat and length.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"sfx_boss_crash", BossCrash},
        {"sfx_coins_fly", Whoosh},
        {"sfx_coin", Coin},
        {"sfx_diamond", Diamond},
        {"sfx_count_loop", CountLoop},
        {"sfx_fanfare",
         [] {
             return Fanfare(0.14, false);
         }},
        {"sfx_merge_pop", MergePop},
        {"sfx_trash", Trash},
        {"sfx_area_complete",
         [] {
             return Fanfare(0.18, true);
         }},
        {"sfx_build_thud", BuildThud},
        {"sfx_build_item", BuildItem},
        {"ui_click", Click},
        {"music_play", MusicPlay},
        {"music_merge", MusicMerge},
    };
    return recipes;
}

} // namespace tc::soundsynth
