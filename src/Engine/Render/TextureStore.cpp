#include "Engine/Render/TextureStore.h"

namespace Engine::Render {

TextureId TextureStore::Add(Engine::Platform::Image image)
{
    const TextureId id = nextId++;
    entries[id] = Entry{std::move(image), nextRevision++};
    return id;
}

bool TextureStore::Update(TextureId id, Engine::Platform::Image image)
{
    const auto it = entries.find(id);
    if (it == entries.end())
        return false;
    it->second = Entry{std::move(image), nextRevision++};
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
