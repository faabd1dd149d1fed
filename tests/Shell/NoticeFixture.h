/*
 * Gives a test both notice managers running in a loaded "Connection" scene. The constructor opens
 * AuthToken on in-memory storage, registers the scene's builder, subscribes the layout step to the
 * world's draw event, then loads the scene and steps two frames. From then on each stepped frame
 * also lays out both documents, and Tap depends on that because it aims at the bounds of the
 * latest layout. The destructor clears the message box hooks and closes AuthToken while the
 * storage members still exist.
 */
#pragma once
// A start-up scene with the registry and both notices, on the manual clock, with the notices'
// documents laid out every frame as the app does (a phone screen of 1080 x 1920 pixels), and taps
// at panel points.

#include "Engine/Core/World.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/MemoryProtectedStorage.h"
#include "Services/Managers/DDOLManager.h"
#include "Services/AuthToken.h"
#include "Support/EngineFixture.h"
#include "Shell/UI/MessageManager.h"
#include "Shell/UI/Toast/ToastManager.h"

#include <functional>

namespace Testing {

class NoticeFixture : public EngineFixture {
protected:
    // The scoped installers take references to preferences and storage, so those two are declared
    // before them: they are built first and destroyed last.
    NoticeFixture() : installedPreferences(preferences), installedStorage(storage)
    {
        AuthToken::Open(preferences, storage);
        auto& world = Engine::Core::World::Main();
        world.RegisterScene("Connection", [this](Engine::Core::Scene&) {
            ++connectionLoads;
            Engine::Core::GameObject::Create("MessageManager").AddComponent<UI::MessageManager>();
            Engine::Core::GameObject::Create("ToastManager").AddComponent<UI::Toast::ToastManager>();
            Engine::Core::GameObject::Create("DDOLManager").AddComponent<Managers::DDOLManager>();
            // Still empty during the constructor's own load, so a test that sets it sees it run
            // from the next load of the scene on.
            if (extraStartUp)
                extraStartUp();
        });
        draw = world.OnDraw.Subscribe([] {
            for (Engine::UI::UiDocument* document : Documents()) {
                document->SetScreen({1080, 1920});
                document->Update();
            }
        });
        world.LoadScene("Connection");
        Frames(2);
    }
    ~NoticeFixture() override
    {
        // The hooks are static and would otherwise carry over into the next test.
        UI::MessageManager::AppHooks() = {};
        AuthToken::Close();
    }

    static std::vector<Engine::UI::UiDocument*> Documents()
    {
        // The box comes before the toasts, and painting in this order puts the toasts on top. A
        // manager that is gone, or has no document, is left out.
        std::vector<Engine::UI::UiDocument*> documents;
        if (auto* box = UI::MessageManager::Instance.Get(); box && box->Document())
            documents.push_back(box->Document());
        if (auto* list = UI::Toast::ToastManager::Instance.Get(); list && list->Document())
            documents.push_back(list->Document());
        return documents;
    }

    // A press and release at the centre of an element; gives whether the document took the press.
    static bool Tap(Engine::UI::UiDocument& document, const Engine::UI::Element& element)
    {
        const Engine::Platform::Rect bound = element.WorldBound();
        const Engine::Platform::Vector2 panel{bound.x + bound.width / 2, bound.y + bound.height / 2};
        const Engine::Platform::Vector2 screen = document.PanelToScreen(panel);
        using Kind = Engine::Platform::PointerEvent::Kind;
        // The result is that of the press alone; the release is sent either way, so no pointer
        // stays down for the next tap.
        const bool taken = document.HandleEvent(Engine::Platform::PointerEvent{Kind::Down, screen, 0, true});
        document.HandleEvent(Engine::Platform::PointerEvent{Kind::Up, screen, 0, false});
        return taken;
    }

    Engine::Storage::MemoryPreferences preferences;
    Engine::Storage::MemoryProtectedStorage storage;
    Engine::Storage::ScopedPreferences installedPreferences;
    Engine::Storage::ScopedProtectedStorage installedStorage;
    Engine::Core::Subscription draw;
    std::function<void()> extraStartUp;
    int connectionLoads = 0;
};

} // namespace Testing
