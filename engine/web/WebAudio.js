// The browser's half of engine::web::WebAudio: the functions WebAudio.cpp calls, each handing
// the game's request to the page's player, globalThis.casebookAudio (a CasebookAudio, from
// web/audio/casebook-audio.js, which the page makes before the game runs). Without a player each
// does nothing; an error of the player's is one console line, never the game's end.
//
// Linked into every program that links casebook_engine_web (engine/web/CMakeLists.txt).
mergeInto(LibraryManager.library, {
    // Calls `use` with the player, if the page has one.
    $casebookAudioCall: function (what, use) {
        var player = globalThis.casebookAudio;
        if (!player) {
            return;
        }
        try {
            use(player);
        } catch (error) {
            console.warn('WebAudio: ' + what + ' failed: ' + error);
        }
    },

    casebook_audio_play_music__deps: ['$casebookAudioCall'],
    casebook_audio_play_music: function (file, loop) {
        var name = UTF8ToString(file);
        casebookAudioCall('playMusic', function (player) {
            player.playMusic(name, loop !== 0);
        });
    },

    casebook_audio_set_music_volume__deps: ['$casebookAudioCall'],
    casebook_audio_set_music_volume: function (volume) {
        casebookAudioCall('setMusicVolume', function (player) {
            player.setMusicVolume(volume);
        });
    },

    // Ids are unsigned 32-bit; wasm hands them over as signed.
    casebook_audio_play_effect__deps: ['$casebookAudioCall'],
    casebook_audio_play_effect: function (id, file, loop, pitch, pan, gain) {
        var name = UTF8ToString(file);
        casebookAudioCall('playEffect', function (player) {
            player.playEffect(id >>> 0, name, loop !== 0, pitch, pan, gain);
        });
    },

    casebook_audio_stop_effect__deps: ['$casebookAudioCall'],
    casebook_audio_stop_effect: function (id) {
        casebookAudioCall('stopEffect', function (player) {
            player.stopEffect(id >>> 0);
        });
    },

    casebook_audio_set_effects_volume__deps: ['$casebookAudioCall'],
    casebook_audio_set_effects_volume: function (volume) {
        casebookAudioCall('setEffectsVolume', function (player) {
            player.setEffectsVolume(volume);
        });
    },
});
