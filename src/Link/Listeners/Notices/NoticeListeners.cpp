/*
 * Turns three server messages into calls on registered targets: toasts and message boxes go to
 * INotices, addresses to IBrowser. Each handler looks its target up when the message arrives, so a
 * message that comes while none is registered shows nothing and is not kept for later. Missing
 * toast or message records are replaced by empty ones first, while an address has to pass
 * IsWebAddress.
 */
#include "Link/Listeners/Notices/NoticeListeners.h"

#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/Browser.h"
#include "Link/Listeners/Targets/Notices.h"
#include "Engine/Core/Utilities/Logger.h"

namespace Listeners {

using Targets::Target;

namespace {

std::optional<Engine::Core::Color> EngineColor(const std::optional<GameCore::Color>& color)
{
    // An absent colour stays absent instead of becoming a default one, so ShowToast can tell "not
    // given" from a real colour.
    if (!color)
        return std::nullopt;
    return color->ToEngineColor();
}

} // namespace

void Toast::Config() { Name = ListenerKeys::Toast; }

Engine::Core::Task<void> Toast::OnMessageReceived(std::optional<DTO::ToastDto> response)
{
    const DTO::ToastDto toast = OrEmpty(std::move(response), "Toast", "ToastDto");
    if (auto* notices = Target<Targets::INotices>::Get())
        notices->ShowToast(toast.Text, toast.Duration, toast.TapToClose, EngineColor(toast.FieldColor),
                           EngineColor(toast.TextColor));
    co_return;
}

void Message::Config() { Name = ListenerKeys::Message; }

Engine::Core::Task<void> Message::OnMessageReceived(std::optional<DTO::MessageDto> response)
{
    const DTO::MessageDto message = OrEmpty(std::move(response), "Message", "MessageDto");
    if (auto* notices = Target<Targets::INotices>::Get())
        notices->ShowMessage(message);
    co_return;
}

void OpenUrl::Config() { Name = ListenerKeys::OpenUrl; }

Engine::Core::Task<void> OpenUrl::OnMessageReceived(std::string response)
{
    // The address is the server's text: anything but a web address could start another program.
    if (!Targets::IsWebAddress(response)) {
        Logger::LogWarning("ServerListeners | OpenUrl | refused an address that is not http or https");
        co_return;
    }
    // A missing browser target is passed over silently; the warning below is logged only when a
    // registered one returns false.
    if (auto* browser = Target<Targets::IBrowser>::Get())
        if (!browser->Open(response))
            Logger::LogWarning("ServerListeners | OpenUrl | no browser could be started");
    co_return;
}

} // namespace Listeners
