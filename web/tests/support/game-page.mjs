// One tab of the game, as the tests see it: its console lines as they come, the page's frame log
// (the page is always opened with ?frame-log, so that every frame drawn gives its game time and
// scene), input at design points, the packages it was sent and its storage.
//
// Design points are the game's own: 1024×768, origin at the bottom left. The canvas is whatever
// 4:3 box the page gives it, so a design point is mapped through the canvas's box each time.

import assert from 'node:assert/strict';
import {after, before} from 'node:test';

import {useBrowser} from './browser.mjs';
import {decodePng} from './png.mjs';

export const kDesignWidth = 1024;
export const kDesignHeight = 768;
// Long enough for a software-rendered chromium under load; a wait that runs out is a failure.
export const kWaitTimeout = 20000;

// Whether `line` is what `pattern` asks for: the whole line for a string, a match for a RegExp.
function matches(line, pattern) {
    return typeof pattern === 'string' ? line === pattern : pattern.test(line);
}

// A frame log line, "frame time step_ms draw_ms present_ms total_ms scene", read.
function parseFrame(line) {
    const [frame, time, , , , , scene] = line.split(' ');
    return {frame: Number(frame), time: Number(time), scene};
}

export class GamePage {
    constructor(context, page, baseUrl) {
        this.context = context;
        this.page = page;
        this.baseUrl = baseUrl;
        this.lines = [];
        this.pageErrors = [];
        this.packagesAnswered = [];
        this.waiters = new Set();
        page.on('console', (message) => {
            this.lines.push(message.text());
            for (const waiter of this.waiters) {
                waiter();
            }
        });
        page.on('pageerror', (error) => this.pageErrors.push(String(error)));
        // A package counts once its answer is in: the boot package, read as a stream for the
        // loading bar, is reported as aborted by the browser's tools even when it arrived whole.
        page.on('response', (response) => {
            const name = new URL(response.url()).pathname.match(/\/packages\/([^/]+\.pack)$/)?.[1];
            if (name && response.ok()) {
                this.packagesAnswered.push(name);
                for (const waiter of this.waiters) {
                    waiter();
                }
            }
        });
    }

    // A new context (its own storage and service worker) with one tab of the site served at
    // `baseUrl`; `contextOptions` go to browser.newContext (viewport, touch, pixel ratio).
    static async open(browser, baseUrl, {contextOptions = {}} = {}) {
        const context = await browser.newContext({
            viewport: {width: kDesignWidth, height: kDesignHeight},
            ...contextOptions,
        });
        return new GamePage(context, await context.newPage(), baseUrl);
    }

    async close() {
        await this.context.close();
    }

    // Loads the page and waits for the game's first frame.
    async load() {
        await this.page.goto(`${this.baseUrl}/?frame-log`);
        await this.waitForFirstFrame();
    }

    async reload() {
        await this.page.reload();
        await this.waitForFirstFrame();
    }

    async waitForFirstFrame() {
        await this.page.waitForFunction(() => globalThis.casebookPage?.firstFrameAt != null, null,
                                        {timeout: kWaitTimeout});
    }

    // --- the log ---------------------------------------------------------------------------------

    // Where the log stands now: waits and counts from here see only lines after it.
    mark() {
        return this.lines.length;
    }

    count(pattern, from = 0) {
        return this.lines.slice(from).filter((line) => matches(line, pattern)).length;
    }

    // Resolves to `test()`'s value once it is truthy, tested again on each console line and each
    // package answer; rejects after `timeout` ms, with `what` in the message.
    until(test, what, timeout = kWaitTimeout) {
        return new Promise((resolve, reject) => {
            const check = () => {
                const value = test();
                if (value) {
                    this.waiters.delete(check);
                    clearTimeout(timer);
                    resolve(value);
                }
            };
            const timer = setTimeout(() => {
                this.waiters.delete(check);
                reject(new Error(`timed out after ${timeout} ms waiting for ${what}; the last lines:\n  ` +
                                 this.lines.slice(-12).join('\n  ')));
            }, timeout);
            this.waiters.add(check);
            check();
        });
    }

    // The index of the first line after `from` that is `pattern`.
    waitForLine(pattern, {from = 0, timeout = kWaitTimeout} = {}) {
        return this.until(() => {
            const index = this.lines.findIndex((line, i) => i >= from && matches(line, pattern));
            return index >= 0 ? index + 1 : 0;
        }, `the line ${pattern}`, timeout).then((found) => found - 1);
    }

    // Waits until the server (or the service worker) has answered the page's request for each of
    // these packages ("case02.pack") at least once since the tab opened.
    waitForPackages(names, timeout = kWaitTimeout) {
        return this.until(() => names.every((name) => this.packagesAnswered.includes(name)),
                          `the packages ${names.join(', ')}`, timeout);
    }

    // --- frames --------------------------------------------------------------------------------

    // {frame, time, scene} of every frame drawn since the page loaded.
    async frames() {
        const lines = await this.page.evaluate(() => globalThis.casebookPage.frameLog.slice(1));
        return lines.map(parseFrame);
    }

    async lastFrame() {
        const line = await this.page.evaluate(() => {
            const log = globalThis.casebookPage.frameLog;
            return log.length > 1 ? log[log.length - 1] : null;
        });
        return line ? parseFrame(line) : null;
    }

    // How many frames have been drawn since the page loaded.
    drawnCount() {
        return this.page.evaluate(() => globalThis.casebookPage.frameLog.length - 1);
    }

    // Waits until more than `count` frames have been drawn; gives the last.
    async waitForDrawn(count, timeout = kWaitTimeout) {
        await this.page.waitForFunction((drawn) => globalThis.casebookPage.frameLog.length - 1 > drawn, count,
                                        {timeout, polling: 20});
        return this.lastFrame();
    }

    // Waits until the frame drawn last shows the scene (its layer's class, "PlayArea"); gives
    // that frame.
    async waitForScene(scene, timeout = kWaitTimeout) {
        const name = `scenes::${scene}`;
        await this.page.waitForFunction((wanted) => {
            const log = globalThis.casebookPage?.frameLog;
            return log && log.length > 1 && log[log.length - 1].endsWith(' ' + wanted);
        }, name, {timeout, polling: 20});
        return this.lastFrame();
    }

    // Waits until a frame at `seconds` of game time or later has been drawn. The game draws only
    // what changes, so only a time within an animation (or a countdown) is sure to come.
    async waitForGameTime(seconds, timeout = kWaitTimeout) {
        await this.page.waitForFunction((wanted) => {
            const log = globalThis.casebookPage.frameLog;
            return log.length > 1 && Number(log[log.length - 1].split(' ')[1]) >= wanted;
        }, seconds, {timeout, polling: 20});
        return this.lastFrame();
    }

    // Waits until the game has drawn nothing for `quietMs` ms of the page's time: whatever moved
    // has come to rest.
    async waitForStill(quietMs = 300, timeout = kWaitTimeout) {
        await this.page.evaluate(() => delete globalThis.casebookStill);
        await this.page.waitForFunction((quiet) => {
            const count = globalThis.casebookPage.frameLog.length;
            const now = performance.now();
            const still = (globalThis.casebookStill ??= {count, since: now});
            if (still.count !== count) {
                still.count = count;
                still.since = now;
            }
            return now - still.since >= quiet;
        }, quietMs, {timeout, polling: 50});
    }

    // --- input ---------------------------------------------------------------------------------

    async canvasBox() {
        const box = await this.page.locator('#canvas').boundingBox();
        assert.ok(box, 'the canvas is laid out');
        return box;
    }

    // The page point (CSS pixels in the viewport) of design point (x, y).
    async point(x, y) {
        const box = await this.canvasBox();
        return {
            x: box.x + (x * box.width) / kDesignWidth,
            y: box.y + ((kDesignHeight - y) * box.height) / kDesignHeight,
        };
    }

    // The game takes no input while it waits for a package; the page says so.
    async waitForInput() {
        await this.page.locator('#waiting').waitFor({state: 'hidden', timeout: kWaitTimeout});
    }

    async click(x, y) {
        await this.waitForInput();
        const at = await this.point(x, y);
        await this.page.mouse.click(at.x, at.y);
    }

    async tap(x, y) {
        await this.waitForInput();
        const at = await this.point(x, y);
        await this.page.touchscreen.tap(at.x, at.y);
    }

    // A mouse drag from one design point to another, in `steps` moves.
    async drag(from, to, steps = 12) {
        await this.waitForInput();
        const start = await this.point(...from);
        const end = await this.point(...to);
        await this.page.mouse.move(start.x, start.y);
        await this.page.mouse.down();
        await this.page.mouse.move(end.x, end.y, {steps});
        await this.page.mouse.up();
    }

    async press(key) {
        await this.page.keyboard.press(key);
    }

    // --- storage and pictures ------------------------------------------------------------------

    storage(key) {
        return this.page.evaluate((item) => localStorage.getItem(item), key);
    }

    async waitForStorage(key, value, timeout = kWaitTimeout) {
        await this.page.waitForFunction(([item, wanted]) => localStorage.getItem(item) === wanted, [key, value],
                                        {timeout, polling: 50});
    }

    // A screenshot of the canvas, or of the design rectangle {left, bottom, right, top} on it,
    // decoded: {width, height, rgba}.
    async screenshot(rect = null) {
        if (!rect) {
            return decodePng(await this.page.locator('#canvas').screenshot());
        }
        const topLeft = await this.point(rect.left, rect.top);
        const bottomRight = await this.point(rect.right, rect.bottom);
        return decodePng(await this.page.screenshot({
            clip: {x: topLeft.x, y: topLeft.y, width: bottomRight.x - topLeft.x, height: bottomRight.y - topLeft.y},
        }));
    }
}

// The game's page in a browser of its own, for the tests of the describe it is called in: opened
// and loaded before them, closed after them. `opened(game)` is handed the page as soon as it is
// open, and `beforeLoad(game)`, when given, runs between opening it and loading the game (to keep
// the first frame, say).
export function useLoadedGame(opened, {beforeLoad} = {}) {
    const setup = useBrowser();
    let game;
    before(async () => {
        await setup.start();
        game = await GamePage.open(setup.browser, setup.server.url);
        opened(game);
        await beforeLoad?.(game);
        await game.load();
    });
    after(async () => {
        await game?.close();
        await setup.stop();
    });
}
