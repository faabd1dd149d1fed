/*
 * Fills byte spans from the kernel, from a repeating list or from a mixed 64-bit counter, while
 * Current and Install delegate to Installed.
 */
#include "Engine/Core/Random.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/random.h>
#include <utility>

namespace Engine::Core {

using InstalledSource = Installed<RandomSource, SystemRandomSource>;

RandomSource& RandomSource::Current() { return InstalledSource::Current(); }

RandomSource* RandomSource::Install(RandomSource* source) { return InstalledSource::Install(source); }

void SystemRandomSource::Fill(std::span<std::uint8_t> bytes)
{
    std::size_t done = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so each round
    // asks only for the rest.
    while (done < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("getrandom failed: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(got);
    }
}

void SequenceRandomSource::Fill(std::span<std::uint8_t> out)
{
    if (bytes.empty())
        throw std::logic_error("SequenceRandomSource has no bytes");
    // drawn carries over between calls: with 3 bytes, two fills of 2 read indexes 0, 1, then 2, 0.
    for (auto& byte : out)
        byte = bytes[drawn++ % bytes.size()];
}

void SeededRandomSource::Fill(std::span<std::uint8_t> out)
{
    std::size_t i = 0;
    while (i < out.size()) {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Low byte first; unused bytes of z are dropped, so two fills of 4 differ from one of 8.
        for (int b = 0; b < 8 && i < out.size(); ++b, ++i)
            out[i] = static_cast<std::uint8_t>(z >> (8 * b));
    }
}

} // namespace Engine::Core
