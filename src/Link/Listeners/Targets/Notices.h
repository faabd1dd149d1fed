#pragma once
// The message box and the toasts (UI.MessageManager, UI.Toast.ToastManager), registered by the
// shell. Server texts are plain text.

#include "Engine/Core/Math.h"
#include "GameCore/Shared/DTO/MessageDto.h"
#include "Link/Listeners/Targets/Target.h"

#include <optional>
#include <string>

namespace Listeners::Targets {

class INotices {
public:
    virtual ~INotices() = default;
    // Queues a message box.
    virtual void ShowMessage(const GameCore::Shared::DTO::MessageDto& message) = 0;
    // Adds a toast; a colour left out keeps the toast list's own.
    virtual void ShowToast(const std::string& text, float duration, bool tapToClose,
                           std::optional<Engine::Core::Color> fieldColor,
                           std::optional<Engine::Core::Color> textColor) = 0;
};

} // namespace Listeners::Targets
