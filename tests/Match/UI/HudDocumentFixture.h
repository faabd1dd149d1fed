#pragma once
// The heads-up display's document as the game scene builds it, on the manual clock with in-memory
// preferences, for driving its panels one at a time.

#include "Content/Layouts/HudLayout.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/UI/UiDocument.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/ShellFixture.h"
#include "Match/UI/NewUIManager.h"

#include <string>
#include <vector>

namespace Testing {

class HudDocumentFixture : public ShellFixture {
protected:
    HudDocumentFixture() : document(Engine::Text::TextShaper::Shared(), textures), art(Content::Layouts::MakeHudArt(textures))
    {
        GameCore::Shared::GameSettings::SetInstance({});
        document.SetScreen({540, 960});
        Content::Layouts::BuildHud(document.Root(), art);
        for (const auto& sticker : art.stickers)
            stickers.push_back({sticker.name, sticker.frames, sticker.framesPerSecond});
    }
    ~HudDocumentFixture() override { GameCore::Shared::GameSettings::SetInstance({}); }

    Engine::UI::Element& Root() { return document.Root(); }
    Engine::UI::Element& Find(const std::string& name)
    {
        auto* found = document.Root().Q(name);
        if (found == nullptr)
            throw std::logic_error("no element " + name);
        return *found;
    }

    // A press and release at the centre of an element, after a layout pass.
    bool Tap(const Engine::UI::Element& element)
    {
        document.Update();
        const auto bound = element.WorldBound();
        const auto screen = document.PanelToScreen({bound.x + bound.width / 2, bound.y + bound.height / 2});
        using Kind = Engine::Platform::PointerEvent::Kind;
        const bool taken = document.HandleEvent(Engine::Platform::PointerEvent{Kind::Down, screen, 0, true});
        document.HandleEvent(Engine::Platform::PointerEvent{Kind::Up, screen, 0, false});
        document.Update();
        return taken;
    }

    Engine::Render::TextureStore textures;
    Engine::UI::UiDocument document;
    Content::Layouts::HudArt art;
    std::vector<UI::NewUIManager::Sticker> stickers;
};

} // namespace Testing
