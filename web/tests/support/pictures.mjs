// The pack's pictures as files, and the game's own pictures read back from the page.

import {readFileSync} from 'node:fs';
import path from 'node:path';

import {assetsDir} from './browser.mjs';
import {decodePng} from './png.mjs';

export function packPicture(file) {
    return decodePng(readFileSync(path.join(assetsDir(), file)));
}

// Keeps a copy of the canvas as the game's first frame left it, as a PNG data address in
// globalThis.casebookFirstFrame. It is taken inside the page's first-frame call, which the host
// makes in the same animation frame as the drawing, while the drawing buffer still holds it (the
// canvas keeps no picture after that). Call before the page loads.
export async function keepFirstFrame(context) {
    await context.addInitScript(() => {
        let page;
        Object.defineProperty(globalThis, 'casebookPage', {
            configurable: true,
            get: () => page,
            set(value) {
                const firstFrame = value.firstFrame;
                value.firstFrame = function () {
                    firstFrame.call(this);
                    globalThis.casebookFirstFrame = document.getElementById('canvas').toDataURL('image/png');
                };
                page = value;
            },
        });
    });
}

export async function firstFrame(page) {
    const address = await page.evaluate(() => globalThis.casebookFirstFrame);
    if (!address) {
        throw new Error('no first frame was kept');
    }
    return decodePng(Buffer.from(address.slice(address.indexOf(',') + 1), 'base64'));
}
