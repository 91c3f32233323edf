// The browser build's figures, measured in Debian's chromium (software WebGL) on loopback:
//   node web/bench/web-bench.mjs [RUNS]        (from the repository root, after the web build
//                                              and the default build)
// - bytes downloaded before the first frame and in all, and the time from navigation to the
//   first drawn frame (median of RUNS fresh loads);
// - the search scene's frame times in the browser, beside the desktop build's in one run (both
//   with every drawn frame's GPU work finished in the frame: the desktop's frame log fences it,
//   the page reads a pixel back), the worst frame at a case's start, and the worst from the
//   splash to the search;
// - the CPU the browser spends on the resting level map over 10 s, beside a blank page's.
// Figures only: nothing here passes or fails.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../tests/static-server.mjs';

import {kChromiumArgs as kArgs, median} from './bench-support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.CASEBOOK_WEB_DIR || path.join(root, 'build/web');
const desktop = process.env.CASEBOOK_DESKTOP || path.join(root, 'build/default/casebook');
const runs = Number(process.argv[2] || 5);
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

// A design point (origin bottom left, 1024 x 768) on the page.
async function designPoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return [box.x + x * box.width / 1024, box.y + (768 - y) * box.height / 768];
}
async function tap(page, x, y) {
  const [px, py] = await designPoint(page, x, y);
  await page.mouse.click(px, py);
}
const firstFrame = (page) => page.waitForFunction(() => globalThis.casebookPage && casebookPage.firstFrameAt !== null,
                                                  null, {timeout: 60000});

async function loading(browser, url) {
  // Without the service worker, so that every byte is the page's own fetch, and counted.
  const context = await browser.newContext({viewport: {width: 1024, height: 768}, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.goto(url);
  await firstFrame(page);
  // Every package in: the page fetches them all in the background.
  await page.waitForFunction(() => performance.getEntriesByType('resource')
                                       .filter((entry) => entry.name.includes('/packages/case')).length >= 21,
                             null, {timeout: 120000});
  await page.waitForTimeout(500);
  // Bytes as they came over the wire, of what was asked for before the first frame and in all.
  const figures = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const bytes = (list) => list.reduce((sum, entry) => sum + entry.transferSize, 0);
    const first = casebookPage.firstFrameAt;
    return {beforeFirst: bytes(entries.filter((entry) => entry.startTime < first)), all: bytes(entries),
            firstFrameMs: first};
  });
  await context.close();
  return figures;
}

function frameLines(lines, scene) {
  return lines.slice(1).map((line) => line.split(' ')).filter((f) => f[6] === scene)
      .map((f) => ({time: Number(f[1]), total: Number(f[5])}));
}

async function browserSearch(browser, url) {
  const context = await browser.newContext({viewport: {width: 1024, height: 768}});
  const page = await context.newPage();
  await page.goto(url + '?frame-log');
  await firstFrame(page);
  // Every package in first, so that the case starts as a returning player's would.
  await page.waitForFunction(() => performance.getEntriesByType('resource')
                                       .filter((entry) => entry.name.includes('/packages/case01')).length >= 1);
  await page.waitForTimeout(1200);
  await tap(page, 317, 267);
  await page.waitForTimeout(1200);
  await tap(page, 854.5, 206);
  await tap(page, 272.5, 492.5);
  await page.waitForTimeout(8000);
  const lines = await page.evaluate(() => casebookPage.frameLog);
  await context.close();
  const all = lines.slice(1).map((line) => line.split(' ')).map((f) => ({total: Number(f[5]), scene: f[6]}));
  // The first frame apart: it waits for the splash picture and the first use of the shaders.
  const worst = all.slice(1).reduce((a, b) => (b.total > a.total ? b : a), {total: 0, scene: '-'});
  return {search: frameLines(lines, 'scenes::PlayArea'), worst, first: all[0].total, frames: all.length};
}

function desktopSearch() {
  const work = mkdtempSync(path.join(os.tmpdir(), 'casebook-bench-'));
  try {
    execFileSync(desktop, ['--script', path.join(root, 'web/bench/search.script'), '--frame-log',
                           path.join(work, 'frames.log'), '--window', '1024x768', '--data-dir', work],
                 {env: {...process.env, SDL_VIDEODRIVER: process.env.SDL_VIDEODRIVER || 'offscreen',
                        SDL_AUDIODRIVER: 'dummy'}, stdio: 'ignore'});
    return frameLines(readFileSync(path.join(work, 'frames.log'), 'utf8').trim().split('\n'), 'scenes::PlayArea');
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
}

// CPU seconds of every process of this browser, read from /proc.
function browserCpu(browser) {
  const ticks = 100;  // USER_HZ on Linux
  const pids = [];
  const top = browser.process ? browser.process() : null;
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmd = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (cmd.includes('chromium') && cmd.includes('playwright')) pids.push(entry);
    } catch {}
  }
  let total = 0;
  for (const pid of pids) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch {}
  }
  return total;
}

async function restingCpu(browser, url, toMap, {sound = true} = {}) {
  const context = await browser.newContext({viewport: {width: 1024, height: 768}});
  if (!sound) {
    // A browser without Web Audio: the game plays silent, and what is left is the game's own cost.
    await context.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
      delete window.OfflineAudioContext;
    });
  }
  const page = await context.newPage();
  await page.goto(url);
  if (toMap) {
    await firstFrame(page);
    await page.waitForFunction(() => performance.getEntriesByType('resource')
                                         .filter((entry) => entry.name.includes('/packages/case')).length >= 21,
                               null, {timeout: 120000});
    await page.waitForTimeout(1200);
    await tap(page, 317, 267);
    await page.waitForTimeout(3000);  // on the map, its opening motion over
  } else {
    await page.waitForTimeout(3000);
  }
  const before = browserCpu(browser);
  await page.waitForTimeout(10000);
  const used = browserCpu(browser) - before;
  await context.close();
  return used / 10;
}

const server = await startServer(webDir);
const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: kArgs});
try {
  // The baseline first, before any page has made the browser's GPU side busy.
  const blank = await restingCpu(browser, 'about:blank', false);

  const loads = [];
  for (let i = 0; i < runs; ++i) loads.push(await loading(browser, server.url + '/index.html'));
  console.log(`loading, median of ${runs}: ${mb(median(loads.map((l) => l.beforeFirst)))} before the first frame, ` +
              `${mb(median(loads.map((l) => l.all)))} in all; first frame ` +
              `${median(loads.map((l) => l.firstFrameMs)).toFixed(0)} ms after navigation`);

  const flow = await browserSearch(browser, server.url + '/index.html');
  const web = flow.search;
  console.log(`splash to search (browser): first frame ${flow.first.toFixed(2)} ms; worst of the other ` +
              `${flow.frames - 1} frames drawn ${flow.worst.total.toFixed(2)} ms (${flow.worst.scene})`);
  const steady = (frames) => frames.filter((f) => f.time > frames[0].time + 1.5).map((f) => f.total);
  let desk = null;
  try {
    desk = desktopSearch();
  } catch (error) {
    console.log(`desktop build not run (${error.message.split('\n')[0]})`);
  }
  const webSteady = median(steady(web));
  console.log(`search scene, median frame: browser ${webSteady.toFixed(2)} ms over ${steady(web).length} frames` +
              (desk ? `, desktop ${median(steady(desk)).toFixed(2)} ms over ${steady(desk).length} frames ` +
                      `(ratio ${(webSteady / median(steady(desk))).toFixed(2)})` : ''));
  const start = web.filter((f) => f.time <= web[0].time + 1.0).map((f) => f.total);
  console.log(`case start, worst frame in its first second (browser): ${Math.max(...start).toFixed(2)} ms`);

  const map = await restingCpu(browser, server.url + '/index.html', true);
  const silent = await restingCpu(browser, server.url + '/index.html', true, {sound: false});
  console.log(`resting level map, for the whole browser: ${(100 * map).toFixed(2)} % of a core with its music ` +
              `playing, ${(100 * silent).toFixed(2)} % without sound (a blank page: ${(100 * blank).toFixed(2)} %)`);
} finally {
  await browser.close();
  await server.close();
}
