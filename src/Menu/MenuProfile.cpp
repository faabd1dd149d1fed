/*
 * Copies ClientData into the badge's texts, avatar and ring one value at a time, leaving out a
 * widget whose pointer is null, so an update may come while the badge is only partly set.
 */
#include "Menu/MenuProfile.h"

#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "Link/ClientData.h"
#include "Shell/ResourceManager.h"

#include <algorithm>
#include <string>

namespace Menu {

void MenuProfile::UpdateDisplayName()
{
    if (nameText != nullptr)
        nameText->text = ClientData::DisplayName.value_or("");
}

void MenuProfile::UpdateAvatar()
{
    if (avatarImage == nullptr)
        return;
    avatarImage->sprite = ResourceManager::GetAvatar(ClientData::Avatar);
    avatarImage->tintColor = Engine::Core::Color::White();
}

void MenuProfile::UpdateLevel()
{
    if (levelText != nullptr)
        levelText->text = std::to_string(ClientData::Level);
}

void MenuProfile::UpdateXpProgress()
{
    // XpProgress counts in percent: 45 fills 0.45 of the ring, while -5 gives an empty ring and
    // 120 a full one.
    if (levelImage != nullptr)
        levelImage->fillAmount = std::clamp(ClientData::XpProgress / 100.0f, 0.0f, 1.0f);
}

} // namespace Menu
