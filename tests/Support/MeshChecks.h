#pragma once
// Checks of built meshes, for the tests of the mesh builder and of the art made with it.

#include "Engine/Core/Math.h"
#include "Engine/Render/Mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

// Every triangle faces where its corners' normals point, and every normal has unit length: what
// back-face culling and lighting need.
inline void ExpectWellFormed(const Engine::Render::Mesh& mesh, const std::string& what)
{
    using Engine::Core::Vector3;
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << what;
    for (const auto& v : mesh.vertices)
        ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << what;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices.at(mesh.indices[t]);
        const auto& b = mesh.vertices.at(mesh.indices[t + 1]);
        const auto& c = mesh.vertices.at(mesh.indices[t + 2]);
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0) << what << ", triangle " << t / 3;
    }
}

} // namespace Testing
