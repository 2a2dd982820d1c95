/*
 * Mixes tones, pads and filtered noise into one float buffer and turns the result into a 16-bit
 * WAV. The shape methods compute each sample from its time within the note and hand it to Add,
 * which sums it in, so layers can overlap. Those sums may pass 1, so Normalise belongs after the
 * last shape and before WriteWav, which clips what is still outside -1..1.
 */
#include "tools/soundsynth/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace tc::soundsynth {

namespace {

constexpr double kTau = 6.283185307179586;

// WAV fields are little-endian; shifting out the low byte first gives that order on any host, so
// 0x01020304 is written as 04 03 02 01.
void PutU32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
}

} // namespace

// At least one sample is kept even for zero seconds, so the modulo in Add never divides by zero.
SampleBuffer::SampleBuffer(double seconds, bool loop)
    : m_Samples(static_cast<std::size_t>(std::max(1.0, seconds * kRate)), 0.f), m_Loop(loop) {}

void SampleBuffer::Add(long long index, float value) {
    const auto size = static_cast<long long>(m_Samples.size());
    // C++ % keeps the sign, hence the second step: with size 100, index -3 stays -3, then becomes
    // 97.
    if (m_Loop)
        index = ((index % size) + size) % size;
    else if (index < 0 || index >= size)
        return;
    m_Samples[static_cast<std::size_t>(index)] += value;
}

void SampleBuffer::Tone(double start, double length, double hz, double endHz, float gain, double decay,
                        double attack, int harmonics) {
    const auto first = static_cast<long long>(start * kRate);
    const auto count = static_cast<long long>(length * kRate);
    double phase = 0.0;
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = hz + (endHz - hz) * (t / length);
        // Phase is summed step by step because f changes: sin(kTau * f * t) would reach 1320 Hz at
        // the end of a 440 to 880 glide.
        phase += kTau * f / kRate;
        // Both branches meet at 1 when t equals attack, and an attack of 0 skips the division.
        double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        // A short release so a note cut by its length does not click.
        const double left = length - t;
        if (left < 0.01)
            env *= left / 0.01;
        double v = 0.0;
        double weight = 1.0;
        for (int h = 1; h <= harmonics; ++h) {
            v += weight * std::sin(phase * h);
            weight *= 0.35;
        }
        Add(first + i, static_cast<float>(gain * env * v));
    }
}

void SampleBuffer::Pad(double start, double length, double hz, float gain) {
    const auto first = static_cast<long long>(start * kRate);
    const auto count = static_cast<long long>(length * kRate);
    // A third of the length caps the fade so the two ramps never meet: 0.6 s fades over 0.2 s, 3 s
    // over 0.4 s.
    const double fade = std::min(0.4, length / 3.0);
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / fade, (length - t) / fade});
        // Two slightly detuned sines make the pad breathe instead of buzz.
        const double v = std::sin(kTau * hz * t) + 0.6 * std::sin(kTau * hz * 1.003 * t) +
                         0.2 * std::sin(kTau * hz * 2.0 * t);
        // 1.8 is the sum of the three sine weights, which keeps the pad within gain.
        Add(first + i, static_cast<float>(gain * env * v / 1.8));
    }
}

void SampleBuffer::Noise(double start, double length, double fromHz, double toHz, float gain, double attack,
                         double decay) {
    const auto first = static_cast<long long>(start * kRate);
    const auto count = static_cast<long long>(length * kRate);
    double low = 0.0;
    double low2 = 0.0;
    for (long long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Xorshift step: a non-zero state never becomes zero, and it carries on between calls, so
        // two bursts in one buffer differ.
        m_Noise ^= m_Noise << 13;
        m_Noise ^= m_Noise >> 17;
        m_Noise ^= m_Noise << 5;
        const double white = static_cast<double>(m_Noise) / 2147483648.0 - 1.0;
        const double cut = fromHz + (toHz - fromHz) * (t / length);
        // Smoothing factor for this cut-off: 1000 Hz gives about 0.13, and 0 Hz gives 0, which
        // lets nothing through.
        const double a = 1.0 - std::exp(-kTau * cut / kRate);
        low += a * (white - low);
        low2 += a * (low - low2);
        double env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
        const double left = length - t;
        if (left < 0.01)
            env *= left / 0.01;
        Add(first + i, static_cast<float>(gain * env * low2 * 2.0));
    }
}

void SampleBuffer::Normalise(float peak) {
    float loudest = 0.f;
    for (float s : m_Samples)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is; scaling it would divide by zero.
    if (loudest <= 0.f)
        return;
    const float k = peak / loudest;
    for (float& s : m_Samples)
        s *= k;
}

bool SampleBuffer::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const auto bytes = static_cast<std::uint32_t>(m_Samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
    PutU32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, kRate);
    PutU32(out, kRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, bytes);
    for (float s : m_Samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return static_cast<bool>(out);
}

} // namespace tc::soundsynth
