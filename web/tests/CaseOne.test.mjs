// Case 1 played to its end with the mouse, as a new player plays it, and case 2 open after it.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {
    enterCase, findObjects, kAnyTouchLine, kCaseOneCriminal, kCaseOneObjects, kCaseTwoTouch, kMenuButton,
    kSolvedSave, parseTouchLine, solveCaseOneEvidence, touchLine,
} from './support/case-one.mjs';
import {useLoadedGame} from './support/game-page.mjs';

describe('Case one with the mouse', {timeout: 240000}, () => {
    let game;
    useLoadedGame((opened) => (game = opened));

    it('finds the ten objects, each with one click, and moves on to the evidence', async () => {
        await enterCase(game, 1);
        const from = game.mark();
        const lines = await findObjects(game, kCaseOneObjects);
        assert.equal(game.count(kAnyTouchLine, from), kCaseOneObjects.length, 'one line a touch');
        // Each touch reached the game where it was made, to within the rounding of a CSS pixel.
        lines.forEach((line, i) => {
            const [x, y] = parseTouchLine(line);
            assert.ok(Math.abs(x - kCaseOneObjects[i][0]) <= 1 && Math.abs(y - kCaseOneObjects[i][1]) <= 1,
                      `object ${i + 1} touched at ${x},${y}`);
        });
        // Only ten finds lead on: the evidence scene follows the tenth.
        await game.waitForScene('PuzzleView');
    });

    it('names the criminal and takes the five pieces dragged onto their places as the solved case', async () => {
        const from = game.mark();
        assert.equal(await game.storage('save.txt'), null, 'nothing saved before the case is solved');
        await solveCaseOneEvidence(game);
        assert.equal(game.count(`Criminal is = ${kCaseOneCriminal}`, from), 1);
        assert.equal(await game.storage('save.txt'), kSolvedSave);
        await game.waitForStill();
        await game.click(...kMenuButton);
        await game.waitForScene('LevelScreen');
    });

    it('opens case 2 on the level map after a reload', async () => {
        await game.reload();
        assert.equal(await game.storage('save.txt'), kSolvedSave, 'the save outlives the reload');
        await enterCase(game, 2);
        const from = game.mark();
        await game.click(...kCaseTwoTouch);
        await game.waitForLine(touchLine(...kCaseTwoTouch), {from});
        assert.deepEqual(game.pageErrors, []);
    });
});
