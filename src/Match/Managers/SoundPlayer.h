#pragma once
// What the two app-wide sound players share: a table of tags, each a set of interchangeable clips
// with a volume, played as one-shots on the player's own audio source.
//
// The first player of a class to be created registers as its Instance and is kept across scene
// loads; one created while it lives destroys its own object. The table is built when the player is
// created, in list order, so a later entry of the same tag replaces an earlier one. A request
// plays one clip of its tag picked at random, at tag volume x volume scale x
// ClientSettings::SfxVolume; it does nothing while the player is muted, for an unknown tag, a tag
// without clips, or when no player is registered.

#include "Engine/Core/LiveInstance.h"
#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Audio {
class AudioSource;
}

namespace Managers {

template <class Self>
class SoundPlayer : public Engine::Core::Component {
public:
    struct SoundTag {
        std::string tag;
        std::vector<Engine::Audio::ClipPtr> clips;
        float volume = 1;
    };

    // The live player of its class.
    static inline Engine::Core::LiveInstance<Self> Instance;

    // The tag table as authored; set before the player's object is activated.
    std::vector<SoundTag> soundTags;
    bool IsMuted = false;

    static void PlaySound(const std::string& sTag, float volumeScale);
    void SetMute(bool mute);

    [[nodiscard]] const std::map<std::string, SoundTag>& Tags() const { return _soundTagDictionary; }

protected:
    explicit SoundPlayer(std::vector<SoundTag> tags = {}) : soundTags(std::move(tags)) {}
    void Awake() override;
    void OnDestroy() override;
    // Called after the mute changed; the match player tells the match music.
    virtual void MuteChanged(bool /*mute*/) {}

private:
    void Play(const std::string& sTag, float volumeScale) const;

    std::map<std::string, SoundTag> _soundTagDictionary;
    Engine::Audio::AudioSource* _audioSource = nullptr;
};

} // namespace Managers
