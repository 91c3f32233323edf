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

// The second of the recorded picture nearest to `picture`, and how near it is. `recorded` holds
// the timer's picture by second; a second the recording missed is left out.
function nearest(recorded, picture) {
    const seconds = [...recorded.keys()].filter((second) => recorded[second] !== undefined);
    const distances = seconds.map((second) => pixelDistance(recorded[second], picture));
    const best = distances.indexOf(Math.min(...distances));
    return {index: seconds[best], distance: distances[best], distances};
}

describe('Hidden tab', {timeout: 120000}, () => {
    let game;
    useLoadedGame((opened) => (game = opened));

    // The timer once the countdown's tick at `second` of the scene that began at frame `start` has
    // been drawn (ticks fall on whole seconds of game time from there; the 0.01 s spares the
    // comparison its rounding), with the second it shows. A busy machine may take the picture
    // after a later tick: the second is the one of the frames drawn before and after the picture,
    // which is taken again until both are in the same second.
    const timerAt = async (start, second) => {
        await game.waitForGameTime(start.time + second - 0.01);
        for (;;) {
            const secondOf = (frame) => Math.floor(frame.time - start.time + 0.01);
            const before = secondOf(await game.lastFrame());
            const picture = await game.screenshot(kTimerBox);
            if (secondOf(await game.lastFrame()) === before) {
                return {picture, second: before};
            }
        }
    };

    it('holds the countdown while the tab is hidden', async () => {
        const firstSearch = await enterCase(game, 1);
        const recorded = [];
        for (let second = 0; second <= kRecordedSeconds; ++second) {
            const timer = await timerAt(firstSearch, second);
            recorded[timer.second] ??= timer.picture;
            second = Math.max(second, timer.second);
        }
        // Each second shows a picture of its own.
        for (let second = 1; second < recorded.length; ++second) {
            if (recorded[second - 1] !== undefined && recorded[second] !== undefined) {
                assert.ok(pixelDistance(recorded[second - 1], recorded[second]) > 1,
                          `the timer changes at second ${second}`);
            }
        }

        // Back to the level map and into case 1 again: the countdown starts anew.
        await game.press('Escape');
        await game.waitForScene('LevelScreen');
        await game.click(...kCaseOne);
        const secondSearch = await game.waitForScene('PlayArea');
        const shown = await timerAt(secondSearch, 1);
        assert.equal(nearest(recorded, shown.picture).index, shown.second, 'the second search counts as the first did');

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
        assert.equal(nearest(recorded, onwards.picture).index, onwards.second);
    });
});
