// A picture missing from the packages: the renderer says so once and draws nothing for it, and
// the game goes on. The site is served twice, each copy with packages rewritten so that one of
// case 1's pictures (the item panel's icon of object 3) is not in case01.pack.

import assert from 'node:assert/strict';
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {useBrowser, webDir} from './support/browser.mjs';
import {enterCase, findObjects, kAnyTouchLine, kCaseOneObjects} from './support/case-one.mjs';
import {GamePage} from './support/game-page.mjs';
import {kIndexFile, readPackage, writePackage} from './support/package.mjs';

// The picture as the game asks for it, and the file case01.pack holds it as (its WebP, where that
// was the smaller).
const kPicture = 'HbPanel_Item1_Number3.png';
const kRendererLine = `Renderer: cannot decode the picture "${kPicture}" (the file is missing); it is not drawn`;
const kGoneNames = [kPicture, 'HbPanel_Item1_Number3.webp'];

const kSites = [
    {name: 'gone from its package and from the package index', site: 'unlisted', dropFromIndex: true},
    {
        name: 'gone from its package, which the package index still names for it',
        site: 'listed',
        dropFromIndex: false,
    },
];

// A copy of the build's packages/ in `dir` without the picture kPicture in case01.pack, and without its line in
// the boot package's index when asked.
function writeTamperedPackages(dir, dropFromIndex) {
    const source = path.join(webDir(), 'packages');
    mkdirSync(dir, {recursive: true});
    for (const file of readdirSync(source)) {
        copyFileSync(path.join(source, file), path.join(dir, file));
    }
    const rewrite = (pack, change) => {
        const files = readPackage(readFileSync(path.join(source, pack)));
        writeFileSync(path.join(dir, pack), writePackage(change(files)));
    };
    rewrite('case01.pack', (files) => {
        const gone = files.filter((file) => kGoneNames.includes(file.name));
        assert.equal(gone.length, 1, `case01.pack holds ${kPicture} once`);
        return files.filter((file) => !kGoneNames.includes(file.name));
    });
    if (dropFromIndex) {
        rewrite('boot.pack', (files) => files.map((file) => {
            if (file.name !== kIndexFile) {
                return file;
            }
            const lines = file.bytes.toString('utf8').split('\n');
            const named = (line) => kGoneNames.some((name) => line === `case01.pack ${name}`);
            assert.equal(lines.filter(named).length, 1, `the index names case01.pack for ${kPicture}`);
            const kept = lines.filter((line) => !named(line));
            return {name: file.name, bytes: Buffer.from(kept.join('\n'))};
        }));
    }
}

// A lossless WebP that declares `side` x `side` pixels, with a few bytes of data after its header:
// what a damaged or hostile package could hold in place of a picture.
function webpDeclaring(side) {
    const payload = Buffer.alloc(5 + 16);
    payload[0] = 0x2f;  // the VP8L signature
    const bits = (side - 1) | ((side - 1) << 14);
    payload.writeUInt32LE(bits >>> 0, 1);
    const chunk = Buffer.concat([Buffer.from('VP8L'), Buffer.alloc(4), payload]);
    chunk.writeUInt32LE(payload.length, 4);
    const riff = Buffer.concat([Buffer.from('RIFF'), Buffer.alloc(4), Buffer.from('WEBP'), chunk]);
    riff.writeUInt32LE(riff.length - 8, 4);
    return riff;
}

// The sharper set's icon of object 3 in case 1 replaced by a WebP declaring more pixels than the
// game draws: the page never hands it to the browser's decoder, and the renderer says so once.
describe('Oversized picture', {timeout: 180000}, () => {
    const kSharpGone = '2x/HbPanel_Item1_Number3.webp';
    const folder = mkdtempSync(path.join(os.tmpdir(), 'casebook-oversized-'));
    const setup = useBrowser({
        mounts: () => {
            const source = path.join(webDir(), 'packages');
            mkdirSync(folder, {recursive: true});
            for (const file of readdirSync(source)) {
                copyFileSync(path.join(source, file), path.join(folder, file));
            }
            const files = readPackage(readFileSync(path.join(source, 'case01-2x.pack')));
            assert.ok(files.some((file) => file.name === kSharpGone), `case01-2x.pack holds ${kSharpGone}`);
            writeFileSync(path.join(folder, 'case01-2x.pack'),
                          writePackage(files.map((file) => (file.name === kSharpGone ? {name: file.name, bytes: webpDeclaring(4096)}
                                                                                    : file))));
            return {'/packages/': folder};
        },
    });
    before(setup.start);
    after(async () => {
        await setup.stop();
        rmSync(folder, {recursive: true, force: true});
    });

    it('is refused on its header with one line, and the case plays on', async () => {
        const game = await GamePage.open(setup.browser, setup.server.url,
                                         {contextOptions: {viewport: {width: 1024, height: 768}, deviceScaleFactor: 2}});
        try {
            await game.load();
            await enterCase(game, 1);
            await findObjects(game, kCaseOneObjects);
            await game.waitForScene('PuzzleView');
            const line = `Renderer: the picture "${kSharpGone}" declares 4096 x 4096 pixels, more than the 2048 x 2048 ` +
                         'the game draws; it is not drawn';
            assert.equal(game.count(line), 1, game.lines.join('\n'));
            assert.equal(game.count(/^Renderer: /), 1, 'no other picture is refused');
            assert.ok(!game.lines.some((text) => text.startsWith('Pictures: the browser')), game.lines.join('\n'));
            assert.deepEqual(game.pageErrors, []);
        } finally {
            await game.close();
        }
    });
});

describe('Missing picture', {timeout: 180000}, () => {
    const folder = mkdtempSync(path.join(os.tmpdir(), 'casebook-missing-'));
    // Each site is the build under a folder of its own, with its own packages/ inside.
    const setup = useBrowser({
        mounts: () => {
            const mounts = {};
            for (const site of kSites) {
                writeTamperedPackages(path.join(folder, site.site), site.dropFromIndex);
                mounts[`/${site.site}/`] = webDir();
                mounts[`/${site.site}/packages/`] = path.join(folder, site.site);
            }
            return mounts;
        },
    });
    before(setup.start);
    after(async () => {
        await setup.stop();
        rmSync(folder, {recursive: true, force: true});
    });

    for (const site of kSites) {
        it(`says once that a picture ${site.name} is not drawn, and plays on`, async () => {
            const game = await GamePage.open(setup.browser, `${setup.server.url}/${site.site}`);
            try {
                await game.load();
                await enterCase(game, 1);
                await findObjects(game, kCaseOneObjects);
                // All ten found, object 3 with its icon missing from the panel among them.
                await game.waitForScene('PuzzleView');
                assert.equal(game.count(kAnyTouchLine), kCaseOneObjects.length);
                assert.equal(game.count(kRendererLine), 1, game.lines.join('\n'));
                assert.equal(game.count(/^Renderer: /), 1, 'no other picture is missing');
                assert.deepEqual(game.pageErrors, []);
            } finally {
                await game.close();
            }
        });
    }
});
