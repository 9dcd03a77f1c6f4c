#pragma once
#include <cstdint>
#include <string>

// A short wave file: 16-bit mono PCM at 22,050 samples a second, samples of silence.
inline std::string minimal_wave(std::uint32_t samples = 64) {
    auto u32 = [](std::uint32_t v) {
        std::string s;
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    const std::uint32_t data = samples * 2;
    return "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) +
           u16(16) + "data" + u32(data) + std::string(data, '\0');
}
