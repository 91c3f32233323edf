// An emulated phone: touch, three device pixels to a CSS pixel, held either way. Fingers find
// what the mouse finds, each touch once, and the picture keeps its shape and the screen's density.

import assert from 'node:assert/strict';
import {after, before, describe, it} from 'node:test';

import {useBrowser} from './support/browser.mjs';
import {assertFitted, canvasLayout, waitForFittedBuffer} from './support/canvas.mjs';
import {enterCase, findObjects, kAnyTouchLine, kCaseOneObjects, kSceneTouchLine} from './support/case-one.mjs';
import {GamePage} from './support/game-page.mjs';

const kPhones = [
    {name: 'landscape', viewport: {width: 844, height: 390}},
    {name: 'portrait', viewport: {width: 390, height: 844}},
];

describe('Phone', {timeout: 240000}, () => {
    const setup = useBrowser();
    before(setup.start);
    after(setup.stop);

    for (const phone of kPhones) {
        describe(`held ${phone.name}`, () => {
            let game;
            before(async () => {
                game = await GamePage.open(setup.browser, setup.server.url, {
                    contextOptions: {viewport: phone.viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 3},
                });
                await game.load();
            });
            after(() => game?.close());

            it('fits a 4:3 canvas drawn at three device pixels to the CSS pixel', async () => {
                await waitForFittedBuffer(game.page);
                const layout = await canvasLayout(game.page);
                assert.equal(layout.pixelRatio, 3);
                assertFitted(layout);
            });

            it('finds each of the ten objects with one finger tap, each tap counted once', async () => {
                await enterCase(game, 1, {input: 'touch'});
                await findObjects(game, kCaseOneObjects, {input: 'touch'});
                await game.waitForScene('PuzzleView');
                // Play, the map region, case 1, then the ten objects: one line each, none from a
                // mouse event the browser might make up from the finger.
                assert.equal(game.count(kSceneTouchLine), 3, game.lines.join('\n'));
                assert.equal(game.count(kAnyTouchLine), kCaseOneObjects.length, game.lines.join('\n'));
                assert.deepEqual(game.pageErrors, []);
            });
        });
    }
});
