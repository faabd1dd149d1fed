#include "Engine/Render/TextureStore.h"

#include <algorithm>

namespace Engine::Render {

TextureId TextureStore::Add(Engine::Platform::Image image)
{
    const TextureId id = nextId++;
    Entry entry;
    entry.image = std::move(image);
    entry.revision = nextRevision++;
    entries[id] = std::move(entry);
    return id;
}

TextureId TextureStore::AddRenderTexture(Engine::Platform::Size size)
{
    const TextureId id = nextId++;
    Entry entry;
    entry.revision = nextRevision++;
    entry.renderSize = {std::max(size.width, 1), std::max(size.height, 1)};
    entry.renderTexture = true;
    entries[id] = std::move(entry);
    return id;
}

bool TextureStore::IsRenderTexture(TextureId id) const
{
    const auto it = entries.find(id);
    return it != entries.end() && it->second.renderTexture;
}

bool TextureStore::Update(TextureId id, Engine::Platform::Image image)
{
    const auto it = entries.find(id);
    if (it == entries.end())
        return false;
    if (it->second.renderTexture)
        return false;
    it->second.image = std::move(image);
    it->second.revision = nextRevision++;
    return true;
}

void TextureStore::Remove(TextureId id) { entries.erase(id); }

const Engine::Platform::Image* TextureStore::Find(TextureId id) const
{
    const auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second.image;
}

Engine::Platform::Size TextureStore::SizeOf(TextureId id) const
{
    if (const auto it = entries.find(id); it != entries.end() && it->second.renderTexture)
        return it->second.renderSize;
    const auto* image = Find(id);
    return image != nullptr ? Engine::Platform::Size{image->Width(), image->Height()} : Engine::Platform::Size{};
}

std::uint64_t TextureStore::Revision(TextureId id) const
{
    const auto it = entries.find(id);
    return it == entries.end() ? 0 : it->second.revision;
}

TextureStore& TextureStore::Shared()
{
    static TextureStore store;
    return store;
}

} // namespace Engine::Render
