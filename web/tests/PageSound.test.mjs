// Sound on the real page: the page makes its sound player, and the music the menu asks for is
// heard from the player's first click, not before (a browser lets no sound start earlier). The
// player itself is tested on its own pages, with its own harness.

import assert from 'node:assert/strict';
import {before, describe, it} from 'node:test';

import {useLoadedGame} from './support/game-page.mjs';

const kMusic = 'BackGroundMusic.mp3';
// A spot of the main menu with no button on it.
const kEmptyMenuSpot = [900, 120];

function audioState(page) {
    return page.evaluate(() => {
        const player = globalThis.casebookAudio;
        return player && typeof player.state === 'function' ? player.state() : null;
    });
}

describe('The page\'s sound', {timeout: 120000}, () => {
    let game;
    useLoadedGame((opened) => (game = opened));
    before(() => game.waitForScene('MainScreen'));

    it('makes the sound player the audio script defines', async () => {
        const page = await game.page.evaluate(() => ({
            defined: typeof CasebookAudio === 'function',
            made: typeof CasebookAudio === 'function' && globalThis.casebookAudio instanceof CasebookAudio,
        }));
        assert.equal(page.defined, true, 'casebook-audio.js ran');
        assert.equal(page.made, true, 'globalThis.casebookAudio is a CasebookAudio');
    });

    it('starts the music at the first click and not before', async () => {
        const before = await audioState(game.page);
        assert.ok(before, 'the page has a sound player with a state()');
        // The menu has asked for its music; no gesture has let it play yet.
        assert.notEqual(before.context, 'running', JSON.stringify(before));
        assert.equal(before.music, null, JSON.stringify(before));

        await game.click(...kEmptyMenuSpot);
        await game.page.waitForFunction((music) => {
            const state = globalThis.casebookAudio.state();
            return state.context === 'running' && state.music?.name === music;
        }, kMusic, {timeout: 20000, polling: 50});
        const playing = await audioState(game.page);
        assert.equal(playing.music.loop, true, 'the menu music loops');
    });
});
