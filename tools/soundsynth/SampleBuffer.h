#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tc::soundsynth {

// A mono float buffer at a fixed rate with the few shapes the recipes are made of. A looping
// buffer wraps every write around its end, so a note that rings past the last bar sounds again
// at the start and the loop has no seam.
class SampleBuffer {
public:
    static constexpr int kRate = 44100;

    SampleBuffer(double seconds, bool loop);

    double Seconds() const { return static_cast<double>(m_Samples.size()) / kRate; }
    bool Loop() const { return m_Loop; }
    const std::vector<float>& Samples() const { return m_Samples; }

    // A tone with a plucked envelope (quick attack, exponential decay) and a few soft harmonics.
    // The frequency glides from hz to endHz over the note.
    void Tone(double start, double length, double hz, double endHz, float gain, double decay,
              double attack = 0.005, int harmonics = 3);
    // A held chord tone: slow attack and release, for pads.
    void Pad(double start, double length, double hz, float gain);
    // Noise through a one-pole low-pass whose cut-off glides; envelope rises over attack, then decays.
    void Noise(double start, double length, double fromHz, double toHz, float gain, double attack,
               double decay);

    // Scales so the loudest sample reaches peak (0..1).
    void Normalise(float peak);
    // 16-bit PCM mono WAV.
    bool WriteWav(const std::string& path) const;

private:
    void Add(long long index, float value);

    std::vector<float> m_Samples;
    bool m_Loop;
    std::uint32_t m_Noise = 0x2545F491u;
};

} // namespace tc::soundsynth
