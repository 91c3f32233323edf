// Offline after one visit: once the service worker has the page, the program and a case's
// package, the game starts without the network (and with its server gone) and plays that case.

import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {useBrowser} from './support/browser.mjs';
import {enterCase, kCaseTwoTouch, kSolvedSave, touchLine} from './support/case-one.mjs';
import {GamePage, kWaitTimeout} from './support/game-page.mjs';

// What the second visit needs: the boot and common packages and case 2's.
const kNeeded = ['boot.pack', 'common.pack', 'case02.pack'];

// Resolves once `test` (run in the page, possibly async) gives a truthy value.
async function waitInPage(page, test, arg, what, timeout = kWaitTimeout) {
    const until = Date.now() + timeout;
    for (;;) {
        const value = await page.evaluate(test, arg);
        if (value) {
            return value;
        }
        if (Date.now() > until) {
            throw new Error(`timed out waiting for ${what}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

describe('Offline', {timeout: 120000}, () => {
    const setup = useBrowser();
    let game;
    before(async () => {
        await setup.start();
        game = await GamePage.open(setup.browser, setup.server.url);
    });
    after(async () => {
        await game?.context.setOffline(false);
        await game?.close();
        await setup.stop();
    });

    it('plays case 2 offline after one visit that fetched its package', async () => {
        await game.load();
        await game.waitForPackages(kNeeded);
        await waitInPage(game.page, () => navigator.serviceWorker.controller !== null, null,
                         'the service worker to take the page over');
        // The worker keeps what the page fetched, those fetched before it took over included.
        await waitInPage(game.page, async (names) => {
            const version = casebookPage.packageVersion;
            for (const name of names) {
                if (!(await caches.match(new URL(`packages/${name}?v=${version}`, location.href).href))) {
                    return false;
                }
            }
            return true;
        }, kNeeded, 'the packages in the service worker\'s cache');

        // A player who has solved case 1.
        await game.page.evaluate((save) => localStorage.setItem('save.txt', save), kSolvedSave);
        // No network for the page, and no server behind it either.
        await game.context.setOffline(true);
        await setup.server.close();
        const from = game.mark();
        await game.reload();
        assert.equal(await game.page.evaluate(() => navigator.onLine), false, 'the page is offline');
        await enterCase(game, 2);
        await game.click(...kCaseTwoTouch);
        await game.waitForLine(touchLine(...kCaseTwoTouch), {from});
        assert.deepEqual(game.pageErrors, []);
    });
});
