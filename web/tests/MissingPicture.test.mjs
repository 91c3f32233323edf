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

const kGone = 'HbPanel_Item1_Number3.png';
const kRendererLine = `Renderer: cannot decode the picture "${kGone}" (the file is missing); it is not drawn`;

const kSites = [
    {name: 'gone from its package and from the package index', site: 'unlisted', dropFromIndex: true},
    {
        name: 'gone from its package, which the package index still names for it',
        site: 'listed',
        dropFromIndex: false,
    },
];

// A copy of the build's packages/ in `dir` without kGone in case01.pack, and without its line in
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
        assert.ok(files.some((file) => file.name === kGone), `case01.pack holds ${kGone}`);
        return files.filter((file) => file.name !== kGone);
    });
    if (dropFromIndex) {
        rewrite('boot.pack', (files) => files.map((file) => {
            if (file.name !== kIndexFile) {
                return file;
            }
            const lines = file.bytes.toString('utf8').split('\n');
            assert.ok(lines.includes(`case01.pack ${kGone}`), `the index names case01.pack for ${kGone}`);
            const kept = lines.filter((line) => !line.endsWith(` ${kGone}`));
            return {name: file.name, bytes: Buffer.from(kept.join('\n'))};
        }));
    }
}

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
