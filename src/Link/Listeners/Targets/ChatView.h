#pragma once
// The global chat view of the menu (Menu.Chat.ChatView), registered while a live one exists.

#include "GameCore/Shared/DTO/ChatRecords.h"
#include "Link/Listeners/Targets/Target.h"

#include <string>
#include <vector>

namespace Listeners::Targets {

class IChatView {
public:
    virtual ~IChatView() = default;
    virtual void OnJoinChat(const std::vector<GameCore::Shared::DTO::ChatMessageResponseDto>& history) = 0;
    virtual void LockChat(const std::string& message) = 0;
    virtual void AddMessage(const GameCore::Shared::DTO::ChatMessageResponseDto& message) = 0;
};

} // namespace Listeners::Targets
