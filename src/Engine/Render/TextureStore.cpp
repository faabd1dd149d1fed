/*
 * Keeps pictures and render textures in one map, under ids that count up from 1, so 0 stays free
 * for NoTexture. Revisions come from one counter shared by the whole store, and Add,
 * AddRenderTexture and Update each take a fresh one. A loaded picture's size comes from its pixels
 * while it has them, and from the entry's size field once they are released.
 */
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
    // Sides are raised to at least 1: a request for 0 by 256 becomes 1 by 256.
    entry.size = {std::max(size.width, 1), std::max(size.height, 1)};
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
    // Drops the size kept by an earlier ReleasePixels, as the new picture gives its own.
    it->second.size = {};
    it->second.revision = nextRevision++;
    return true;
}

void TextureStore::ReleasePixels(TextureId id)
{
    const auto it = entries.find(id);
    if (it == entries.end() || it->second.renderTexture || it->second.image.Empty())
        return;
    // The size must be saved before the next line empties the picture.
    it->second.size = {it->second.image.Width(), it->second.image.Height()};
    it->second.image = {};
}

void TextureStore::Remove(TextureId id) { entries.erase(id); }

const Engine::Platform::Image* TextureStore::Find(TextureId id) const
{
    const auto it = entries.find(id);
    // A render texture gives a pointer to an empty picture, not null. The pointer stays good until
    // the id is removed, since unordered_map does not move its elements.
    return it == entries.end() ? nullptr : &it->second.image;
}

Engine::Platform::Size TextureStore::SizeOf(TextureId id) const
{
    const auto it = entries.find(id);
    if (it == entries.end())
        return {};
    const Entry& entry = it->second;
    if (entry.renderTexture || entry.image.Empty())
        return entry.size;
    return {entry.image.Width(), entry.image.Height()};
}

std::uint64_t TextureStore::Revision(TextureId id) const
{
    const auto it = entries.find(id);
    // 0 means an unknown id, as real revisions start at 1.
    return it == entries.end() ? 0 : it->second.revision;
}

TextureStore& TextureStore::Shared()
{
    static TextureStore store;
    return store;
}

} // namespace Engine::Render
