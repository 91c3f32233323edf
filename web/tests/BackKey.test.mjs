// Escape and Backspace are the game's back key: a scene goes back, the main menu ends the game
// and the page shows its end screen. Backspace never takes the page itself back.

import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {useBrowser} from './support/browser.mjs';
import {kPlay, kSceneTouchLine} from './support/case-one.mjs';
import {GamePage} from './support/game-page.mjs';

const kCreated = 'casebookLibraryEntry: creating the game';

const kPresses = [
    {name: 'Escape on the main menu ends the game', key: 'Escape', onLevelMap: false, ends: true},
    {name: 'Backspace on the main menu ends the game', key: 'Backspace', onLevelMap: false, ends: true},
    {name: 'Backspace on the level map goes back to the main menu', key: 'Backspace', onLevelMap: true, ends: false},
];

describe('Back key', {timeout: 120000}, () => {
    const setup = useBrowser();
    let game;
    before(async () => {
        await setup.start();
        game = await GamePage.open(setup.browser, setup.server.url);
        // Whether the page's own handling of each back key press was taken from the browser.
        await game.context.addInitScript(() => {
            globalThis.casebookKeysTaken = [];
            addEventListener('keydown', (event) => casebookKeysTaken.push([event.key, event.defaultPrevented]));
        });
    });
    after(async () => {
        await game?.close();
        await setup.stop();
    });

    for (const press of kPresses) {
        it(press.name, async () => {
            // Another page of the site first, so that the tab has somewhere to go back to.
            await game.page.goto(`${setup.server.url}/manifest.webmanifest`);
            await game.load();
            await game.waitForScene('MainScreen');
            if (press.onLevelMap) {
                const from = game.mark();
                await game.click(...kPlay);
                await game.waitForLine(kSceneTouchLine, {from});
                await game.waitForScene('LevelScreen');
            }
            const address = game.page.url();
            const history = await game.page.evaluate(() => history.length);
            const from = game.mark();

            await game.press(press.key);
            if (press.ends) {
                await game.waitForLine('host: leaving', {from});
                const ended = game.page.locator('#ended');
                await ended.waitFor({state: 'visible'});
                assert.equal(await ended.getByRole('button').textContent(), 'Play again');
            } else {
                await game.waitForScene('MainScreen');
                assert.equal(await game.page.locator('#ended').isHidden(), true);
                assert.equal(game.count('host: leaving', from), 0);
            }
            assert.equal(game.page.url(), address);
            assert.equal(await game.page.evaluate(() => history.length), history);
            assert.deepEqual(await game.page.evaluate(() => casebookKeysTaken), [[press.key, true]]);
        });
    }

    it('starts the game anew from the end screen with Play again', async () => {
        await game.load();
        await game.waitForScene('MainScreen');
        await game.press('Escape');
        await game.page.locator('#ended').waitFor({state: 'visible'});
        const from = game.mark();
        await game.page.getByRole('button', {name: 'Play again'}).click();
        await game.waitForLine(kCreated, {from});
        await game.waitForFirstFrame();
        await game.waitForScene('MainScreen');
        assert.equal(await game.page.locator('#ended').isHidden(), true);
    });
});
