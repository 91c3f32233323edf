// The canvas's place on the page: its CSS box, its drawing buffer, the viewport around it.

import assert from 'node:assert/strict';

export function canvasLayout(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return {
            box: {left: box.left, top: box.top, width: box.width, height: box.height},
            buffer: {width: canvas.width, height: canvas.height},
            viewport: {width: innerWidth, height: innerHeight},
            pixelRatio: devicePixelRatio,
        };
    });
}

// The largest 4:3 box the viewport holds, centred, and a drawing buffer of its size in device
// pixels; each to within a pixel.
export function assertFitted(layout) {
    const {box, buffer, viewport, pixelRatio} = layout;
    const text = JSON.stringify(layout);
    assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `4:3 within a pixel: ${text}`);
    assert.ok(box.left >= -0.5 && box.top >= -0.5 && box.left + box.width <= viewport.width + 0.5 &&
              box.top + box.height <= viewport.height + 0.5, `inside the viewport: ${text}`);
    const largest = Math.min(viewport.width, (viewport.height * 4) / 3);
    assert.ok(Math.abs(box.width - largest) <= 1, `as wide as the viewport allows: ${text}`);
    assert.ok(Math.abs(box.left + box.width / 2 - viewport.width / 2) <= 1 &&
              Math.abs(box.top + box.height / 2 - viewport.height / 2) <= 1, `centred: ${text}`);
    assert.ok(Math.abs(buffer.width - box.width * pixelRatio) <= 1 &&
              Math.abs(buffer.height - box.height * pixelRatio) <= 1, `drawn at the pixel ratio: ${text}`);
}

// Waits until the drawing buffer has followed the canvas's box.
export async function waitForFittedBuffer(page, timeout = 20000) {
    await page.waitForFunction(() => {
        const canvas = document.getElementById('canvas');
        const box = canvas.getBoundingClientRect();
        return Math.abs(canvas.width - box.width * devicePixelRatio) <= 1 &&
               Math.abs(canvas.height - box.height * devicePixelRatio) <= 1;
    }, null, {timeout, polling: 50});
}
