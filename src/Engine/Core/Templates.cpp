/*
 * Keeps one process-wide map from name to builder function and runs a builder each time a copy of
 * its tree is wanted. Register fills the map and the other methods look names up in it. Both
 * Instantiate overloads that take a pose build through the plain one, then move the root it
 * returns.
 */
#include "Engine/Core/Templates.h"

#include <map>
#include <stdexcept>

namespace Engine::Core {
namespace {

std::map<std::string, Templates::Builder, std::less<>>& Builders()
{
    // Created on the first call, so Register works even during static initialisation elsewhere.
    // std::less<> lets find take a string_view without building a string.
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

} // namespace

void Templates::Register(std::string name, Builder builder)
{
    // Refused here, because an empty std::function would otherwise throw only when it is
    // instantiated.
    if (!builder)
        throw std::invalid_argument("Templates::Register | no builder for " + name);
    Builders()[std::move(name)] = std::move(builder);
}

void Templates::Unregister(std::string_view name)
{
    auto& builders = Builders();
    if (const auto it = builders.find(name); it != builders.end())
        builders.erase(it);
}

bool Templates::Has(std::string_view name) { return Builders().find(name) != Builders().end(); }

std::vector<std::string> Templates::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders())
        names.push_back(name);
    return names;
}

GameObject& Templates::Instantiate(std::string_view name, GameObject* parent)
{
    const auto& builders = Builders();
    const auto it = builders.find(name);
    if (it == builders.end())
        throw std::out_of_range("Templates | Instantiate | Unknown template: " + std::string(name));
    // A copy: the builder may register further templates while it runs.
    const Builder builder = it->second;
    return builder(parent);
}

GameObject& Templates::Instantiate(std::string_view name, Vector3 position, GameObject* parent)
{
    GameObject& root = Instantiate(name, parent);
    // Must follow the build, since the builder sets a position of its own.
    root.transform().SetPosition(position);
    return root;
}

GameObject& Templates::Instantiate(std::string_view name, Vector3 position, Quaternion rotation, GameObject* parent)
{
    GameObject& root = Instantiate(name, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

} // namespace Engine::Core
