// The pack as it arrives: the game never starts a scene before the package of its pictures, the
// player's input waits for what the game has announced, storage that fails costs one line, and a
// new build's service worker replaces the cache of the old.

import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import {startServer} from './static-server.mjs';
import {launchBrowser, webDir} from './support/browser.mjs';
import {
    enterCase, findObjects, kCaseOne, kCaseOneCriminal, kCaseOneObjects, kCaseOnePieces, kHint, kHintShownSeconds,
    kMapRegionOne, kPlay, kRightSuspect, kSceneTouchLine,
} from './support/case-one.mjs';
import {GamePage} from './support/game-page.mjs';

// The build served through a gate: requests for the packages named are held until released.
async function serveHolding(names) {
    const site = await startServer(webDir());
    const held = new Map(names.map((name) => {
        let release;
        const gate = new Promise((resolve) => (release = resolve));
        return [name, {gate, release, asked: false}];
    }));
    const server = http.createServer(async (request, response) => {
        const name = new URL(request.url, 'http://gate').pathname.split('/').pop();
        const hold = held.get(name);
        if (hold) {
            hold.asked = true;
            await hold.gate;
        }
        const upstream = http.get(site.url + request.url, (answer) => {
            response.writeHead(answer.statusCode, answer.headers);
            answer.pipe(response);
        });
        upstream.on('error', () => response.destroy());
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}`,
        release: (name) => held.get(name).release(),
        asked: (name) => held.get(name).asked,
        async close() {
            for (const hold of held.values()) hold.release();
            server.closeAllConnections();
            await new Promise((resolve) => server.close(resolve));
            await site.close();
        },
    };
}

const kNoPicture = /^Renderer: cannot decode the picture/;

describe('Packages on their way', {timeout: 240000}, () => {
    let browser;
    before(async () => (browser = await launchBrowser()));
    after(async () => browser?.close());

    it('holds a chosen case until its package is in, then starts it with every picture', async () => {
        const gate = await serveHolding(['case01.pack']);
        // Cases 1 and 2 solved: the map announces case 3, and case 1 is chosen by the player.
        const game = await GamePage.open(browser, gate.url);
        try {
            await game.context.addInitScript(() => localStorage.setItem('save.txt', 'CompleteLevel=2\n'));
            await game.load();
            await game.waitForScene('MainScreen');
            await game.waitForPackages(['common.pack', 'case03.pack']);
            await game.waitForInput();
            await game.click(...kPlay);
            await game.waitForScene('LevelScreen');
            await game.waitForInput();
            const region = game.mark();
            await game.click(...kMapRegionOne);
            await game.waitForLine(kSceneTouchLine, {from: region});
            const from = game.mark();
            await game.click(...kCaseOne);
            await game.waitForLine('host: waiting for the package case01.pack; the game waits with it', {from});
            assert.ok(await game.page.isVisible('#waiting'), 'the page says it loads');
            // Held: however long the package takes, the search scene does not begin.
            await game.page.waitForTimeout(1500);
            assert.equal((await game.lastFrame()).scene.includes('PlayArea'), false);
            gate.release('case01.pack');
            await game.waitForScene('PlayArea');
            assert.ok(await game.page.isHidden('#waiting'));
            await findObjects(game, kCaseOneObjects.slice(0, 2));
            assert.equal(game.count(kNoPicture), 0, game.lines.filter((line) => kNoPicture.test(line)).join('\n'));
        } finally {
            await game.close();
            await gate.close();
        }
    });

    it('lets no input through while the menu waits for the map, and plays on once it has come', async () => {
        const gate = await serveHolding(['common.pack']);
        const game = await GamePage.open(browser, gate.url);
        try {
            await game.load();
            await game.waitForScene('MainScreen');
            await game.waitForLine('host: waiting for the package common.pack');
            assert.ok(await game.page.isVisible('#waiting'));
            const from = game.mark();
            // Straight to the page: the tests' own click waits for the game to take input.
            const play = await game.point(...kPlay);
            await game.page.mouse.click(play.x, play.y);
            await game.page.waitForTimeout(800);
            assert.equal(game.count(kSceneTouchLine, from), 0, 'the tap on Play was not taken');
            assert.equal((await game.lastFrame()).scene.includes('LevelScreen'), false);
            gate.release('common.pack');
            await game.page.waitForSelector('#waiting', {state: 'hidden'});
            await game.click(...kPlay);
            await game.waitForScene('LevelScreen');
            assert.equal(game.count(kNoPicture), 0);
        } finally {
            await game.close();
            await gate.close();
        }
    });
});

describe('Storage that fails', {timeout: 240000}, () => {
    let browser;
    let site;
    before(async () => {
        browser = await launchBrowser();
        site = await startServer(webDir());
    });
    after(async () => {
        await browser?.close();
        await site?.close();
    });

    const cases = [
        {
            name: 'full storage: the solved case costs one line, and case 2 still opens',
            script: () => {
                Storage.prototype.setItem = function() {
                    throw new DOMException('full', 'QuotaExceededError');
                };
            },
            line: 'LocalStorageStore: cannot keep the save in the browser\'s storage (QuotaExceededError); the game plays on',
            play: true,
        },
        {
            name: 'no storage at all: one line at the start, and the menu comes',
            script: () => {
                Storage.prototype.getItem = function() {
                    throw new DOMException('denied', 'SecurityError');
                };
            },
            line: 'LocalStorageStore: the browser gives no storage; progress is kept only while the page is open',
            play: false,
        },
    ];
    for (const row of cases) {
        it(row.name, async () => {
            const game = await GamePage.open(browser, site.url);
            try {
                await game.context.addInitScript(row.script);
                await game.load();
                if (row.play) {
                    await enterCase(game, 1);
                    await findObjects(game, kCaseOneObjects);
                    // The evidence played as the script plays it; the save it ends with cannot be kept.
                    const start = await game.waitForScene('PuzzleView');
                    await game.waitForGameTime(start.time + kHintShownSeconds + 0.05);
                    await game.click(...kHint);
                    await game.waitForLine(`Criminal is = ${kCaseOneCriminal}`);
                    await game.waitForStill();
                    await game.click(...kRightSuspect);
                    await game.waitForStill();
                    for (const piece of kCaseOnePieces) {
                        await game.drag(piece.from, piece.to);
                    }
                    await game.waitForLine(row.line);
                    assert.equal(game.count(row.line), 1);
                } else {
                    await game.waitForScene('MainScreen');
                    assert.equal(game.count(row.line), 1);
                }
                assert.deepEqual(game.pageErrors, []);
            } finally {
                await game.close();
            }
        });
    }
});

describe('A new build', {timeout: 240000}, () => {
    it('replaces the cache of the old one once its service worker takes over', async () => {
        const copy = mkdtempSync(path.join(os.tmpdir(), 'casebook-site-'));
        cpSync(webDir(), copy, {recursive: true, filter: (file) => !/\/(native|CMakeFiles|engine|host|game|app|ads|scenes|web|_deps)(\/|$)/.test(file.slice(webDir().length)) });
        const site = await startServer(copy);
        const browser = await launchBrowser();
        try {
            const context = await browser.newContext({viewport: {width: 1024, height: 768}});
            const page = await context.newPage();
            const cacheNames = () => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('casebook-')));
            await page.goto(site.url + '/');
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 30000});
            const before = await cacheNames();
            assert.equal(before.length, 1);
            // The next build: the same files, another build mark in the worker.
            const worker = path.join(copy, 'service-worker.js');
            writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const BUILD = "[^"]*";/, 'const BUILD = "next-build";'));
            await page.reload();
            // The new worker installs, takes over and clears the old cache out.
            let names = [];
            for (const start = Date.now(); Date.now() - start < 30000; await page.waitForTimeout(200)) {
                names = await cacheNames();
                if (names.length === 1 && names[0] === 'casebook-next-build') break;
            }
            assert.deepEqual(names, ['casebook-next-build']);
            assert.notEqual(before[0], 'casebook-next-build');
            await context.close();
        } finally {
            await browser.close();
            await site.close();
            rmSync(copy, {recursive: true, force: true});
        }
    });
});
