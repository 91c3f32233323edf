// The browser build's sound, in a real headless Chromium: the page's player
// (web/audio/casebook-audio.js) on the pack's own MP3s, and the engine's WebAudio
// (engine/web/WebAudio.cpp with engine/web/WebAudio.js), built with emcc into a small harness,
// driving it.
//
//   cd web && node --test tests/AudioPlayer.test.mjs
//
// The pack is read from CASEBOOK_ASSETS_DIR (relative to web/), by default
// ../build/default/assets, which `cmake --build --preset default --target casebook_assets`
// writes. emcc is found on the PATH, or as EMCC; without it the harness's tests are skipped and
// say so. The browser is /usr/bin/chromium, or CASEBOOK_CHROMIUM.
//
// What plays is read from the player's state(): its context, the nodes it started, and the peak
// its meters (an AnalyserNode after each volume) see, so that "heard" means samples reach the
// speakers. Waiting is for a condition in the page, never for a fixed time.

import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import vm from 'node:vm';

import {chromium} from 'playwright-core';

import {startServer} from './static-server.mjs';

const kWebDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const kRepoDir = path.resolve(kWebDir, '..');
const kAssetsDir = path.resolve(kWebDir, process.env.CASEBOOK_ASSETS_DIR || '../build/default/assets');
const kEmcc = process.env.EMCC || 'emcc';
const kHaveEmcc = spawnSync(kEmcc, ['--version'], {stdio: 'ignore'}).status === 0;

// Sounds of the pack: a tap of a twentieth of a second, sounds of about a second, the music of
// half a minute.
const kShort = 'Tap Button.mp3';
const kLonger = 'ObjectTap.mp3';
const kOther = 'wrong.mp3';
const kMusic = 'BackGroundMusic.mp3';

// How long a condition in the page may take to hold: sound starts within milliseconds.
const kWaitMs = 5000;
// A meter reading above this is sound; the pack's sounds peak far above it.
const kAudible = 0.01;
const kTestOptions = {timeout: 20000};

// Volumes asked for and kept: clamped to 0..1, and what is not a number is silence.
const kVolumes = [
    {asked: 0, kept: 0},
    {asked: 0.25, kept: 0.25},
    {asked: 1, kept: 1},
    {asked: -1, kept: 0},
    {asked: 3, kept: 1},
    {asked: NaN, kept: 0},
];

let browser;
let server;
let harnessDir;

before(async () => {
    assert.ok(existsSync(path.join(kAssetsDir, kMusic)),
              `no asset pack in ${kAssetsDir}: build it with \`cmake --preset default && ` +
                  'cmake --build --preset default --target casebook_assets`, or name its folder in ' +
                  'CASEBOOK_ASSETS_DIR');
    harnessDir = mkdtempSync(path.join(os.tmpdir(), 'casebook-audio-'));
    server = await startServer(kWebDir, {mounts: {'/assets/': kAssetsDir, '/harness/': harnessDir}});
    browser = await chromium.launch({
        executablePath: process.env.CASEBOOK_CHROMIUM || '/usr/bin/chromium',
        // This Chromium no longer knows the policy "user-gesture-required" and lets every page
        // play; "document-user-activation-required" is the one browsers ship with.
        args: ['--autoplay-policy=document-user-activation-required', '--use-fake-ui-for-media-stream', '--no-sandbox'],
    });
});

after(async () => {
    await browser?.close();
    await server?.close();
    if (harnessDir) {
        rmSync(harnessDir, {recursive: true, force: true});
    }
});

// A fresh page of its own (a document no gesture has touched yet), with its console lines and
// uncaught errors collected. `query` is the page's options; `touch` gives it a touch screen;
// `readyLine` is a console line the page writes when it is ready, waited for before returning.
//
// Every call the test makes into the page (evaluate, waitForFunction) runs as a user gesture
// would, so the page is activated from the first of them on: only CasebookAudio's own listeners
// tell a gesture from none.
async function openPage(t, {query = '', touch = false, readyLine = null} = {}) {
    const context = await browser.newContext({hasTouch: touch});
    t.after(() => context.close());
    const page = await context.newPage();
    const messages = [];
    const errors = [];
    page.on('console', (message) => messages.push({type: message.type(), text: message.text()}));
    page.on('pageerror', (error) => errors.push(String(error)));
    const ready = readyLine ? page.waitForEvent('console', {predicate: (m) => m.text() === readyLine}) : null;
    await page.goto(`${server.url}/tests/pages/audio.html${query}`);
    await ready;
    return {page, messages, errors};
}

const stateOf = (page) => page.evaluate(() => casebookAudio.state());

// Waits until `condition(state, arg)` holds in the page, and returns that state. The condition
// runs in the page: it sees its two parameters and nothing else of the test's.
async function waitForState(page, condition, what, arg = null) {
    try {
        const handle = await page.waitForFunction(([source, value]) => {
            const state = casebookAudio.state();
            return new Function('state', 'arg', `return (${source})(state, arg);`)(state, value) ? state : null;
        }, [condition.toString(), arg], {timeout: kWaitMs});
        return await handle.jsonValue();
    } catch (error) {
        const last = JSON.stringify(await stateOf(page));
        throw new Error(`waiting for ${what}: ${error.message}\nlast state: ${last}`);
    }
}

// Waits until the meter of `bus` ('music' or 'effects') hears sound, or hears none.
const waitUntilHeard = (page, bus, what) =>
    waitForState(page, (state, [key, least]) => state[key] > least, what, [`${bus}Level`, kAudible]);
const waitUntilSilent = (page, bus, what) => waitForState(page, (state, key) => state[key] === 0, what, `${bus}Level`);

const addSounds = (page, names) => page.evaluate((list) => addSounds(list), names);

const playEffect = (page, id, name, loop) =>
    page.evaluate(([i, n, l]) => casebookAudio.playEffect(i, n, l, 1, 0, 1), [id, name, loop]);

// A pointer's click in the page, and the context it makes.
async function clickToUnlock(page) {
    await page.mouse.click(20, 20);
    await waitForState(page, (state) => state.context === 'running', 'the context to run after a click');
}

const linesNaming = (messages, name) => messages.filter((message) => message.text.includes(name));
const idsOf = (state) => state.effects.map((effect) => effect.id);

function assertClose(actual, expected, what) {
    assert.ok(Math.abs(actual - expected) < 1e-6, `${what}: ${actual}, expected ${expected}`);
}

describe('CasebookAudio', () => {
    const gestures = [
        {name: 'a click', act: (page) => page.mouse.click(20, 20)},
        {name: 'a key', act: (page) => page.keyboard.press('KeyA')},
        {name: 'a tap', touch: true, act: (page) => page.touchscreen.tap(20, 20)},
    ];
    for (const gesture of gestures) {
        const name = `music asked for before the first gesture waits silently, and ${gesture.name} starts it`;
        test(name, kTestOptions, async (t) => {
            const {page, errors} = await openPage(t, {touch: gesture.touch});
            assert.deepEqual(await addSounds(page, [kMusic, kShort]), [true, true]);
            await page.evaluate((music) => casebookAudio.playMusic(music, true), kMusic);
            await playEffect(page, 1, kShort, false);
            const early = await stateOf(page);
            assert.equal(early.context, 'none', 'a context before any gesture');
            assert.equal(early.music, null);
            assert.equal(early.wantedMusic, kMusic);
            assert.deepEqual(idsOf(early), []);

            await gesture.act(page);
            const playing =
                await waitForState(page, (state) => state.context === 'running' && state.music, 'the music to start');
            assert.equal(playing.music.name, kMusic);
            assert.equal(playing.music.loop, true);
            assert.equal(playing.wantedMusic, null);
            await waitUntilHeard(page, 'music', 'the music to be heard');
            assert.deepEqual(idsOf(await stateOf(page)), [], 'the effect asked for before the gesture played');
            assert.deepEqual(errors, []);
        });
    }

    // Asking for the music, its sound arriving and the first gesture, in every order: the music
    // starts with the last of the three, and not before.
    const steps = {
        ask: (page) => page.evaluate((name) => casebookAudio.playMusic(name, true), kShort),
        add: (page) => addSounds(page, [kShort]),
        gesture: (page) => page.mouse.click(20, 20),
    };
    const orders = [
        ['ask', 'add', 'gesture'],
        ['ask', 'gesture', 'add'],
        ['add', 'ask', 'gesture'],
        ['add', 'gesture', 'ask'],
        ['gesture', 'ask', 'add'],
        ['gesture', 'add', 'ask'],
    ];
    for (const order of orders) {
        test(`the music starts once asked for, added and unlocked: ${order.join(', ')}`, kTestOptions, async (t) => {
            const {page, errors} = await openPage(t);
            for (const [index, step] of order.entries()) {
                await steps[step](page);
                if (index < order.length - 1) {
                    assert.equal((await stateOf(page)).music, null, `playing after ${order.slice(0, index + 1)}`);
                }
            }
            const state = await waitForState(page, (s) => s.context === 'running' && s.music, 'the music to start');
            assert.equal(state.music.name, kShort);
            await waitUntilHeard(page, 'music', 'the music to be heard');
            assert.deepEqual(errors, []);
        });
    }

    test('a context made without a gesture waits for one, and drops the effects meanwhile', kTestOptions, async (t) => {
        const held = `?held=${encodeURIComponent([kShort, kLonger].join(','))}`;
        const {page, errors} = await openPage(t, {query: held, readyLine: 'held: ready'});
        const early = await page.evaluate(() => heldState);
        assert.equal(early.context, 'suspended', 'the browser let a page play with no gesture');
        assert.deepEqual(idsOf(early), [], 'an effect was kept while the context is held');
        assert.equal(early.musicLevel, 0);

        await clickToUnlock(page);
        await waitUntilHeard(page, 'music', 'the music to be heard');
        const state = await stateOf(page);
        assert.equal(state.music?.name, kShort);
        assert.deepEqual(idsOf(state), [], 'the effect asked for while held was played later');
        assert.deepEqual(errors, []);
    });

    // Events dispatched by the test come with the page's activation; which of them unlock.
    const eventTypes = [
        {type: 'pointerdown', unlocks: true},
        {type: 'touchend', unlocks: true},
        {type: 'keydown', unlocks: true},
        {type: 'mousemove', unlocks: false},
        {type: 'scroll', unlocks: false},
    ];
    test('only a gesture makes the context', kTestOptions, async (t) => {
        for (const row of eventTypes) {
            const {page} = await openPage(t);
            await page.evaluate((type) => document.body.dispatchEvent(new Event(type, {bubbles: true})), row.type);
            const {context} = await stateOf(page);
            if (row.unlocks) {
                assert.notEqual(context, 'none', `${row.type} made no context`);
            } else {
                assert.equal(context, 'none', `${row.type} made a context`);
            }
        }
    });

    const loops = [
        {name: 'looping music plays on past the end of its sound', loop: true},
        {name: 'music played once ends with its sound', loop: false},
    ];
    for (const row of loops) {
        test(row.name, kTestOptions, async (t) => {
            const {page} = await openPage(t);
            await addSounds(page, [kShort]);
            await clickToUnlock(page);
            await page.evaluate(([name, loop]) => casebookAudio.playMusic(name, loop), [kShort, row.loop]);
            const started = await stateOf(page);
            assert.equal(started.music.loop, row.loop);
            // Three times through the sound, and a little more.
            await waitForState(page, (state, end) => state.time >= end, 'the sound to have run out',
                               started.music.startedAt + 3 * started.music.duration + 0.1);
            if (row.loop) {
                const state = await stateOf(page);
                assert.equal(state.music?.name, kShort, 'the looping music stopped');
                assert.equal(state.music.loop, true);
                await waitUntilHeard(page, 'music', 'the looping music to be heard');
            } else {
                await waitForState(page, (state) => state.music === null, 'the music to end');
            }
        });
    }

    test('stopping the id of an effect that ended leaves the next effect playing', kTestOptions, async (t) => {
        const {page} = await openPage(t);
        await addSounds(page, [kShort, kLonger]);
        await clickToUnlock(page);
        await playEffect(page, 1, kShort, false);
        assert.deepEqual(idsOf(await stateOf(page)), [1]);
        await waitForState(page, (state) => state.effects.length === 0, 'the short effect to end');

        await playEffect(page, 2, kLonger, true);
        await page.evaluate(() => casebookAudio.stopEffect(1));
        assert.deepEqual(idsOf(await stateOf(page)), [2]);
        await waitUntilHeard(page, 'effects', 'the second effect to be heard');

        await page.evaluate(() => casebookAudio.stopEffect(2));
        assert.deepEqual(idsOf(await stateOf(page)), []);
        await waitUntilSilent(page, 'effects', 'the stopped effect to fall silent');
    });

    test('stopping one effect leaves the others playing', kTestOptions, async (t) => {
        const {page} = await openPage(t);
        await addSounds(page, [kShort, kLonger, kOther]);
        await clickToUnlock(page);
        for (const [i, name] of [kShort, kLonger, kOther].entries()) {
            await playEffect(page, i + 1, name, true);
        }
        const stopped = await page.evaluate(() => {
            casebookAudio.stopEffect(2);
            return casebookAudio.state();
        });
        assert.deepEqual(idsOf(stopped), [1, 3]);
        // And still so once the stopped sound's end has come through, a quarter second on.
        await waitForState(page, (state, end) => state.time >= end, 'the clock to run on', stopped.time + 0.25);
        assert.deepEqual(idsOf(await stateOf(page)), [1, 3]);
        await waitUntilHeard(page, 'effects', 'the other effects to be heard');
    });

    test('an effect asked for under an id that plays replaces that sound', kTestOptions, async (t) => {
        const {page} = await openPage(t);
        await addSounds(page, [kLonger, kOther]);
        await clickToUnlock(page);
        await playEffect(page, 1, kLonger, true);
        await playEffect(page, 1, kOther, true);
        const replaced = await stateOf(page);
        assert.deepEqual(replaced.effects.map((e) => [e.id, e.name]), [[1, kOther]]);
        // The first sound's end, when it comes, leaves its successor under the id.
        await waitForState(page, (state, end) => state.time >= end, 'the clock to run on', replaced.time + 0.25);
        assert.deepEqual((await stateOf(page)).effects.map((e) => [e.id, e.name]), [[1, kOther]]);
    });

    const unknownIds = [
        {name: 'zero', id: 0},
        {name: 'never handed out', id: 999},
        {name: 'negative', id: -1},
        {name: 'not a number', id: NaN},
        {name: 'undefined', id: undefined},
        {name: 'null', id: null},
        {name: 'the id as text', id: '1'},
    ];
    test('stopping an unknown id stops nothing and throws nothing', kTestOptions, async (t) => {
        const {page, errors} = await openPage(t);
        await addSounds(page, [kLonger, kShort]);
        await clickToUnlock(page);
        await playEffect(page, 1, kLonger, true);
        await page.evaluate((music) => casebookAudio.playMusic(music, true), kShort);
        for (const row of unknownIds) {
            await page.evaluate((id) => casebookAudio.stopEffect(id), row.id);
            const state = await stateOf(page);
            assert.deepEqual(idsOf(state), [1], row.name);
            assert.equal(state.music?.name, kShort, row.name);
        }
        assert.deepEqual(errors, []);
    });

    const setBoth = (page, volume) => page.evaluate((v) => {
        casebookAudio.setMusicVolume(v);
        casebookAudio.setEffectsVolume(v);
        return casebookAudio.state();
    }, volume);

    test('volumes are kept clamped and set on the gain nodes', kTestOptions, async (t) => {
        const {page} = await openPage(t);
        for (const row of kVolumes) {
            const state = await setBoth(page, row.asked);
            assert.equal(state.musicVolume, row.kept, `music ${row.asked} before the gesture`);
            assert.equal(state.effectsVolume, row.kept, `effects ${row.asked} before the gesture`);
            assert.equal(state.musicGain, null);
        }
        // Set before the context exists, taken by its nodes when it is made.
        await page.evaluate(() => {
            casebookAudio.setMusicVolume(0.25);
            casebookAudio.setEffectsVolume(0.5);
        });
        await clickToUnlock(page);
        const unlocked = await stateOf(page);
        assertClose(unlocked.musicGain, 0.25, 'music gain set before the gesture');
        assertClose(unlocked.effectsGain, 0.5, 'effects gain set before the gesture');
        for (const row of kVolumes) {
            const state = await setBoth(page, row.asked);
            assertClose(state.musicGain, row.kept, `music gain for ${row.asked}`);
            assertClose(state.effectsGain, row.kept, `effects gain for ${row.asked}`);
        }
    });

    const buses = [
        {bus: 'music', start: (name) => casebookAudio.playMusic(name, true), set: 'setMusicVolume'},
        {bus: 'effects', start: (name) => casebookAudio.playEffect(7, name, true, 1, 0, 1), set: 'setEffectsVolume'},
    ];
    for (const row of buses) {
        test(`the ${row.bus} volume silences and restores what plays`, kTestOptions, async (t) => {
            const {page} = await openPage(t);
            await addSounds(page, [kLonger]);
            await clickToUnlock(page);
            await page.evaluate(`(${row.start})(${JSON.stringify(kLonger)})`);
            const set = (volume) => page.evaluate(([method, v]) => casebookAudio[method](v), [row.set, volume]);
            await waitUntilHeard(page, row.bus, 'the sound to be heard');
            await set(0);
            await waitUntilSilent(page, row.bus, 'silence');
            const silent = await stateOf(page);
            assert.ok(silent.music !== null || silent.effects.length === 1, 'the sound was stopped, not silenced');
            await set(1);
            await waitUntilHeard(page, row.bus, 'the sound to be heard again');
        });
    }

    const effectSettings = [
        {name: 'as recorded', asked: [1, 0, 1], kept: [1, 0, 1]},
        {name: 'higher, left, half', asked: [2, -1, 0.5], kept: [2, -1, 0.5]},
        {name: 'lower, right, quarter', asked: [0.5, 1, 0.25], kept: [0.5, 1, 0.25]},
        {name: 'beyond every range', asked: [10, 3, 2], kept: [4, 1, 1]},
        {name: 'below every range', asked: [0, -5, -1], kept: [1, -1, 0]},
        {name: 'not numbers', asked: [NaN, NaN, NaN], kept: [1, 0, 0]},
    ];
    test('an effect plays at its pitch, pan and gain', kTestOptions, async (t) => {
        const {page} = await openPage(t);
        await addSounds(page, [kLonger]);
        await clickToUnlock(page);
        const state = await page.evaluate(([name, rows]) => {
            rows.forEach((row, i) => casebookAudio.playEffect(i + 1, name, true, ...row.asked));
            return casebookAudio.state();
        }, [kLonger, effectSettings]);
        for (const [i, row] of effectSettings.entries()) {
            const effect = state.effects.find((e) => e.id === i + 1);
            assert.ok(effect, row.name);
            assert.equal(effect.name, kLonger);
            assert.equal(effect.loop, true);
            const [pitch, pan, gain] = row.kept;
            assertClose(effect.pitch, pitch, `${row.name}: pitch`);
            assertClose(effect.pan, pan, `${row.name}: pan`);
            assertClose(effect.gain, gain, `${row.name}: gain`);
        }
    });

    const notReady = [
        {name: 'never added', decoding: false},
        {name: 'still decoding', decoding: true},
    ];
    for (const row of notReady) {
        test(`an effect whose sound is ${row.name} is dropped with one warning`, kTestOptions, async (t) => {
            const {page, messages, errors} = await openPage(t);
            await clickToUnlock(page);
            const dropped = await page.evaluate(async ([name, decoding]) => {
                if (decoding) {
                    const bytes = await (await fetch(`/assets/${encodeURIComponent(name)}`)).arrayBuffer();
                    // Decoding outlasts this call: the effects below find it unfinished.
                    globalThis.decoded = casebookAudio.addSound(name, bytes);
                }
                casebookAudio.playEffect(1, name, true, 1, 0, 1);
                casebookAudio.playEffect(2, name, true, 1, 0, 1);
                return casebookAudio.state();
            }, [kOther, row.decoding]);
            assert.deepEqual(idsOf(dropped), []);
            if (row.decoding) {
                assert.equal(await page.evaluate(() => globalThis.decoded), true);
            } else {
                assert.deepEqual(await addSounds(page, [kOther]), [true]);
            }
            assert.deepEqual(idsOf(await stateOf(page)), [], 'a dropped effect was played later');
            const warnings = linesNaming(messages, kOther).filter((m) => m.type === 'warning');
            assert.equal(warnings.length, 1, JSON.stringify(warnings));

            await playEffect(page, 3, kOther, true);
            assert.deepEqual(idsOf(await stateOf(page)), [3]);
            assert.deepEqual(errors, []);
        });
    }

    // A name not added yet stays asked for, since its package may still be on its way; a sound
    // that does not decode is given up.
    const missingMusic = [
        {name: 'a name not added', file: 'Missing.mp3', bytes: null, lines: 1, startsWhenAdded: true},
        {name: 'a sound that is not audio', file: 'Broken.mp3', bytes: [1, 2, 3, 4], lines: 2, startsWhenAdded: false},
    ];
    for (const row of missingMusic) {
        test(`music of ${row.name} is a console line and silence`, kTestOptions, async (t) => {
            const {page, messages, errors} = await openPage(t);
            await addSounds(page, [kShort]);
            await clickToUnlock(page);
            await page.evaluate((name) => casebookAudio.playMusic(name, true), kShort);
            if (row.bytes) {
                const add = ([name, bytes]) => casebookAudio.addSound(name, new Uint8Array(bytes));
                assert.equal(await page.evaluate(add, [row.file, row.bytes]), false);
            }
            await page.evaluate((name) => casebookAudio.playMusic(name, true), row.file);
            const state = await stateOf(page);
            assert.equal(state.music, null, 'the music asked for did not replace the one playing');
            assert.equal(state.wantedMusic, row.startsWhenAdded ? row.file : null);
            assert.equal(linesNaming(messages, row.file).length, row.lines, JSON.stringify(messages));
            assert.deepEqual(errors, []);
            if (row.startsWhenAdded) {
                // The tap's bytes under the name asked for.
                await page.evaluate(async ([name, source]) => {
                    const response = await fetch(`/assets/${encodeURIComponent(source)}`);
                    await casebookAudio.addSound(name, await response.arrayBuffer());
                }, [row.file, kShort]);
                const later = await waitForState(page, (s) => s.music, 'the music added late to start');
                assert.equal(later.music.name, row.file);
            }
        });
    }

    test('a sound added again keeps its first decoding', kTestOptions, async (t) => {
        const {page} = await openPage(t);
        assert.deepEqual(await addSounds(page, [kShort]), [true]);
        // The same name with bytes that are not audio: ignored, the first sound stays.
        const again = await page.evaluate((name) => casebookAudio.addSound(name, new Uint8Array([9, 9])), kShort);
        assert.equal(again, true);
        assert.deepEqual((await stateOf(page)).decoded, [kShort]);
    });
});

// The player where there is no Web Audio and no document at all (node itself): every call works and
// nothing sounds.
describe('CasebookAudio without Web Audio', () => {
    test('every call is harmless, and the music asked for is kept', async () => {
        const lines = [];
        const log = (...parts) => lines.push(parts.join(' '));
        const sandbox = vm.createContext({console: {log, warn: log}});
        vm.runInContext(readFileSync(path.join(kWebDir, 'audio/casebook-audio.js'), 'utf8'), sandbox);
        const player = vm.runInContext('new CasebookAudio()', sandbox);
        assert.equal(await player.addSound(kShort, new ArrayBuffer(8)), false);
        player.playMusic(kMusic, true);
        player.playEffect(1, kShort, false, 1, 0, 1);
        player.stopEffect(1);
        player.setMusicVolume(0.5);
        player.setEffectsVolume(2);
        player.unlock();
        const state = player.state();
        assert.equal(state.context, 'none');
        assert.equal(state.wantedMusic, kMusic);
        assert.equal(state.musicVolume, 0.5);
        assert.equal(state.effectsVolume, 1);
        assert.deepEqual(JSON.parse(JSON.stringify(state.effects)), []);
        assert.equal(lines.filter((line) => line.includes(kShort)).length, 1, 'the sound that did not decode');
        assert.equal(lines.filter((line) => line.includes(kMusic)).length, 1, 'the music not added');
    });
});

// The mix rendered offline, by a player of its own on an OfflineAudioContext: the pack's own
// files at the search scene's busiest (PlayArea::find: the find sound and one of six praise
// voices, over the menu's music, which plays on through the search), and past it. The levels
// are the desktop's (engine/MixLevels.h), and so are these figures: tests/desktop/AudioTest.cpp.
describe('The mix', () => {
    // A sample that 16-bit output gives as 32767 or -32768.
    const kFullScale = 32767 / 32768;
    // The loudest sample of a busy stretch is at least this (-12 dBFS): turned down, not away.
    const kLoudEnough = 0.25;
    // Where the clipper begins to bend the sum.
    const kClipKnee = 0.8;
    const kBusyStretches = [
        {
            name: 'a find with each praise voice over the music',
            groups: ['appriciate1.mp3', 'appriciate2.mp3', 'appriciate3.mp3', 'appriciate5.mp3', 'appriciate7.mp3',
                     'appriciate9.mp3'].map((voice) => [kLonger, voice]),
            withinTheLevels: true,
        },
        {
            // More than the game makes at once: three finds, their voice, a tap on the hint, and
            // the time-up sound and voice, at the same instant.
            name: 'every sound of the search at once over the music',
            groups: [[kLonger, kLonger, kLonger, 'appriciate2.mp3', kShort, kOther, 'Try again.mp3']],
            withinTheLevels: false,
        },
    ];

    // Renders the music with each group of effects started together, a second apart (each
    // sound is shorter), and gives the peak and the count of full-scale samples.
    const renderMix = (page, groups) => page.evaluate(async ([music, groups, fullScale]) => {
        const kRate = 44100;
        const kLead = 0.5;
        const kSpacing = 1;
        const seconds = kLead + groups.length * kSpacing + 0.5;
        const context = new OfflineAudioContext(2, Math.ceil(seconds * kRate), kRate);
        const player = new CasebookAudio({context});
        const decoded = await addSounds([...new Set([music, ...groups.flat()])], player);
        if (decoded.includes(false)) {
            throw new Error(`not every sound decoded: ${decoded}`);
        }
        player.playMusic(music, true);
        let id = 1;
        let started = 0;
        groups.forEach((group, i) => {
            context.suspend(kLead + i * kSpacing).then(() => {
                const first = id;
                for (const name of group) {
                    player.playEffect(id++, name, false, 1, 0, 1);
                }
                started += player.state().effects.filter((effect) => effect.id >= first).length;
                context.resume();
            });
        });
        const rendered = await context.startRendering();
        let peak = 0;
        let atFullScale = 0;
        for (let c = 0; c < rendered.numberOfChannels; ++c) {
            for (const sample of rendered.getChannelData(c)) {
                const size = Math.abs(sample);
                peak = Math.max(peak, size);
                atFullScale += size >= fullScale ? 1 : 0;
            }
        }
        return {peak, atFullScale, started, samples: rendered.length * rendered.numberOfChannels};
    }, [kMusic, groups, kFullScale]);

    for (const row of kBusyStretches) {
        test(`${row.name} never reaches full scale and is still loud`, kTestOptions, async (t) => {
            const {page, errors} = await openPage(t, {query: '?player=0'});
            const mixed = await renderMix(page, row.groups);
            t.diagnostic(`peak ${mixed.peak.toFixed(3)} of ${mixed.samples} samples`);
            assert.equal(mixed.started, row.groups.flat().length, 'every effect started');
            assert.equal(mixed.atFullScale, 0, `samples at full scale; the peak is ${mixed.peak}`);
            assert.ok(mixed.peak >= kLoudEnough, `the peak ${mixed.peak} is under ${kLoudEnough}`);
            if (row.withinTheLevels) {
                assert.ok(mixed.peak < kClipKnee, `the clipper acted on a moment the levels are set for: ${mixed.peak}`);
            } else {
                assert.ok(mixed.peak > kClipKnee, `the sum never went past the knee: ${mixed.peak}`);
            }
            assert.deepEqual(errors, []);
        });
    }
});

// The engine's WebAudio, built with the JS library it links, calling the page's player.
describe('WebAudio', {skip: kHaveEmcc ? false : `${kEmcc} is not installed`}, () => {
    const kExports = ['harnessPlayMusic', 'harnessSetMusicVolume', 'harnessMusicVolume', 'harnessPlayEffect',
                      'harnessStopEffect', 'harnessSetEffectsVolume', 'harnessEffectsVolume'];

    before(() => {
        const built = spawnSync(kEmcc, [
            '-std=c++20', '-O1', '-Wall', '-Wextra', '-Wpedantic', '-Werror', `-I${kRepoDir}`,
            path.join(kRepoDir, 'engine/web/WebAudio.cpp'), path.join(kWebDir, 'tests/harness/WebAudioHarness.cpp'),
            '--js-library', path.join(kRepoDir, 'engine/web/WebAudio.js'),
            `-sEXPORTED_FUNCTIONS=${kExports.map((name) => `_${name}`).join(',')}`,
            '-sEXPORTED_RUNTIME_METHODS=ccall', '-o', path.join(harnessDir, 'harness.js'),
        ], {encoding: 'utf8'});
        assert.equal(built.status, 0, `emcc failed:\n${built.stdout}${built.stderr}`);
    });

    async function openHarness(t, query = '') {
        const opened = await openPage(t, {query: `?harness=1${query}`});
        await opened.page.evaluate(() => harnessReady);
        return opened;
    }

    // Calls one of the harness's functions in the page.
    const call = (page, name, returns, types, args) =>
        page.evaluate(([f, r, ts, as]) => Module.ccall(f, r, ts, as), [name, returns, types, args]);
    const harnessPlayEffect = (page, {file, loop, pitch, pan, gain}) =>
        call(page, 'harnessPlayEffect', 'number', ['string', 'number', 'number', 'number', 'number'],
             [file, loop ? 1 : 0, pitch, pan, gain]);
    const harnessPlayMusic = (page, file, loop) =>
        call(page, 'harnessPlayMusic', null, ['string', 'number'], [file, loop ? 1 : 0]);
    const harnessStopEffect = (page, id) => call(page, 'harnessStopEffect', null, ['number'], [id]);

    test('effects get ids from 1 upwards and reach the player as asked', kTestOptions, async (t) => {
        const {page, errors} = await openHarness(t);
        await addSounds(page, [kShort, kLonger]);
        await clickToUnlock(page);
        const asked = [
            {file: kLonger, loop: true, pitch: 2, pan: -0.5, gain: 0.25},
            {file: kShort, loop: false, pitch: 1, pan: 0, gain: 1},
            {file: kLonger, loop: true, pitch: 0.5, pan: 1, gain: 0.5},
        ];
        const ids = [];
        for (const row of asked) {
            ids.push(await harnessPlayEffect(page, row));
        }
        assert.deepEqual(ids, [1, 2, 3]);
        const state = await stateOf(page);
        for (const [i, row] of asked.entries()) {
            const effect = state.effects.find((e) => e.id === ids[i]);
            assert.ok(effect, `effect ${ids[i]} is not playing`);
            assert.equal(effect.name, row.file);
            assert.equal(effect.loop, row.loop);
            assertClose(effect.pitch, row.pitch, 'pitch');
            assertClose(effect.pan, row.pan, 'pan');
            assertClose(effect.gain, row.gain, 'gain');
        }
        await harnessStopEffect(page, 3);
        await harnessStopEffect(page, 0);
        const later = idsOf(await stateOf(page));
        assert.ok(!later.includes(3), 'effect 3 still plays');
        assert.ok(later.includes(1), 'stopping 3 or 0 stopped 1');
        assert.deepEqual(errors, []);
    });

    const musicNames = [
        {name: 'a name with a space', file: kShort, loop: true},
        {name: 'a name beyond ASCII', file: 'Café Noir.mp3', loop: true},
    ];
    test('music reaches the player by its name and loop', kTestOptions, async (t) => {
        const {page} = await openHarness(t);
        await addSounds(page, [kShort]);
        for (const row of musicNames) {
            // Before the gesture the request waits, which shows the name the player was given.
            await harnessPlayMusic(page, row.file, row.loop);
            assert.equal((await stateOf(page)).wantedMusic, row.file, row.name);
        }
        await clickToUnlock(page);
        for (const loop of [true, false]) {
            await harnessPlayMusic(page, kShort, loop);
            const state = await stateOf(page);
            assert.equal(state.music?.name, kShort);
            assert.equal(state.music.loop, loop);
        }
    });

    test('volumes are kept clamped and reach the player', kTestOptions, async (t) => {
        const {page} = await openHarness(t);
        await clickToUnlock(page);
        for (const row of kVolumes) {
            await call(page, 'harnessSetMusicVolume', null, ['number'], [row.asked]);
            await call(page, 'harnessSetEffectsVolume', null, ['number'], [row.asked]);
            assertClose(await call(page, 'harnessMusicVolume', 'number', [], []), row.kept, `music ${row.asked}`);
            assertClose(await call(page, 'harnessEffectsVolume', 'number', [], []), row.kept, `effects ${row.asked}`);
            const state = await stateOf(page);
            assertClose(state.musicGain, row.kept, `music gain ${row.asked}`);
            assertClose(state.effectsGain, row.kept, `effects gain ${row.asked}`);
        }
    });

    test('without a player on the page every call still works and plays nothing', kTestOptions, async (t) => {
        const {page, errors} = await openHarness(t, '&player=0');
        await harnessPlayMusic(page, kMusic, true);
        const tap = {file: kShort, loop: false, pitch: 1, pan: 0, gain: 1};
        assert.deepEqual([await harnessPlayEffect(page, tap), await harnessPlayEffect(page, tap)], [1, 2]);
        await harnessStopEffect(page, 1);
        await call(page, 'harnessSetMusicVolume', null, ['number'], [0.5]);
        assertClose(await call(page, 'harnessMusicVolume', 'number', [], []), 0.5, 'music volume');
        assert.equal(await page.evaluate(() => typeof globalThis.casebookAudio), 'undefined');
        assert.deepEqual(errors, []);
    });
});
