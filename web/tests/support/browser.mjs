// The browser the tests drive and the build they serve it. Debian's chromium, headless, with
// software WebGL (SwiftShader through ANGLE); the site is the web build's folder, CASEBOOK_WEB_DIR
// (../build/web from web/ by default), served on loopback by ../static-server.mjs.

import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../static-server.mjs';

const kWebSourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

export const kChromium = '/usr/bin/chromium';
export const kLaunchOptions = {
    executablePath: kChromium,
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist'],
};

// The built site: index.html, the program, page.js, packages/.
export function webDir() {
    const dir = path.resolve(process.env.CASEBOOK_WEB_DIR || path.join(kWebSourceDir, '..', 'build', 'web'));
    if (!existsSync(path.join(dir, 'index.html')) || !existsSync(path.join(dir, 'packages', 'packages.json'))) {
        throw new Error(`no web build in ${dir}: run cmake --preset web && cmake --build --preset web`);
    }
    return dir;
}

// The asset pack the packages were cut from (the pictures as files).
export function assetsDir() {
    return path.resolve(process.env.CASEBOOK_ASSETS_DIR || path.join(webDir(), 'native', 'assets'));
}

export function launchBrowser() {
    return chromium.launch(kLaunchOptions);
}

// Serves the build; `mounts` put other folders under paths of their own (a tampered packages/).
export function serveBuild({mounts = {}} = {}) {
    return startServer(webDir(), {mounts});
}

// One browser and one server for a test file's tests, started once and closed after them:
//
//   const setup = useBrowser(); before(setup.start); after(setup.stop);
//   ... setup.browser, setup.server
export function useBrowser({mounts} = {}) {
    const setup = {
        browser: null,
        server: null,
        async start() {
            setup.server = await serveBuild({mounts: typeof mounts === 'function' ? await mounts() : mounts});
            setup.browser = await launchBrowser();
        },
        async stop() {
            await setup.browser?.close();
            await setup.server?.close();
        },
    };
    return setup;
}
