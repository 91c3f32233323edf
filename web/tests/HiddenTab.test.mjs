// A tab in the background holds the game: the search scene's countdown does not run on while no
// one can see it.
//
// Nothing logs the countdown, so it is read off the screen: a first search of case 1 records the
// timer's picture at each of its first seconds; a second search hides the tab just after its
// first second and shows the timer after the tab is back, which must be one of the pictures of
// its first two seconds, not one from seconds later.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {enterCase, kCaseOne} from './support/case-one.mjs';
import {useLoadedGame} from './support/game-page.mjs';
import {pixelDistance} from './support/png.mjs';
import {setHidden} from './support/visibility.mjs';

// The TIME box of the search scene's top panel, in design points.
const kTimerBox = {left: 758, right: 842, bottom: 634, top: 694};
const kHiddenSeconds = 4;
// The timer's seconds recorded: enough that a countdown that ran on while hidden shows one of them.
const kRecordedSeconds = kHiddenSeconds + 2;

// The index of the recorded picture nearest to `picture`, and how near it is.
function nearest(recorded, picture) {
    const distances = recorded.map((known) => pixelDistance(known, picture));
    const index = distances.indexOf(Math.min(...distances));
    return {index, distance: distances[index], distances};
}

describe('Hidden tab', {timeout: 120000}, () => {
    let game;
    useLoadedGame((opened) => (game = opened));

    // The timer once the countdown's tick at `second` of the scene that began at frame `start` has
    // been drawn (ticks fall on whole seconds of game time from there; the 0.01 s spares the
    // comparison its rounding).
    const timerAt = async (start, second) => {
        await game.waitForGameTime(start.time + second - 0.01);
        return game.screenshot(kTimerBox);
    };

    it('holds the countdown while the tab is hidden', async () => {
        const firstSearch = await enterCase(game, 1);
        const recorded = [];
        for (let second = 0; second <= kRecordedSeconds; ++second) {
            recorded.push(await timerAt(firstSearch, second));
        }
        // Each second shows a picture of its own.
        for (let second = 1; second < recorded.length; ++second) {
            assert.ok(pixelDistance(recorded[second - 1], recorded[second]) > 1,
                      `the timer changes at second ${second}`);
        }

        // Back to the level map and into case 1 again: the countdown starts anew.
        await game.press('Escape');
        await game.waitForScene('LevelScreen');
        await game.click(...kCaseOne);
        const secondSearch = await game.waitForScene('PlayArea');
        const shown = await timerAt(secondSearch, 1);
        assert.equal(nearest(recorded, shown).index, 1, 'the second search counts as the first did');

        const beforeHiding = await game.lastFrame();
        await setHidden(game.page, true);
        const drawnWhenHidden = await game.drawnCount();
        await new Promise((resolve) => setTimeout(resolve, kHiddenSeconds * 1000));  // the time away
        assert.equal(await game.drawnCount(), drawnWhenHidden, 'nothing is drawn while hidden');
        await setHidden(game.page, false);

        // The first frame after the tab is back.
        const back = await game.waitForDrawn(drawnWhenHidden);
        const afterShowing = await game.screenshot(kTimerBox);
        assert.ok(back.time - beforeHiding.time < 1, `the game clock went from ${beforeHiding.time} to ${back.time}`);
        const match = nearest(recorded, afterShowing);
        assert.ok(match.index <= 2, `after ${kHiddenSeconds} s hidden the timer shows second ${match.index} ` +
                                    `(distances ${match.distances.map((d) => d.toFixed(1)).join(' ')})`);
        assert.ok(match.distance < 1, `the timer is one of the recorded pictures (${match.distance.toFixed(1)})`);

        // And it runs on once the tab is back.
        const onwards = await timerAt(secondSearch, match.index + 1);
        assert.equal(nearest(recorded, onwards).index, match.index + 1);
    });
});
