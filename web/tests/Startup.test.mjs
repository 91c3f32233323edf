// The page loads, boots the game and shows the splash over the whole canvas, then the main menu.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {useLoadedGame} from './support/game-page.mjs';
import {pictureDistance} from './support/png.mjs';
import {firstFrame, keepFirstFrame, packPicture} from './support/pictures.mjs';

// Mean colour differences, on 0..255, of a 32×24 grid. The splash is drawn as it is, pixel for
// pixel; the menu puts its title and buttons over its background. The two backgrounds are more
// than 30 apart.
const kSplashTolerance = 2;
const kMenuTolerance = 12;

describe('Startup', {timeout: 120000}, () => {
    let game;
    useLoadedGame((opened) => (game = opened), {beforeLoad: (opened) => keepFirstFrame(opened.context)});

    it('creates the game before its first frame and hides the loading panel', async () => {
        const created = game.lines.indexOf('casebookLibraryEntry: creating the game');
        const shown = game.lines.indexOf('host: first frame shown');
        assert.ok(created >= 0 && shown > created, game.lines.join('\n'));
        assert.equal(await game.page.locator('#loading').isHidden(), true);
        assert.deepEqual(game.pageErrors, []);
    });

    it('draws the splash picture over the whole canvas as its first frame', async () => {
        const frames = await game.frames();
        assert.equal(frames[0].scene, 'scenes::SplashScreen');
        const shown = await firstFrame(game.page);
        const box = await game.canvasBox();
        assert.deepEqual([shown.width, shown.height], [box.width, box.height], 'the drawing buffer is the canvas');
        const splash = packPicture('SplashScreen.png');
        const distance = pictureDistance(shown, splash);
        assert.ok(distance <= kSplashTolerance, `the first frame is ${distance.toFixed(1)} from the splash`);
    });

    it('then shows the main menu on its background', async () => {
        await game.waitForScene('MainScreen');
        await game.waitForStill();
        const menu = await game.screenshot();
        const toMenu = pictureDistance(menu, packPicture('MainBG.png'));
        const toSplash = pictureDistance(menu, packPicture('SplashScreen.png'));
        assert.ok(toMenu <= kMenuTolerance, `the menu is ${toMenu.toFixed(1)} from its background`);
        assert.ok(toSplash > 2 * toMenu, `the menu is ${toSplash.toFixed(1)} from the splash`);
    });
});
