#pragma once
// Screen metrics that scene code reads: the size in pixels of what the screen's cameras draw.
// The scene renderer sets them from the framebuffer every frame; tests and headless runs may set
// them by hand. Pointer positions in game code are pixels with y counted from the bottom.

namespace Engine::Scene3D {

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
};

} // namespace Engine::Scene3D
