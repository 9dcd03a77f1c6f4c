// Draws the feedback sounds of the inline questions: nine short rising chimes for a right answer
// ("win0.wav" .. "win8.wav") and nine falling ones for a wrong answer ("lose0.wav" .. "lose8.wav"),
// 16-bit mono PCM at 22050 Hz.
//
//   dealcraft_sounds <folder>          writes the eighteen files
//   dealcraft_sounds --check <folder>  fails unless the folder holds what would be written
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

// A note of the equal-tempered scale, in semitones from A4.
double pitch(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// One bell-like note: a fundamental, a softer octave and a faint twelfth, dying away.
void add_note(std::vector<double>& out, double start_s, double freq, double length_s, double volume, double decay) {
    const int begin = static_cast<int>(start_s * RATE);
    const int n = static_cast<int>(length_s * RATE);
    if (static_cast<int>(out.size()) < begin + n) out.resize(static_cast<std::size_t>(begin + n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / RATE;
        const double attack = std::min(1.0, t / 0.006);
        const double env = attack * std::exp(-t * decay);
        const double v = std::sin(2 * PI * freq * t) + 0.35 * std::sin(2 * PI * 2 * freq * t) +
                         0.12 * std::sin(2 * PI * 3 * freq * t);
        out[static_cast<std::size_t>(begin + i)] += volume * env * v;
    }
}

std::vector<std::int16_t> to_samples(const std::vector<double>& wave) {
    double peak = 0;
    for (double v : wave) peak = std::max(peak, std::fabs(v));
    const double scale = peak > 0 ? 0.7 * 32767.0 / peak : 0;
    std::vector<std::int16_t> s(wave.size());
    for (std::size_t i = 0; i < wave.size(); ++i) {
        // A short fade at the very end so that no click is heard.
        const double tail = std::min(1.0, static_cast<double>(wave.size() - i) / (0.01 * RATE));
        s[i] = static_cast<std::int16_t>(std::lround(wave[i] * scale * tail));
    }
    return s;
}

// Right answers: a major arpeggio upwards, each variant in another key and rhythm.
std::vector<std::int16_t> win_sound(int n) {
    static const int keys[9] = {3, 5, 7, 2, 8, 0, 4, 6, 1};  // semitones above C5
    const int root = 3 + keys[n];                            // C5 is 3 semitones above A4
    const int steps[3] = {0, 4, 7};
    const double gap = 0.075 + 0.01 * (n % 3);
    std::vector<double> w;
    for (int i = 0; i < 3; ++i) add_note(w, i * gap, pitch(root + steps[i]), 0.45, 1.0, 7.0);
    if (n % 2 == 0) add_note(w, 3 * gap, pitch(root + 12), 0.5, 0.8, 6.0);  // the octave on top
    return to_samples(w);
}

// Wrong answers: two or three lower notes falling, slower and duller.
std::vector<std::int16_t> lose_sound(int n) {
    static const int keys[9] = {0, 2, -2, 3, -1, 1, -3, 4, -4};
    const int root = -2 + keys[n];  // around G4
    const int falls[3] = {0, -3, -6};
    const double gap = 0.16 + 0.015 * (n % 3);
    const int notes = n % 3 == 2 ? 3 : 2;
    std::vector<double> w;
    for (int i = 0; i < notes; ++i) add_note(w, i * gap, pitch(root + falls[i]), 0.5, 1.0, 8.0);
    return to_samples(w);
}

std::string wave_file(const std::vector<std::int16_t>& s) {
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    const std::uint32_t data = static_cast<std::uint32_t>(s.size() * 2);
    out += "RIFF";
    u32(36 + data);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data);
    for (std::int16_t v : s) u16(static_cast<std::uint16_t>(v));
    return out;
}

std::string name_of(bool win, int n) { return std::string(win ? "win" : "lose") + std::to_string(n) + ".wav"; }

// The same file, allowing the last bit of a sample to differ where the maths library rounds otherwise.
bool same_sound(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.compare(0, 44, b, 0, 44) != 0) return false;
    for (std::size_t i = 44; i + 1 < a.size(); i += 2) {
        const int x = static_cast<std::int16_t>(static_cast<unsigned char>(a[i]) | (static_cast<unsigned char>(a[i + 1]) << 8));
        const int y = static_cast<std::int16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
        if (std::abs(x - y) > 1) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[argc - 1];
    int failures = 0;
    for (int win = 0; win < 2; ++win)
        for (int n = 0; n < 9; ++n) {
            const std::string bytes = wave_file(win ? win_sound(n) : lose_sound(n));
            const std::string path = folder + "/" + name_of(win != 0, n);
            if (check) {
                std::ifstream in(path, std::ios::binary);
                const std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                if (!same_sound(have, bytes)) {
                    std::fprintf(stderr, "sounds: %s is not what the generator draws\n", path.c_str());
                    ++failures;
                }
                continue;
            }
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "sounds: could not write %s\n", path.c_str());
                ++failures;
            }
        }
    return failures ? 1 : 0;
}
