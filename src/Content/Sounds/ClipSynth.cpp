/*
 * Computes the game's sounds as float samples instead of loading them. SynthesizeClip finds a name
 * in the recipe table, runs that recipe, scales the result to a fixed peak and fades the end of
 * one-shots. Recipes mix noise, filters, oscillators and decays sample by sample, so their levels
 * matter only relative to one another. Every recipe creates its own generators with fixed seeds,
 * so a name gives the same sound each time. Looping recipes join their own end to their start with
 * CrossfadeLoop or WrapTail before returning.
 */
#include "Content/Sounds/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Content::Sounds {
namespace {

// Samples per second for every clip. It is an int, so Rate / 10 and Rate / 12 are whole sample
// counts: 2205 and 1837.
constexpr int Rate = 22050;
constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

// A xorshift generator: cheap, and repeatable for a given seed, which keeps the clips identical
// from run to run.
class Noise {
public:
    // Zero is replaced because shifts and xors of zero stay zero, and the generator would be
    // stuck.
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it: a state of
        // 2^31 gives 0.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// A one-pole filter that carries its last output from sample to sample, so each signal needs an
// instance of its own.
class Lowpass {
public:
    float Process(float x, float cutoffHz)
    {
        // The share of the gap to the input that is closed in each sample. At 800 Hz it is 1 -
        // exp(-0.228), about 0.2. It is worked out on every call, so the cutoff may sweep during a
        // sound.
        const float a = 1.0f - std::exp(-TwoPi * cutoffHz / Rate);
        y += a * (x - y);
        return y;
    }

private:
    float y = 0;
};

// What is left after the low part is subtracted; the inner filter holds the state.
class Highpass {
public:
    float Process(float x, float cutoffHz) { return x - low.Process(x, cutoffHz); }

private:
    Lowpass low;
};

// An oscillator whose frequency may change every sample.
class Phase {
public:
    // Returns the phase from before the step, so a new oscillator starts at 0. Adding up steps
    // keeps the wave continuous when the pitch changes, where sin(TwoPi * hz * t) would jump.
    float Advance(float hz)
    {
        const float value = phase;
        // Wrapping to one turn keeps the value small, so float precision does not wear away in
        // long sounds, and the saw waves can rely on a range of 0 to 2 pi.
        phase = std::fmod(phase + TwoPi * hz / Rate, TwoPi);
        return value;
    }

private:
    float phase = 0;
};

// All samples start at zero, which the recipes that add notes with += depend on. Half a second
// gives 11025 samples.
Samples Buffer(double seconds) { return Samples(static_cast<std::size_t>(seconds * Rate)); }
float TimeOf(std::size_t i) { return static_cast<float>(i) / Rate; }
// `tau` is the time in which the level falls to about 37%.
float Decay(float t, float tau) { return std::exp(-t / tau); }
// A straight rise from 0 to 1 that avoids a click at the start, then stays at 1.
float Attack(float t, float seconds) { return t < seconds ? t / seconds : 1.0f; }
// Runs from -1 at phase 0 through 0 at a quarter turn to 1 at half a turn, and back.
float Triangle(float phase) { return 2.0f * std::abs(2.0f * (phase / TwoPi - std::floor(phase / TwoPi + 0.5f))) - 1.0f; }

// Scales up as well as down, so recipes may sum layers past 1: a largest value of 1.8 with a peak
// of 0.9 halves every sample.
void Normalize(Samples& s, float peak)
{
    float largest = 0;
    for (const float v : s)
        largest = std::max(largest, std::abs(v));
    // A silent or empty buffer is left alone; otherwise this would divide by zero.
    if (largest > 0)
        for (float& v : s)
            v *= peak / largest;
}

// A short fade at the end, so a one-shot never stops on a click.
void FadeOut(Samples& s, float seconds = 0.005f)
{
    // The default 5 ms is 110 samples; a shorter sound is faded over its whole length. Counting
    // from the end, the last sample is multiplied by 0 and the innermost by 109/110.
    const auto n = std::min(s.size(), static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

// `s` holds `loop` samples and a tail after them: the tail is crossfaded into the start, so the
// last sample runs into the first as if the sound went on.
void CrossfadeLoop(Samples& s, std::size_t loop)
{
    // The buffer must hold at least `loop` samples, since the unsigned subtraction would wrap
    // round otherwise.
    const std::size_t fade = s.size() - loop;
    for (std::size_t i = 0; i < fade; ++i) {
        // At i = 0 the weight is 0, so the first sample becomes s[loop], the one that naturally
        // follows the last sample kept. The weight then rises until the start's own samples take
        // over.
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * w + s[loop + i] * (1.0f - w);
    }
    s.resize(loop);
}

// Notes still ringing past the loop's end are added to its start, as they would sound when looped.
void WrapTail(Samples& s, std::size_t loop)
{
    // Adding, unlike a crossfade, leaves the notes at the loop's start at full level. For the
    // music's loop of 220500 samples, sample 220500 lands on 0. The modulo also folds a tail
    // longer than the loop.
    for (std::size_t i = loop; i < s.size(); ++i)
        s[i % loop] += s[i];
    s.resize(loop);
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line that softens it.
void Pluck(Samples& out, double at, float hz, float amplitude, float seconds, Noise& noise, float damping = 0.996f)
{
    // The delay line is one period long in whole samples: 440 Hz gives 22050 / 440 = 50.1, so 50.
    // The minimum of 2 ensures that every entry has a neighbour to be averaged with.
    const auto length = static_cast<std::size_t>(std::max(2.0f, std::round(Rate / hz)));
    std::vector<float> line(length);
    Lowpass soften;
    // Filtering the noise at 3000 Hz takes the harsh edge off the attack. The generator belongs to
    // the caller and moves on with each note, so repeated notes differ slightly.
    for (float& v : line)
        v = soften.Process(noise.Next(), 3000.0f) * amplitude;
    const auto start = static_cast<std::size_t>(at * Rate);
    const auto total = static_cast<std::size_t>(seconds * Rate);
    // Stops at the end of `out`, so a note may start near the end, or past it, without writing
    // outside the buffer.
    for (std::size_t i = 0; i < total && start + i < out.size(); ++i) {
        const std::size_t index = i % length;
        const float current = line[index];
        // Averaging neighbours drains high partials faster than low ones, which is how a string
        // mellows as it rings; `damping` close to 1 makes it ring longer. `current` was read
        // first, so the output gets the value from before this step.
        line[index] = 0.5f * (current + line[(index + 1) % length]) * damping;
        out[start + i] += current;
    }
}

// Three layers: filtered noise for the blast, a falling sine for the weight and a crack at the
// very start.
Samples Shot()
{
    Samples s = Buffer(0.5);
    Noise noise(11);
    Lowpass body;
    Phase thump;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float n = noise.Next();
        // The noise darkens as it dies: its cutoff falls from 6800 Hz towards 800 Hz.
        const float burst = body.Process(n, 800.0f + 6000.0f * Decay(t, 0.04f)) * Decay(t, 0.06f);
        // The pitch drops from 185 Hz towards 45 Hz, which the ear takes as a punch more than a
        // note.
        const float low = std::sin(thump.Advance(45.0f + 140.0f * Decay(t, 0.05f))) * Decay(t, 0.12f);
        // Unfiltered noise that fades to nothing within the first 4 ms.
        const float crack = t < 0.004f ? n * (1.0f - t / 0.004f) : 0.0f;
        s[i] = 0.9f * burst + 0.8f * low + 0.4f * crack;
    }
    return s;
}

Samples Hit()
{
    struct Partial {
        float hz, tau, amplitude, phase;
    };
    // The frequencies are not whole multiples of the lowest (1187 / 523 is about 2.27), which
    // makes the tone metallic. Higher partials fade sooner, and the differing start phases keep
    // them from all peaking together.
    constexpr std::array partials{Partial{523, 0.12f, 0.5f, 0.3f}, Partial{1187, 0.09f, 0.35f, 1.1f},
                                  Partial{1763, 0.06f, 0.3f, 2.0f}, Partial{2489, 0.04f, 0.25f, 0.7f},
                                  Partial{3320, 0.03f, 0.2f, 2.6f}};
    Samples s = Buffer(0.4);
    Noise noise(23);
    Highpass scrape;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float v = 0;
        for (const auto& p : partials)
            v += p.amplitude * std::sin(TwoPi * p.hz * t + p.phase) * Decay(t, p.tau);
        // An 8 ms scrape of bright noise marks the contact; the 160 Hz sine after it adds body.
        v += scrape.Process(noise.Next(), 2000.0f) * Decay(t, 0.008f);
        v += 0.5f * std::sin(TwoPi * 160.0f * t) * Decay(t, 0.05f);
        s[i] = v;
    }
    return s;
}

Samples Explosion()
{
    Samples s = Buffer(1.8);
    Noise noise(37);
    Lowpass rumble;
    Lowpass rumble2;
    Phase sub;
    float crackle = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const float cutoff = 150.0f + 2500.0f * Decay(t, 0.3f);
        // Two filters in a row cut the highs more steeply than one; the factor 2.5 makes up for
        // level lost in them.
        const float body = rumble2.Process(rumble.Process(noise.Next(), cutoff), cutoff) * 2.5f;
        const float low = std::sin(sub.Advance(30.0f + 50.0f * Decay(t, 0.2f))) * Decay(t, 0.35f);
        // A draw exceeds 0.997 about 0.15% of the time, which makes some 33 crackles in the first
        // second. Each takes a random height and sign from a second draw.
        if (t < 1.0f && noise.Next() > 0.997f)
            crackle = noise.Next();
        // Each crackle shrinks by 7% per sample, to half in about ten samples, so it is heard as a
        // tick.
        crackle *= 0.93f;
        s[i] = Attack(t, 0.004f) * (body * Decay(t, 0.5f) + 0.9f * low) + 0.3f * crackle * Decay(t, 0.4f);
    }
    return s;
}

Samples EngineLoop()
{
    // A whole number of cycles of every partial in one second, then a short crossfade for the noise.
    constexpr std::size_t loop = Rate;
    // A tenth of a second beyond the loop, there to be blended into the start.
    constexpr std::size_t fade = Rate / 10;
    Samples s(loop + fade);
    Noise noise(41);
    Lowpass hiss;
    std::array<float, 16> phases{};
    // Random phases between 0 and 2 pi keep the sixteen partials from peaking together once per
    // cycle.
    for (float& p : phases)
        p = (noise.Next() + 1.0f) * std::numbers::pi_v<float>;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        float v = 0;
        // Partials at 30, 60 and so on up to 480 Hz, each weaker than the one before: the
        // sixteenth has about 0.11 of the first one's amplitude.
        for (std::size_t k = 1; k <= phases.size(); ++k)
            v += std::sin(TwoPi * 30.0f * static_cast<float>(k) * t + phases[k - 1]) / std::pow(static_cast<float>(k), 0.8f);
        // The level pulses between 0.2 and 1 sixty times a second. Like the partials, 60 Hz fits a
        // whole number of times into the one-second loop.
        const float firing = 0.6f + 0.4f * std::sin(TwoPi * 60.0f * t);
        s[i] = v * firing * 0.4f + hiss.Process(noise.Next(), 600.0f) * 0.8f;
    }
    // The tones already repeat after one second, so they match across the blend and in effect just
    // the hiss is crossfaded.
    CrossfadeLoop(s, loop);
    return s;
}

Samples DiceOnRock(int variant)
{
    // Variants 1, 2 and 3 give pitch factors of 0.88, 1 and 1.12.
    const float pitch = 1.0f + 0.12f * static_cast<float>(variant - 2);
    Samples s = Buffer(0.16);
    Noise noise(static_cast<std::uint32_t>(50 + variant));
    Highpass grit;
    // The bounce follows after 55, 65 or 75 ms, so the variants differ in rhythm as well as in
    // pitch.
    const float second = 0.045f + 0.01f * static_cast<float>(variant);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Drawn and filtered once per sample outside `knock`, because calling the filter for both
        // knocks would advance its state twice.
        const float n = grit.Process(noise.Next(), 1500.0f);
        auto knock = [&](float start, float gain) {
            // A knock is silent before its own start; without this the decay of a negative time
            // would be greater than 1.
            if (t < start)
                return 0.0f;
            const float d = t - start;
            return gain * (n * Decay(d, 0.006f) + 0.6f * std::sin(TwoPi * 2300.0f * pitch * d) * Decay(d, 0.012f) +
                           0.4f * std::sin(TwoPi * 900.0f * pitch * d) * Decay(d, 0.02f));
        };
        // The second knock is the same sound at 60%, heard as the die's bounce.
        s[i] = knock(0.0f, 1.0f) + knock(second, 0.6f);
    }
    return s;
}

Samples Coin()
{
    Samples s = Buffer(0.45);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        const bool first = t < 0.07f;
        const float hz = first ? 987.77f : 1318.51f;
        const float x = TwoPi * hz * t;
        // Weak third and fifth harmonics, about 0.17 and 0.06 of the fundamental, give an edge
        // like a soft square wave.
        const float tone = std::sin(x) + 0.5f * std::sin(3 * x) / 3 + 0.3f * std::sin(5 * x) / 5;
        // The first note holds its level for its 70 ms; the second starts at full level there and
        // rings away.
        const float envelope = first ? Attack(t, 0.002f) : Decay(t - 0.07f, 0.12f);
        s[i] = tone * envelope;
    }
    return s;
}

Samples Click()
{
    Samples s = Buffer(0.06);
    Noise noise(61);
    Highpass tick;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // A 1800 Hz blip that fades in 6 ms, with a still shorter tick of noise on its front.
        s[i] = std::sin(TwoPi * 1800.0f * t) * Decay(t, 0.006f) + 0.3f * tick.Process(noise.Next(), 3000.0f) * Decay(t, 0.002f);
    }
    return s;
}

Samples TimerWarning()
{
    Samples s = Buffer(0.6);
    Phase tone;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // The second beep begins at 0.25 s; `d` below is the time within the current beep.
        const float start = t < 0.25f ? 0.0f : 0.25f;
        const float d = t - start;
        // Each beep lasts 0.14 s, with a 5 ms rise and a fall over its last 30 ms; the rest is
        // silence.
        const float gate = d < 0.14f ? Attack(d, 0.005f) * std::min(1.0f, (0.14f - d) / 0.03f) : 0.0f;
        // Comparing the float exactly is sound here, since `start` is assigned from one of two
        // literals.
        s[i] = Triangle(tone.Advance(start == 0.0f ? 880.0f : 988.0f)) * gate;
    }
    return s;
}

Samples Whoosh()
{
    constexpr float length = 0.7f;
    Samples s = Buffer(length);
    Noise noise(71);
    Lowpass low;
    Highpass high;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Half a sine over the clip: 0 at both ends and 1 in the middle. It steers both pitch and
        // loudness, so the sound is brightest when it is loudest.
        const float hump = std::sin(std::numbers::pi_v<float> * t / length);
        const float centre = 300.0f + 2200.0f * hump;
        // The two filters leave a band from half to one and a half times the centre. At the middle
        // the centre is 2500 Hz and the band 1250 to 3750 Hz.
        s[i] = low.Process(high.Process(noise.Next(), centre * 0.5f), centre * 1.5f) * hump * hump;
    }
    return s;
}

Samples Horn()
{
    Samples s = Buffer(0.6);
    Phase a;
    Phase b;
    Lowpass brass;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // A pitch wobble of 0.6% six times a second, shared by both notes so that their interval
        // stays the same.
        const float vibrato = 1.0f + 0.006f * std::sin(TwoPi * 6.0f * t);
        // A phase of 0 to 2 pi divided by pi, minus 1, is a saw wave from -1 to 1. The two notes
        // lie a major third apart.
        const float saw = (a.Advance(311.13f * vibrato) / std::numbers::pi_v<float> - 1.0f) +
                          (b.Advance(392.0f * vibrato) / std::numbers::pi_v<float> - 1.0f);
        // The 0.6 is the buffer's length in seconds and has to change with it: past that time the
        // factor would turn negative.
        const float envelope = Attack(t, 0.02f) * std::min(1.0f, (0.6f - t) / 0.08f);
        s[i] = brass.Process(saw, 1500.0f) * envelope;
    }
    return s;
}

Samples Chime()
{
    struct Partial {
        float ratio, amplitude, tau;
    };
    // The ratios 2.76, 5.4 and 8.93 are not whole numbers, which gives a struck-bell colour; the
    // higher ones die sooner.
    constexpr std::array partials{Partial{1.0f, 1.0f, 0.8f}, Partial{2.0f, 0.6f, 0.5f}, Partial{2.76f, 0.5f, 0.4f},
                                  Partial{5.4f, 0.3f, 0.25f}, Partial{8.93f, 0.2f, 0.15f}};
    Samples s = Buffer(1.2);
    // Adds into the buffer, so the second bell rings over the first.
    auto bell = [&](float start, float hz, float gain) {
        for (std::size_t i = static_cast<std::size_t>(start * Rate); i < s.size(); ++i) {
            const float d = TimeOf(i) - start;
            float v = 0;
            for (const auto& p : partials)
                v += p.amplitude * std::sin(TwoPi * hz * p.ratio * d) * Decay(d, p.tau);
            s[i] += gain * v * Attack(d, 0.002f);
        }
    };
    bell(0.0f, 1046.5f, 1.0f);
    bell(0.12f, 1568.0f, 0.8f);
    return s;
}

Samples Thud()
{
    Samples s = Buffer(0.35);
    Noise noise(83);
    Lowpass dust;
    Phase body;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // The pitch falls from 90 Hz towards 40 Hz, under a short puff of noise below 400 Hz.
        s[i] = std::sin(body.Advance(40.0f + 50.0f * Decay(t, 0.04f))) * Decay(t, 0.09f) +
               dust.Process(noise.Next(), 400.0f) * 2.0f * Decay(t, 0.05f);
    }
    return s;
}

// Four bars at 96 beats a minute in a minor mode with a lowered second, on plucked strings over a
// bass and a frame drum; ten seconds that loop.
Samples MusicLoop()
{
    // 0.625 s a beat, so sixteen beats are exactly 10 s, or 220500 samples, and the loop's length
    // needs no rounding.
    constexpr double beat = 60.0 / 96.0;
    constexpr double eighth = beat / 2;
    const auto loop = static_cast<std::size_t>(16 * beat * Rate);
    // The extra 2.5 s hold notes that ring on past the loop's end until WrapTail folds them back.
    Samples s(loop + static_cast<std::size_t>(2.5 * Rate));
    // Every layer draws from this one generator, so adding, removing or reordering notes changes
    // the noise of all that follow.
    Noise noise(97);

    struct Chord {
        float root, third, fifth;
    };
    constexpr std::array chords{Chord{146.83f, 174.61f, 220.0f}, Chord{196.0f, 233.08f, 293.66f},
                                Chord{155.56f, 196.0f, 233.08f}, Chord{146.83f, 174.61f, 220.0f}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord c = chords[bar];
        // Eight eighth notes fill the bar of four beats. The chord is played an octave up, and the
        // fourth note reaches the root two octaves up.
        const std::array<float, 8> pattern{c.root * 2, c.third * 2, c.fifth * 2, c.root * 4,
                                           c.fifth * 2, c.third * 2, c.root * 2, c.fifth * 2};
        const double barStart = static_cast<double>(bar) * 4 * beat;
        for (std::size_t k = 0; k < pattern.size(); ++k)
            Pluck(s, barStart + static_cast<double>(k) * eighth, pattern[k], 0.25f, 1.2f, noise);
        // Bass: two half notes on the root.
        for (int half = 0; half < 2; ++half) {
            const double at = barStart + half * 2 * beat;
            for (std::size_t i = 0; i < static_cast<std::size_t>(2 * beat * Rate); ++i) {
                // Written without a bound check: the last bass note starts at 8.75 s and lasts
                // 1.25 s, so it ends within the 10 s loop.
                const std::size_t index = static_cast<std::size_t>(at * Rate) + i;
                const float d = TimeOf(i);
                // Half the root's frequency puts the bass an octave below the chord, at about 73
                // Hz in the first bar.
                const float x = TwoPi * c.root / 2 * d;
                s[index] += 0.35f * (std::sin(x) + 0.3f * std::sin(2 * x)) * Attack(d, 0.01f) * Decay(d, 0.6f);
            }
        }
    }
    // The tune, in beats: frequency (0 rests) and length.
    struct Note {
        float hz;
        float beats;
    };
    constexpr std::array melody{
        Note{587.33f, 2}, Note{698.46f, 1}, Note{622.25f, 1}, Note{587.33f, 2}, Note{523.25f, 2},
        Note{466.16f, 2}, Note{523.25f, 1}, Note{587.33f, 1}, Note{392.0f, 4},  Note{622.25f, 1},
        Note{587.33f, 1}, Note{523.25f, 1}, Note{466.16f, 1}, Note{523.25f, 4}, Note{587.33f, 1},
        Note{523.25f, 1}, Note{466.16f, 1}, Note{440.0f, 1},  Note{587.33f, 4},
    };
    double at = 0;
    for (const auto& note : melody) {
        if (note.hz > 0) {
            // Struck twice, as a hammered dulcimer is, on the longer notes.
            Pluck(s, at, note.hz, 0.45f, 1.6f, noise, 0.998f);
            if (note.beats >= 2)
                Pluck(s, at + beat, note.hz, 0.25f, 1.2f, noise, 0.998f);
        }
        at += note.beats * beat;
    }
    // Frame drum: a deep stroke on beats one and three, a slap on the off-beats.
    Lowpass skin;
    Highpass rim;
    for (int b = 0; b < 16; ++b) {
        // Counting from 0, even beats are the first and third of each bar. The slap half a beat
        // later comes on every beat.
        const bool deep = b % 2 == 0;
        const auto start = static_cast<std::size_t>(b * beat * Rate);
        const auto offbeat = static_cast<std::size_t>((b * beat + eighth) * Rate);
        // Strokes last 0.3 s; the last slap starts at 9.6875 s, so the drum too stays inside the
        // loop.
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.3 * Rate); ++i) {
            const float d = TimeOf(i);
            if (deep)
                s[start + i] += 0.5f * std::sin(TwoPi * (55.0f + 30.0f * Decay(d, 0.03f)) * d) * Decay(d, 0.15f) +
                                0.2f * skin.Process(noise.Next(), 900.0f) * Decay(d, 0.03f);
            s[offbeat + i] += 0.12f * rim.Process(noise.Next(), 2500.0f) * Decay(d, 0.02f);
        }
    }
    // Has to come after every layer, because it cuts the buffer down to the loop.
    WrapTail(s, loop);
    return s;
}

// The pitch climbs from 380 Hz towards 1280 Hz with a time constant of 20 ms, while the level dies
// with one of 35 ms, so the sweep makes up most of what is heard.
Samples Pop()
{
    Samples s = Buffer(0.14);
    Phase body;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // A quick upward pitch sweep, like a cork.
        s[i] = std::sin(body.Advance(380.0f + 900.0f * (1.0f - Decay(t, 0.02f)))) * Attack(t, 0.002f) * Decay(t, 0.035f);
    }
    return s;
}

// Dice shaken in a cup: a dozen knocks of wood on wood at uneven gaps.
Samples Rattle()
{
    Samples s = Buffer(0.55);
    Noise noise(101);
    // Gaps, pitches and gains come from a generator of their own, so changing how much noise a
    // knock uses does not disturb the rhythm.
    Noise timing(103);
    Highpass grit;
    float at = 0;
    // Stopping at 0.45 s leaves room in the 0.55 s buffer for a full knock of 50 ms.
    for (int knock = 0; knock < 12 && at < 0.45f; ++knock) {
        // Adding 1 and halving turns a draw of -1..1 into 0..1, so the pitch lies between 1500 and
        // 2200 Hz; the gain below lies between 0.5 and 1 in the same way.
        const float pitch = 1500.0f + 700.0f * (timing.Next() + 1.0f) * 0.5f;
        const float gain = 0.5f + 0.5f * (timing.Next() + 1.0f) * 0.5f;
        for (std::size_t i = static_cast<std::size_t>(at * Rate); i < s.size(); ++i) {
            const float d = TimeOf(i) - at;
            // By 50 ms the knock's slowest decay has fallen to under 1%, so the rest is skipped.
            if (d > 0.05f)
                break;
            s[i] += gain * (0.5f * grit.Process(noise.Next(), 1200.0f) * Decay(d, 0.004f) + std::sin(TwoPi * pitch * d) * Decay(d, 0.01f));
        }
        // The next knock follows after 25 to 55 ms.
        at += 0.025f + 0.03f * (timing.Next() + 1.0f) * 0.5f;
    }
    return s;
}

// A bright rising arpeggio ending on a held chord, for a win.
Samples Fanfare()
{
    Samples s = Buffer(1.6);
    Noise noise(107);
    constexpr std::array<float, 4> rise{523.25f, 659.25f, 783.99f, 1046.5f};
    // The four notes start 0.11 s apart, the last at 0.33 s, and keep ringing under the chord;
    // Pluck stops them at the buffer's end.
    for (std::size_t k = 0; k < rise.size(); ++k)
        Pluck(s, 0.11 * static_cast<double>(k), rise[k], 0.6f, 1.4f, noise, 0.998f);
    // The chord repeats the first three notes together at 0.5 s, and its 1.1 s end exactly with
    // the buffer.
    for (const float hz : {523.25f, 659.25f, 783.99f})
        Pluck(s, 0.5, hz, 0.45f, 1.1f, noise, 0.999f);
    return s;
}

// Three falling notes and a sagging last one, for a loss.
Samples Lose()
{
    Samples s = Buffer(1.5);
    Phase tone;
    Lowpass soft;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // A new note every 0.3 s; the cap at 3 holds the last one from 0.9 s to the end.
        const int note = std::min(static_cast<int>(t / 0.3f), 3);
        constexpr std::array<float, 4> hz{392.0f, 369.99f, 349.23f, 329.63f};
        const float d = t - static_cast<float>(note) * 0.3f;
        // The last note slides down by 4% a second, with a 1% wobble five times a second. It lasts
        // 0.6 s, so it ends about 2.4% low.
        const float sag = note == 3 ? 1.0f - 0.04f * std::min(d, 1.0f) + 0.01f * std::sin(TwoPi * 5.0f * d) : 1.0f;
        // The first three notes close over their last 40 ms so that the change of pitch falls in
        // silence; the last one rings away.
        const float gate = note == 3 ? Decay(d, 0.5f) : std::min(1.0f, (0.3f - d) / 0.04f);
        const float saw = tone.Advance(hz[static_cast<std::size_t>(note)] * sag) / std::numbers::pi_v<float> - 1.0f;
        s[i] = soft.Process(saw, 1200.0f) * Attack(d, 0.01f) * gate;
    }
    return s;
}

// Quick high glints one after another.
Samples Sparkle()
{
    Samples s = Buffer(0.7);
    constexpr std::array<float, 5> glints{2093.0f, 2637.0f, 3136.0f, 2349.3f, 3520.0f};
    for (std::size_t k = 0; k < glints.size(); ++k) {
        // Glints start 60 ms apart and overlap, because each rings until the buffer ends.
        const float start = 0.06f * static_cast<float>(k);
        for (std::size_t i = static_cast<std::size_t>(start * Rate); i < s.size(); ++i) {
            const float d = TimeOf(i) - start;
            // The second partial lies just off the octave, at 2.01 times the pitch, which makes
            // the tone shimmer. Each glint is 12% of the first one's level weaker than the one
            // before, down to 0.52.
            s[i] += (std::sin(TwoPi * glints[k] * d) + 0.3f * std::sin(TwoPi * glints[k] * 2.01f * d)) * Attack(d, 0.001f) *
                    Decay(d, 0.09f) * (1.0f - 0.12f * static_cast<float>(k));
        }
    }
    return s;
}

// Two fast square beeps: a mine arming.
Samples Beep()
{
    Samples s = Buffer(0.32);
    Phase tone;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Time within the current beep; the second starts at 0.16 s.
        const float d = t < 0.16f ? t : t - 0.16f;
        const float gate = d < 0.1f ? std::min(1.0f, (0.1f - d) / 0.01f) : 0.0f;
        // Taking just the sign of the sine gives a square wave; the gate ends each beep after 0.1
        // s with a 10 ms fall.
        s[i] = (std::sin(tone.Advance(1760.0f)) > 0 ? 0.6f : -0.6f) * gate * Attack(d, 0.002f);
    }
    return s;
}

// An electric sweep down and back up with a buzz: a shield or a card's power.
Samples Zap()
{
    Samples s = Buffer(0.45);
    Phase tone;
    Phase wobble;
    Noise noise(109);
    Highpass fizz;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Starts at 1700 Hz, reaches 300 Hz at about 0.23 s, where the cosine crosses zero, and is
        // back near 1700 Hz at the end.
        const float hz = 300.0f + 1400.0f * std::abs(std::cos(TwoPi * 1.1f * t));
        // A second oscillator at half the pitch pushes the phase by up to 2 radians either way;
        // this adds the side tones heard as a buzz.
        const float buzz = std::sin(tone.Advance(hz) + 2.0f * std::sin(wobble.Advance(hz * 0.5f)));
        s[i] = (0.8f * buzz + 0.2f * fizz.Process(noise.Next(), 4000.0f)) * Attack(t, 0.01f) * Decay(t, 0.18f);
    }
    return s;
}

// A small airplane passing: a propeller's buzz that swells and fades, falling in pitch.
Samples Propeller()
{
    constexpr float length = 2.2f;
    Samples s = Buffer(length);
    Phase blade;
    Noise noise(113);
    Lowpass air;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Rises from 0 to 1 and back over the clip; squared below, it makes the approach and
        // departure softer.
        const float pass = std::sin(std::numbers::pi_v<float> * t / length);
        // Falls steadily from about 100.7 Hz to 89.3 Hz, like the pitch drop of something flying
        // past.
        const float hz = 95.0f * (1.06f - 0.12f * t / length);
        // A level between 0 and 1; squaring it below narrows the pulses into separate blade beats.
        const float chop = 0.5f + 0.5f * std::sin(blade.Advance(hz));
        s[i] = (chop * chop * 0.7f + air.Process(noise.Next(), 700.0f) * 1.5f) * pass * pass;
    }
    return s;
}

// A burst of radio chatter: band-limited noise gated into syllables, with a squelch at the end.
Samples Radio()
{
    Samples s = Buffer(0.9);
    Noise noise(127);
    // Separate from the hiss, so the pattern of syllables does not depend on how many noise
    // samples are drawn.
    Noise syllables(131);
    Lowpass band;
    Highpass tinny;
    Phase carrier;
    float gate = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = TimeOf(i);
        // Every 1837 samples, about 83 ms, a new syllable is drawn: open about 65% of the time,
        // and closed from 0.7 s on.
        if (i % (Rate / 12) == 0)
            gate = t < 0.7f && syllables.Next() > -0.3f ? 1.0f : 0.0f;
        const float voice = std::sin(carrier.Advance(220.0f + 60.0f * std::sin(TwoPi * 3.0f * t))) * 0.6f + noise.Next() * 0.4f;
        // The closing burst begins at 0.78 s. It is added after the filters and the gate, so it
        // sounds brighter than the voice and is heard although the gate is shut.
        const float squelch = t > 0.78f ? noise.Next() * Decay(t - 0.78f, 0.03f) : 0.0f;
        s[i] = band.Process(tinny.Process(voice, 500.0f), 2600.0f) * gate + 0.5f * squelch;
    }
    return s;
}

struct Recipe {
    std::string_view name;
    // A plain function pointer; the dice rows use lambdas without captures, which convert to it,
    // to fix the variant.
    Samples (*make)();
    // Says that the recipe has already joined its end to its start. It sets no joining in motion;
    // it selects the peak, skips the fade and is passed on in the clip.
    bool seamless;
};

// A new sound needs just a row here: the list of names and the lookup both follow from this table.
constexpr std::array Recipes{
    Recipe{"Shot", Shot, false},
    Recipe{"Hit", Hit, false},
    Recipe{"Explosion", Explosion, false},
    Recipe{"EngineLoop", EngineLoop, true},
    Recipe{"DiceOnRock1", [] { return DiceOnRock(1); }, false},
    Recipe{"DiceOnRock2", [] { return DiceOnRock(2); }, false},
    Recipe{"DiceOnRock3", [] { return DiceOnRock(3); }, false},
    Recipe{"Coin", Coin, false},
    Recipe{"Click", Click, false},
    Recipe{"TimerWarning", TimerWarning, false},
    Recipe{"Whoosh", Whoosh, false},
    Recipe{"Horn", Horn, false},
    Recipe{"Chime", Chime, false},
    Recipe{"Thud", Thud, false},
    Recipe{"MusicLoop", MusicLoop, true},
    Recipe{"Pop", Pop, false},
    Recipe{"Rattle", Rattle, false},
    Recipe{"Fanfare", Fanfare, false},
    Recipe{"Lose", Lose, false},
    Recipe{"Sparkle", Sparkle, false},
    Recipe{"Beep", Beep, false},
    Recipe{"Zap", Zap, false},
    Recipe{"Propeller", Propeller, false},
    Recipe{"Radio", Radio, false},
};

// Built at compile time from Recipes, so the two cannot drift apart. It is a static array, and the
// span that ClipNames returns stays valid for the run.
constexpr auto Names = [] {
    std::array<std::string_view, Recipes.size()> names{};
    for (std::size_t i = 0; i < Recipes.size(); ++i)
        names[i] = Recipes[i].name;
    return names;
}();

} // namespace

std::span<const std::string_view> ClipNames() { return Names; }

// Makes a new clip on every call; ClipLibrary does the caching. An unknown name gives an empty
// optional.
std::optional<AudioClip> SynthesizeClip(std::string_view name)
{
    const auto recipe = std::find_if(Recipes.begin(), Recipes.end(), [name](const Recipe& r) { return r.name == name; });
    if (recipe == Recipes.end())
        return std::nullopt;
    AudioClip clip;
    clip.name = std::string(name);
    clip.sampleRate = Rate;
    clip.samples = recipe->make();
    clip.seamless = recipe->seamless;
    // Loops are held to a slightly lower peak than one-shots.
    Normalize(clip.samples, clip.seamless ? 0.8f : 0.9f);
    // Fading a loop's end would leave a dip to silence at every repeat.
    if (!clip.seamless)
        FadeOut(clip.samples);
    return clip;
}

} // namespace Content::Sounds
