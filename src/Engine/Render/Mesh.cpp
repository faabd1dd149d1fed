#include "Engine/Render/Mesh.h"

#include <algorithm>
#include <limits>

namespace Engine::Render {

namespace {
std::uint64_t NextSerial()
{
    static std::uint64_t next = 1;
    return next++;
}
} // namespace

Mesh::Mesh(std::string meshName) : name(std::move(meshName)), serial(NextSerial()) {}

// A copy is a different mesh to the backends: it gets its own serial.
Mesh::Mesh(const Mesh& other)
    : name(other.name), vertices(other.vertices), indices(other.indices), subMeshes(other.subMeshes),
      bounds(other.bounds), serial(NextSerial())
{
}

Mesh& Mesh::operator=(const Mesh& other)
{
    if (this != &other) {
        name = other.name;
        vertices = other.vertices;
        indices = other.indices;
        subMeshes = other.subMeshes;
        bounds = other.bounds;
        ++revision;
    }
    return *this;
}

Mesh::~Mesh() { ReleasedSerials().push_back(serial); }

std::vector<std::uint64_t>& Mesh::ReleasedSerials()
{
    // Never destroyed: meshes held by function-local statics (a model library's cache) are freed
    // at exit after a list made on first use would be gone.
    static auto& released = *new std::vector<std::uint64_t>;
    return released;
}

SubMesh Mesh::GetSubMesh(int index) const
{
    if (subMeshes.empty())
        return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : SubMesh{};
    if (index < 0 || index >= static_cast<int>(subMeshes.size()))
        return {};
    return subMeshes[static_cast<std::size_t>(index)];
}

void Mesh::MarkChanged()
{
    ++revision;
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vector3 lo{inf, inf, inf};
    Vector3 hi{-inf, -inf, -inf};
    for (const auto& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

} // namespace Engine::Render
