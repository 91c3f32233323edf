// A new player's first case, as scripts/whole-game.script plays it: its design points, read from
// the script, and each of its waits replaced by what the wait was for: a scene drawn, a log line,
// the game clock of the frame log, the picture at rest.
//
// Taps take `input`: 'mouse' (clicks) or 'touch' (finger taps); the puzzle's pieces are dragged
// with the mouse.

import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kSourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

// The script's taps and drags, in its order: [{kind, at, to}] with design points [x, y].
function scriptMoves(file) {
    const moves = [];
    for (const raw of readFileSync(file, 'utf8').split('\n')) {
        const [kind, ...words] = raw.replace(/#.*/, '').trim().split(/\s+/);
        const numbers = words.map(Number);
        if (kind === 'tap') {
            moves.push({kind, at: numbers.slice(0, 2)});
        } else if (kind === 'drag') {
            moves.push({kind, at: numbers.slice(0, 2), to: numbers.slice(2, 4)});
        }
    }
    return moves;
}

// The script plays: Play, map region 1, case 1, the ten objects, the hint, the suspect; the five
// pieces of the puzzle; Menu, case 2, a touch in case 2's search scene.
const kMoves = scriptMoves(path.join(kSourceDir, 'scripts', 'whole-game.script'));
const kShape = 'tap '.repeat(15) + 'drag '.repeat(5) + 'tap '.repeat(3);
assert.equal(kMoves.map((move) => move.kind + ' ').join(''), kShape, 'whole-game.script plays case 1 as it did');
const taps = kMoves.filter((move) => move.kind === 'tap').map((move) => move.at);

export const [kPlay, kMapRegionOne, kCaseOne] = taps;
// Where case 1 hides its ten objects, object 1 first.
export const kCaseOneObjects = taps.slice(3, 13);
export const [kHint, kRightSuspect] = taps.slice(13, 15);
// Case 1 is odd: its criminal is the suspect on the right.
export const kCaseOneCriminal = 2;
// Each piece of case 1's evidence puzzle, from where it lies onto its place.
export const kCaseOnePieces = kMoves.filter((move) => move.kind === 'drag')
                                     .map((move) => ({from: move.at, to: move.to}));
// Menu on the solved popup, case 2 on the level map, and a touch in case 2's search scene.
export const [kMenuButton, kCaseTwo, kCaseTwoTouch] = taps.slice(15);

// How long a find keeps the next one from counting, in game seconds (PlayArea's find lock).
export const kFindLockSeconds = 0.8;
// When the evidence scene's hint starts growing, in game seconds after the scene begins.
export const kHintShownSeconds = 1.0;
export const kSolvedSave = 'CompleteLevel=1\n';

// The line the search scene logs for each touch that ends, at design point (x, y).
export function touchLine(x, y) {
    return `pointObjectPos[1] = Vec2(${x.toFixed(3)}*SCALE_RATIO_X,${y.toFixed(3)}*SCALE_RATIO_Y);`;
}
export const kAnyTouchLine = /^pointObjectPos\[1\] = Vec2\(-?[\d.]+\*SCALE_RATIO_X,-?[\d.]+\*SCALE_RATIO_Y\);$/;
// The menu's, the level map's and the evidence scene's line for a touch that ends.
export const kSceneTouchLine = /^Vec2\(-?[\d.]+\*SCALE_RATIO_X,-?[\d.]+\*SCALE_RATIO_Y\)\);$/;

// The design point a search scene line names.
export function parseTouchLine(line) {
    const found = line.match(/Vec2\((-?[\d.]+)\*SCALE_RATIO_X,(-?[\d.]+)\*SCALE_RATIO_Y\)/);
    assert.ok(found, `a touch line: ${line}`);
    return [Number(found[1]), Number(found[2])];
}

function press(game, input, at) {
    return input === 'touch' ? game.tap(...at) : game.click(...at);
}

// A tap the scene answers with a log line when the touch ends: waits for that line.
async function pressAndWaitForLine(game, input, at, line) {
    const from = game.mark();
    await press(game, input, at);
    return game.waitForLine(line, {from});
}

// From the main menu (or the splash before it) to the search scene of case 1 or 2.
export async function enterCase(game, number, {input = 'mouse'} = {}) {
    await game.waitForScene('MainScreen');
    await pressAndWaitForLine(game, input, kPlay, kSceneTouchLine);
    await game.waitForScene('LevelScreen');
    await pressAndWaitForLine(game, input, kMapRegionOne, kSceneTouchLine);
    await press(game, input, number === 1 ? kCaseOne : kCaseTwo);
    return game.waitForScene('PlayArea');
}

// Taps each object once, each after the find lock of the one before; gives the search scene's
// lines for them.
export async function findObjects(game, objects, {input = 'mouse'} = {}) {
    const lines = [];
    for (const at of objects) {
        const index = await pressAndWaitForLine(game, input, at, kAnyTouchLine);
        lines.push(game.lines[index]);
        // The line is written in the frame that took the touch, and that frame is in the frame
        // log by the time the line is seen. The find starts an animation as long as its lock, so
        // frames come until the lock is over.
        const touched = await game.lastFrame();
        await game.waitForGameTime(touched.time + kFindLockSeconds + 0.05);
    }
    return lines;
}

// The evidence scene of case 1, from its start to the solved case: the hint, the criminal, the
// five pieces dragged with the mouse onto their places; ends once the save says case 1 is solved.
export async function solveCaseOneEvidence(game, {input = 'mouse'} = {}) {
    const start = await game.waitForScene('PuzzleView');
    await game.waitForGameTime(start.time + kHintShownSeconds + 0.05);
    await pressAndWaitForLine(game, input, kHint, `Criminal is = ${kCaseOneCriminal}`);
    await game.waitForStill();  // the suspects have slid in
    await press(game, input, kRightSuspect);
    await game.waitForStill();
    for (const piece of kCaseOnePieces) {
        await game.drag(piece.from, piece.to);
    }
    await game.waitForStorage('save.txt', kSolvedSave);
}
