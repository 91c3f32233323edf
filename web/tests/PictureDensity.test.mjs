// The pictures' density the page picks for its screen, and the one set of packages it fetches
// for it: the design-size set where a design point takes at most 1.25 device pixels of the
// canvas, the set of twice the pixels above that. And the WebP pictures of the second set, which
// the browser decodes for the game, drawn as libwebp decodes them on the desktop.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';
import {after, before, describe, it} from 'node:test';

import {useBrowser, webDir, assetsDir} from './support/browser.mjs';
import {enterCase} from './support/case-one.mjs';
import {GamePage} from './support/game-page.mjs';
import {kIndexFile, readPackage, writePackage} from './support/package.mjs';
import {decodePng, pictureDistance, pixelDistance} from './support/png.mjs';
import {firstFrame, keepFirstFrame, packPicture} from './support/pictures.mjs';

// The page's own script, run here without a page.
function pageDensity() {
    const source = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'picture-density.js'),
                                'utf8');
    const context = {};
    context.globalThis = context;
    vm.runInNewContext(source, context);
    return context.casebookPictureDensity;
}

describe('PictureDensity', {timeout: 240000}, () => {
    it('takes the design-size pictures up to 1.25 pixels a point and those of twice the pixels above', () => {
        const density = pageDensity();
        const rows = [
            {name: 'one pixel a point', pointPixels: 1.0, expected: 1},
            {name: 'a quarter more', pointPixels: 1.25, expected: 1},
            {name: 'half as many again', pointPixels: 1.5, expected: 2},
            {name: 'twice', pointPixels: 2.0, expected: 2},
            {name: 'three times', pointPixels: 3.0, expected: 2},
        ];
        for (const row of rows) {
            assert.equal(density.densityFor(row.pointPixels), row.expected, row.name);
        }
    });

    it('measures a point in the largest 4:3 area of the canvas, in device pixels', () => {
        const density = pageDensity();
        const rows = [
            {name: 'the design size', css: [1024, 768], ratio: 1, expected: 1},
            {name: 'the design size on a screen of 1.25', css: [1024, 768], ratio: 1.25, expected: 1.25},
            {name: 'half the design size on a phone of 3', css: [512, 384], ratio: 3, expected: 1.5},
            {name: 'a wide canvas, its height the limit', css: [2048, 768], ratio: 1, expected: 1},
            {name: 'a tall canvas, its width the limit', css: [1024, 2000], ratio: 2, expected: 2},
            {name: 'a canvas laid out at nothing', css: [0, 0], ratio: 2, expected: 0},
        ];
        for (const row of rows) {
            assert.equal(density.pixelsPerPoint(...row.css, row.ratio), row.expected, row.name);
        }
    });

    describe('in the browser', () => {
        const setup = useBrowser();
        before(setup.start);
        after(setup.stop);

        const screens = [
            {name: 'one device pixel a CSS pixel', viewport: {width: 1024, height: 768}, ratio: 1, density: 1},
            {name: 'a phone of three device pixels a CSS pixel', viewport: {width: 512, height: 384}, ratio: 3,
             density: 2},
        ];
        for (const screen of screens) {
            it(`fetches only the packages of density ${screen.density} on ${screen.name} and draws case 1`, async () => {
                const game = await GamePage.open(setup.browser, setup.server.url,
                                                 {contextOptions: {viewport: screen.viewport,
                                                                   deviceScaleFactor: screen.ratio}});
                try {
                    await game.load();
                    assert.equal(await game.page.evaluate(() => casebookPage.pictureDensity), screen.density);
                    const suffix = screen.density === 2 ? '-2x.pack' : '.pack';
                    const boot = screen.density === 2 ? 'boot-2x.pack' : 'boot.pack';
                    const caseOne = screen.density === 2 ? 'case01-2x.pack' : 'case01.pack';
                    await enterCase(game, 1);
                    await game.waitForPackages([boot, caseOne]);
                    await game.waitForStill();
                    const shown = await game.screenshot();
                    const box = await game.canvasBox();
                    assert.equal(shown.width, Math.round(box.width * screen.ratio), 'drawn at the device pixels');
                    const distance = pictureDistance(shown, packPicture('Hb_Background1.png'));
                    assert.ok(distance <= 40, `case 1 is ${distance.toFixed(1)} from its background`);
                    const fetched = [...new Set(game.packagesAnswered)];
                    const strays = fetched.filter((name) => (screen.density === 2) !== name.endsWith('-2x.pack'));
                    assert.deepEqual(strays, [], `fetched ${fetched.join(', ')}`);
                    assert.ok(fetched.every((name) => name.endsWith(suffix)));
                    assert.deepEqual(game.pageErrors, []);
                } finally {
                    await game.close();
                }
            });
        }
    });
});

// A site whose 2x boot package draws the splash from a WebP of twice its pixels, made here by
// libwebp's own tools (Debian's webp), lossless or lossy; the desktop's decode of it is dwebp's.
const kWebpRows = [
    {name: 'lossless', options: ['-lossless', '-exact'], tolerance: 0.5},
    {name: 'lossy', options: ['-q', '80'], tolerance: 1.5},
];

for (const row of kWebpRows) {
    describe(`PictureDensity, a ${row.name} WebP splash`, {timeout: 120000}, () => {
        const scratch = mkdtempSync(path.join(os.tmpdir(), 'casebook-webp-'));
        let expected;
        const setup = useBrowser({
            mounts: () => {
                const source = path.join(webDir(), 'packages');
                const dir = path.join(scratch, 'packages');
                mkdirSync(dir, {recursive: true});
                for (const file of readdirSync(source)) {
                    copyFileSync(path.join(source, file), path.join(dir, file));
                }
                const splash = path.join(assetsDir(), 'SplashScreen.png');
                const {width, height} = decodePng(readFileSync(splash));
                const webp = path.join(scratch, 'SplashScreen.webp');
                execFileSync('cwebp', ['-quiet', ...row.options, '-resize', String(2 * width), String(2 * height),
                                       splash, '-o', webp]);
                execFileSync('dwebp', ['-quiet', webp, '-o', path.join(scratch, 'expected.png')]);
                expected = decodePng(readFileSync(path.join(scratch, 'expected.png')));
                const name = '2x/SplashScreen.webp';
                const files = readPackage(readFileSync(path.join(source, 'boot-2x.pack')))
                    .filter((file) => !/^(2x\/)?SplashScreen\.(png|webp)$/.test(file.name))
                    .map((file) => {
                        if (file.name !== kIndexFile) return file;
                        const lines = file.bytes.toString('utf8').split('\n').filter((line) =>
                            line && !/ (2x\/)?SplashScreen\.(png|webp)$/.test(line));
                        lines.push(`boot-2x.pack ${name}`);
                        return {name: kIndexFile, bytes: Buffer.from(lines.sort().join('\n') + '\n')};
                    });
                files.push({name, bytes: readFileSync(webp)});
                files.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
                writeFileSync(path.join(dir, 'boot-2x.pack'), writePackage(files));
                return {'/packages/': dir};
            },
        });
        let game;
        before(async () => {
            await setup.start();
            game = await GamePage.open(setup.browser, setup.server.url,
                                       {contextOptions: {viewport: {width: 1024, height: 768}, deviceScaleFactor: 2}});
            await keepFirstFrame(game.context);
            await game.load();
        });
        after(async () => {
            await game?.close();
            await setup.stop();
            rmSync(scratch, {recursive: true, force: true});
        });

        it('is decoded by the browser and drawn, pixel for pixel, as libwebp decodes it', async () => {
            const shown = await firstFrame(game.page);
            assert.deepEqual([shown.width, shown.height], [expected.width, expected.height]);
            const distance = pixelDistance(shown, expected);
            assert.ok(distance <= row.tolerance, `the first frame is ${distance.toFixed(2)} from libwebp's decode`);
            assert.ok(!game.lines.some((line) => line.includes('SplashScreen')), game.lines.join('\n'));
            assert.deepEqual(game.pageErrors, []);
        });
    });
}
