#pragma once
// The board's full-screen colour pass: every picture of the camera on this object is drawn through
// `material` (copied unchanged when none is set). The material's "_StartTime" says when the colour
// comes back: -100 when the component starts (long past: full colour), 100 while the board is
// being built, then the moment the board is complete.

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"

class PostProcessing final : public Engine::Core::Component {
public:
    // The material property id of "_StartTime".
    static int StartTime();

    Engine::Render::MaterialPtr material;

    // Seconds since the scene was loaded.
    void SetStartTime(float time);

protected:
    void Start() override;
};
