#pragma once
// The shape of the handlers that only pass their record to one panel of the menu: the record
// (a null one read as empty), then the panel's entry point, when the menu and that panel exist.
//
//     class ViewProfile final : public PanelListener<ViewProfile, DTO::ViewProfileResponseDto,
//                                                    Targets::IProfileView, &Targets::IMenu::ProfileView,
//                                                    &Targets::IProfileView::ViewProfile> {
//     public:
//         void Config() override { Name = ListenerKeys::ViewProfile; }
//     };

#include "Link/Brisko/Handlers/Listener.h"
#include "Engine/Core/Task.h"
#include "Link/Listeners/ListenerSupport.h"
#include "Link/Listeners/Targets/Menu.h"

#include <boost/core/type_name.hpp>

#include <optional>
#include <string>

namespace Listeners {

// A class name without its namespace, for log lines.
template <class T>
[[nodiscard]] const std::string& ShortTypeName()
{
    static const std::string name = [] {
        std::string full = boost::core::type_name<T>();
        const auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }();
    return name;
}

template <class Handler, class Record, class Panel, Panel* (Targets::IMenu::*PanelOf)(),
          void (Panel::*Handle)(const Record&)>
class PanelListener : public Brisko::Handlers::Listener<std::optional<Record>> {
public:
    Engine::Core::Task<void> OnMessageReceived(std::optional<Record> response) override
    {
        const Record record = OrEmpty(std::move(response), ShortTypeName<Handler>(), ShortTypeName<Record>());
        if (auto* menu = Targets::Menu())
            if (Panel* panel = (menu->*PanelOf)())
                (panel->*Handle)(record);
        co_return;
    }
};

} // namespace Listeners
