#pragma once

#include <string>

#include "engine/Audio.h"
#include "engine/AudioBookkeeping.h"

namespace engine::web {

// Sound in the browser. Every call goes on to the page's player (web/audio/casebook-audio.js,
// the page's globalThis.casebookAudio) through the functions of WebAudio.js, and the player plays
// it on Web Audio once the player of the game has first touched the page: the music asked for
// last waits for that and for its sound to be decoded, and an effect asked for before then is
// not heard.
//
// The player mixes at the levels of engine/MixLevels.h: each bus trimmed under full scale, the
// volumes set here on top, and the sum soft-clipped.
//
// Effect ids are handed out here and the volumes kept here (AudioBookkeeping), so that both are
// known at once whatever the page has decoded. A page without
// a player plays nothing, and every call still works.
class WebAudio final : public Audio {
public:
    void playMusic(const std::string& file, bool loop) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return book_.musicVolume(); }

    EffectId playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(EffectId id) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return book_.effectsVolume(); }

private:
    AudioBookkeeping book_;
};

}  // namespace engine::web
