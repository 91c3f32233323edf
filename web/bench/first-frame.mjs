// The time from navigation to the first drawn frame over a throttled link, for each picture
// density's packages, in Debian's chromium (software WebGL), the service worker kept out so that
// every byte is the page's own fetch:
//   node web/bench/first-frame.mjs [RUNS] [KBIT] [RTT_MS]   (from the repository root, after the
//                                                           web build; default 5 runs, 9000
//                                                           kbit/s, 60 ms)
// Prints, for each density, the median time to the first frame and the bytes fetched before it.
// Figures only: nothing here passes or fails.
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../tests/static-server.mjs';

import {kChromiumArgs as kArgs, median} from './bench-support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.CASEBOOK_WEB_DIR || path.join(root, 'build/web');
const runs = Number(process.argv[2] || 5);
const kbit = Number(process.argv[3] || 9000);
const rttMs = Number(process.argv[4] || 60);

// The screens each density is picked on: a laptop's window at the design size, and a phone held
// sideways (1.52 device pixels a design point).
const kScreens = [
  {density: 1, options: {viewport: {width: 1024, height: 768}, deviceScaleFactor: 1}},
  {density: 2, options: {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, isMobile: true, hasTouch: true}},
];

async function firstFrame(browser, url, screen) {
  const context = await browser.newContext({...screen.options, serviceWorkers: 'block'});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: rttMs, downloadThroughput: kbit * 1000 / 8, uploadThroughput: kbit * 1000 / 8});
  await page.goto(url);
  await page.waitForFunction(() => globalThis.casebookPage && casebookPage.firstFrameAt !== null, null,
                             {timeout: 120000});
  const figures = await page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const first = casebookPage.firstFrameAt;
    const before = entries.filter((entry) => entry.startTime < first);
    return {ms: first, bytes: before.reduce((sum, entry) => sum + entry.encodedBodySize, 0),
            density: casebookPage.pictureDensity};
  });
  await context.close();
  return figures;
}

const server = await startServer(webDir);
const browser = await chromium.launch({executablePath: '/usr/bin/chromium', args: kArgs});
try {
  for (const screen of kScreens) {
    const times = [];
    let last = null;
    for (let i = 0; i < runs; ++i) {
      last = await firstFrame(browser, server.url + '/index.html', screen);
      times.push(last.ms);
    }
    console.log(`density ${last.density} (asked ${screen.density}): first frame ${(median(times) / 1000).toFixed(2)} s ` +
                `median of ${runs} at ${kbit} kbit/s, ${rttMs} ms; ${(last.bytes / 1e6).toFixed(2)} MB before it`);
  }
} finally {
  await browser.close();
  await server.close();
}
