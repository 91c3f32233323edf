// The window changes size under the game: the canvas follows, and touches still land where the
// player sees things.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {assertFitted, canvasLayout, waitForFittedBuffer} from './support/canvas.mjs';
import {enterCase, findObjects, kCaseOneObjects, parseTouchLine} from './support/case-one.mjs';
import {useLoadedGame} from './support/game-page.mjs';

const kWindows = [
    {name: 'wide, bars at the sides', width: 1280, height: 720},
    {name: 'square, bars above and below', width: 800, height: 800},
    {name: 'the design size', width: 1024, height: 768},
];

describe('Resize', {timeout: 180000}, () => {
    let game;
    useLoadedGame((opened) => (game = opened));

    it('keeps the canvas the largest centred 4:3 box of each window', async (t) => {
        for (const window of kWindows) {
            await t.test(window.name, async () => {
                await game.page.setViewportSize({width: window.width, height: window.height});
                await waitForFittedBuffer(game.page);
                assertFitted(await canvasLayout(game.page));
            });
        }
    });

    it('finds objects at their scaled places after the window shrinks from 1024×768 to 800×600', async () => {
        await game.page.setViewportSize({width: 1024, height: 768});
        await enterCase(game, 1);
        const half = kCaseOneObjects.length / 2;
        const lines = await findObjects(game, kCaseOneObjects.slice(0, half));

        await game.page.setViewportSize({width: 800, height: 600});
        await waitForFittedBuffer(game.page);
        const layout = await canvasLayout(game.page);
        assert.deepEqual(layout.buffer, {width: 800, height: 600});
        assertFitted(layout);

        lines.push(...await findObjects(game, kCaseOneObjects.slice(half)));
        // A CSS pixel is 1.28 design units now: each touch within that of its object.
        lines.forEach((line, i) => {
            const [x, y] = parseTouchLine(line);
            const [wantX, wantY] = kCaseOneObjects[i];
            assert.ok(Math.abs(x - wantX) <= 1.3 && Math.abs(y - wantY) <= 1.3, `object ${i + 1} touched at ${x},${y}`);
        });
        // All ten were found, the five after the resize included.
        await game.waitForScene('PuzzleView');
    });
});
