// Pictures for the browser tests: a small PNG reader (8-bit greyscale, grey with alpha, RGB and
// RGBA, not interlaced: what the pack's pictures and the browser's screenshots are) and a coarse
// comparison of two pictures by the mean colours of a grid of cells.

import {inflateSync} from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
// Channels a pixel has, by PNG colour type.
const kChannels = {0: 1, 2: 3, 4: 2, 6: 4};

function paeth(left, up, upLeft) {
    const p = left + up - upLeft;
    const toLeft = Math.abs(p - left);
    const toUp = Math.abs(p - up);
    const toUpLeft = Math.abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return left;
    }
    return toUp <= toUpLeft ? up : upLeft;
}

// {width, height, rgba}: rgba holds 4 bytes a pixel, rows top to bottom.
export function decodePng(bytes) {
    const data = Buffer.from(bytes);
    if (data.length < 8 || !data.subarray(0, 8).equals(kSignature)) {
        throw new Error('not a PNG file');
    }
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    for (let at = 8; at + 8 <= data.length;) {
        const length = data.readUInt32BE(at);
        const type = data.toString('latin1', at + 4, at + 8);
        const body = data.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const depth = body[8];
            const colourType = body[9];
            const interlaced = body[12];
            channels = kChannels[colourType];
            if (depth !== 8 || !channels || interlaced !== 0) {
                throw new Error(`unsupported PNG: depth ${depth}, colour type ${colourType}, interlace ${interlaced}`);
            }
        } else if (type === 'IDAT') {
            compressed.push(body);
        } else if (type === 'IEND') {
            break;
        }
        at += 12 + length;
    }
    if (width === 0 || height === 0 || compressed.length === 0) {
        throw new Error('PNG without a header or image data');
    }
    const raw = inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    if (raw.length < height * (stride + 1)) {
        throw new Error('PNG image data is short');
    }
    const rows = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const source = y * (stride + 1) + 1;
        const row = y * stride;
        for (let x = 0; x < stride; ++x) {
            const value = raw[source + x];
            const left = x >= channels ? rows[row + x - channels] : 0;
            const up = y > 0 ? rows[row - stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? rows[row - stride + x - channels] : 0;
            let predicted;
            switch (filter) {
                case 0: predicted = 0; break;
                case 1: predicted = left; break;
                case 2: predicted = up; break;
                case 3: predicted = (left + up) >> 1; break;
                case 4: predicted = paeth(left, up, upLeft); break;
                default: throw new Error(`PNG row ${y} has the unknown filter ${filter}`);
            }
            rows[row + x] = (value + predicted) & 0xff;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0, o = 0; i < rows.length; i += channels, o += 4) {
        if (channels >= 3) {
            rgba[o] = rows[i];
            rgba[o + 1] = rows[i + 1];
            rgba[o + 2] = rows[i + 2];
        } else {
            rgba[o] = rgba[o + 1] = rgba[o + 2] = rows[i];
        }
        rgba[o + 3] = channels === 4 ? rows[i + 3] : channels === 2 ? rows[i + 1] : 255;
    }
    return {width, height, rgba};
}

// The mean colour of each of columns × rows cells, as [r, g, b] on 0..255, row by row from the
// top; a transparent pixel counts as what it would be over black, as the page shows it.
export function colourGrid(picture, columns = 32, rows = 24) {
    const sums = new Float64Array(columns * rows * 4);
    for (let y = 0; y < picture.height; ++y) {
        const cellRow = Math.min(rows - 1, Math.floor((y * rows) / picture.height));
        for (let x = 0; x < picture.width; ++x) {
            const cell = cellRow * columns + Math.min(columns - 1, Math.floor((x * columns) / picture.width));
            const at = (y * picture.width + x) * 4;
            const alpha = picture.rgba[at + 3] / 255;
            sums[cell * 4] += picture.rgba[at] * alpha;
            sums[cell * 4 + 1] += picture.rgba[at + 1] * alpha;
            sums[cell * 4 + 2] += picture.rgba[at + 2] * alpha;
            sums[cell * 4 + 3] += 1;
        }
    }
    const cells = [];
    for (let cell = 0; cell < columns * rows; ++cell) {
        const count = sums[cell * 4 + 3] || 1;
        cells.push([sums[cell * 4] / count, sums[cell * 4 + 1] / count, sums[cell * 4 + 2] / count]);
    }
    return cells;
}

// The mean absolute difference of two grids of the same shape, per channel, on 0..255.
export function gridDistance(a, b) {
    if (a.length !== b.length) {
        throw new Error(`grids of ${a.length} and ${b.length} cells`);
    }
    let total = 0;
    for (let cell = 0; cell < a.length; ++cell) {
        for (let channel = 0; channel < 3; ++channel) {
            total += Math.abs(a[cell][channel] - b[cell][channel]);
        }
    }
    return total / (a.length * 3);
}

// The distance of two pictures of any sizes, by their grids.
export function pictureDistance(a, b, columns = 32, rows = 24) {
    return gridDistance(colourGrid(a, columns, rows), colourGrid(b, columns, rows));
}

// The mean absolute difference, per channel on 0..255, of two pictures of the same size, pixel
// by pixel.
export function pixelDistance(a, b) {
    if (a.width !== b.width || a.height !== b.height) {
        throw new Error(`pictures of ${a.width}×${a.height} and ${b.width}×${b.height}`);
    }
    let total = 0;
    for (let i = 0; i < a.rgba.length; i += 4) {
        total += Math.abs(a.rgba[i] - b.rgba[i]) + Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                 Math.abs(a.rgba[i + 2] - b.rgba[i + 2]);
    }
    return total / ((a.rgba.length / 4) * 3);
}
