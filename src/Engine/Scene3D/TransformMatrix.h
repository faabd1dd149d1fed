#pragma once
// The matrices of a transform: its local pose as a matrix, and local to world through every
// parent (exact under non-uniform scale, where the lossy scale is not).

#include "Engine/Core/GameObject.h"
#include "Engine/Render/Matrix4x4.h"

namespace Engine::Scene3D {

[[nodiscard]] inline Engine::Render::Matrix4x4 LocalMatrix(const Engine::Core::Transform& t)
{
    return Engine::Render::Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
}

[[nodiscard]] inline Engine::Render::Matrix4x4 LocalToWorldMatrix(const Engine::Core::Transform& t)
{
    const Engine::Core::Transform* parent = t.Parent();
    return parent != nullptr ? LocalToWorldMatrix(*parent) * LocalMatrix(t) : LocalMatrix(t);
}

} // namespace Engine::Scene3D
