/*
 * Builds the start-up scene by creating one object per kept service and attaching its component,
 * with the connection controller last. Register only hands Build to the world as a function, so
 * none of these objects exists until the scene is built. The controller then gets its addresses
 * from ConnectionSettings::Current(), which must therefore hold the loaded settings before the
 * scene is built.
 */
#include "Shell/ConnectionScene.h"

#include "Link/Brisko/Core/WebSocketClient.h"
#include "Link/Brisko/Handlers/ListenersManager.h"
#include "Brisko/Sample/Scripts/WebSocketClientController.h"
#include "Services/Managers/DDOLManager.h"
#include "Misc/EventSystemDDOL.h"
#include "Misc/PictureCacheDDOL.h"
#include "Services/ClientSettings.h"
#include "Shell/ConnectionSettings.h"
#include "UI/MessageManager.h"
#include "UI/Toast/ToastManager.h"

namespace ConnectionScene {

using Engine::Core::GameObject;

void Register() { Engine::Core::World::Main().RegisterScene(Name, Build); }

void Build(Engine::Core::Scene&)
{
    // The registry first, so that the services after it are recorded at once rather than queued.
    GameObject::Create("DDOLManager").AddComponent<Managers::DDOLManager>();
    GameObject::Create("ClientSettings").AddComponent<ClientSettings>();
    GameObject::Create("MessageManager").AddComponent<UI::MessageManager>();
    GameObject::Create("ToastManager").AddComponent<UI::Toast::ToastManager>();
    // Like the picture cache below, this component adds its own object to DDOLManager while
    // waking.
    GameObject::Create("EventSystem").AddComponent<Misc::EventSystemDDOL>();
    GameObject::Create("PictureCache").AddComponent<Misc::PictureCacheDDOL>();
    GameObject::Create("WebSocketClient").AddComponent<Brisko::Core::WebSocketClient>();
    GameObject::Create("ListenersManager").AddComponent<Brisko::Handlers::ListenersManager>();

    const ConnectionSettings& settings = ConnectionSettings::Current();
    auto& controller = GameObject::Create("WebSocketClientController").AddComponent<Brisko::Sample::Scripts::WebSocketClientController>();
    // These fields are set after AddComponent has returned, so code running inside AddComponent
    // still sees the controller's initial values.
    controller.defaultUrl = settings.ServerUrl;
    controller.urlAddress = settings.LookupUrl;
    controller.allowInsecureRemote = settings.AllowInsecureRemote;
}

} // namespace ConnectionScene
