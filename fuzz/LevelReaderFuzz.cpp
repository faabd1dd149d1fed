// Reads arbitrary text as a level, the way the menu's start-up data delivers one, and runs the
// check a board runs before building on it. A level that passes must have every index it names
// inside its track.

#include "GameCore/Shared/Models/Level.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using GameCore::Shared::Models::Level;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Level level;
    try {
        level = GameCore::Shared::Models::ReadLevel(text);
    } catch (const Engine::Json::JsonError&) {
        return 0;
    }
    if (GameCore::Shared::Models::CheckLevel(level)) {
        return 0;
    }
    const auto count = static_cast<long long>(level.Tiles.size());
    auto inside = [count](int index) { return index >= 0 && index < count; };
    if (count < 2 || !inside(level.StatingTile)) std::abort();
    for (int index : level.PrizeBoxes) if (!inside(index)) std::abort();
    for (int index : level.LandMines) if (!inside(index)) std::abort();
    (void)Engine::Json::Write(level);
    return 0;
}
