// Applies arbitrary text as the settings patch of a match start. Whatever the patch, the
// settings must stay usable afterwards: the record check passes and a prize box can always draw.

#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/SettingsPatcher.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace GameCore::Shared;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    boost::json::value patch;
    try {
        patch = Engine::Json::Parse(text);
    } catch (const Engine::Json::JsonError&) {
        return 0;
    }
    if (!patch.is_object()) {
        return 0;
    }
    GameSettings settings;
    try {
        SettingsPatcher::ApplyPatch(settings, patch.get_object());
    } catch (const SettingsPatchError&) {
    }
    if (CheckRecord(settings)) {
        std::abort();
    }
    (void)settings.PrizeBoxDrops.GetRandomDrop(PrizeBoxDropManager::OrdinaryMinimumPrizeGems);
    (void)settings.PrizeBoxDrops.GetRandomDrop(PrizeBoxDropManager::UnluckyMinimumPrizeGems);
    (void)SettingsPatcher::CreatePatch(GameSettings{}, settings);
    return 0;
}
