#pragma once
// The loading screen of the start-up scene: a bar that fills while the connection is made, the
// version label, and the splash picture the last login reply named.
//
// When it starts the bar fills to 0.3 over 1 s. Once the login screen reports the connection
// (OnServerConnected) the bar fills the rest of the way, never before 1 s of the screen's life,
// over fakeLoadingTime (the splash duration when a splash is configured), and then tells the
// login screen that loading is done. A second report restarts the final fill from where the bar
// stands.

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/Tween.h"

namespace Engine::UI {
class Element;
class Image;
class Label;
} // namespace Engine::UI

namespace Loading {

class LoadingScreen final : public Engine::Core::Component {
public:
    LoadingScreen();
    ~LoadingScreen() override;

    // Set with the scene.
    Engine::UI::Image* loadingBarFill = nullptr;
    Engine::UI::Image* backgroundImage = nullptr;
    // Seconds of the final fill when no splash picture is configured.
    float fakeLoadingTime = 1.0f;
    Engine::UI::Label* versionText = nullptr;
    // The screen's whole element, hidden by Hide.
    Engine::UI::Element* root = nullptr;

    void OnServerConnected();
    void Hide();

    [[nodiscard]] float Timer() const { return _timer; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Core::Task<void> FinalFill(int generation);
    Engine::Tween::Tween Fill(float to, float duration);

    float _timer = 0;
    Engine::Tween::Tween fillTween;
    // Counts the final fills started: an older one that wakes up finds itself replaced and ends.
    int fillGeneration = 0;
};

} // namespace Loading
