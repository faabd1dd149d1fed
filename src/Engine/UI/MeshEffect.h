#pragma once
// Mesh effects: components that may rewrite a graphic's triangles before they are drawn (a drop
// shadow, an outline). The graphic's mesh is a stream of triangle vertices (VertexHelper); an
// effect reads it, changes it and puts it back. Setting an effect's properties marks the graphic's
// mesh for rebuild.
//
// The painter runs the live effects of an element on the quads of its own drawing (background,
// picture, text; not its children's), each quad as two triangles in the canvas's panel units with
// y up. The draw list holds quads, so the triangles come back as the quads they bound, the k-th six
// vertices taking the look of the k-th quad (modulo the quad count): effects that move, scale,
// tint or copy rectangles (shadows, outlines) draw exactly.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

#include <cstddef>
#include <vector>

namespace Engine::UI {

class Element;

struct UIVertex {
    Engine::Core::Vector3 position;
    Engine::Core::Color32 color{255, 255, 255, 255};
    Engine::Core::Vector2 uv0;
    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// A graphic's mesh as a list of triangles' vertices, three per triangle.
class VertexHelper {
public:
    VertexHelper() = default;
    explicit VertexHelper(std::vector<UIVertex> triangles) : stream(std::move(triangles)) {}

    void GetUIVertexStream(std::vector<UIVertex>& out) const { out = stream; }
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& triangles) { stream = triangles; }
    void Clear() { stream.clear(); }
    [[nodiscard]] std::size_t CurrentVertCount() const { return stream.size(); }
    [[nodiscard]] const std::vector<UIVertex>& Stream() const { return stream; }

private:
    std::vector<UIVertex> stream;
};

class BaseMeshEffect : public Engine::Core::Component {
public:
    BaseMeshEffect() { Live().push_back(this); }
    ~BaseMeshEffect() override { std::erase(Live(), this); }
    BaseMeshEffect(const BaseMeshEffect&) = delete;
    BaseMeshEffect& operator=(const BaseMeshEffect&) = delete;

    // The graphic whose mesh this rewrites; may be absent.
    Element* graphic = nullptr;

    // The active effects on a graphic, in the order they were made.
    template <class Visit>
    static void ForEachOn(const Element& element, Visit&& visit)
    {
        for (BaseMeshEffect* effect : Live())
            if (effect->graphic == &element && effect->IsActiveAndEnabled())
                visit(*effect);
    }

    virtual void ModifyMesh(VertexHelper& mesh) = 0;

    // Times the graphic's mesh was marked for rebuild.
    [[nodiscard]] int VerticesDirtied() const { return dirtied; }

protected:
    void SetVerticesDirty()
    {
        if (graphic != nullptr)
            ++dirtied;
    }

private:
    // Few effects live at once, so the painter's look-up walks them all.
    static std::vector<BaseMeshEffect*>& Live()
    {
        static std::vector<BaseMeshEffect*> live;
        return live;
    }
    int dirtied = 0;
};

} // namespace Engine::UI
