// The asset packages the page fetches, read and written as engine/pack/Package.h lays them out:
// "CBPK", version 1 and the file count, then each file's name length, name, byte count and bytes;
// every number a little-endian u32.

const kMagic = 'CBPK';
const kVersion = 1;
// The boot package's list of which package brings each file: "<package> <file>" lines.
export const kIndexFile = 'packages.index';

// [{name, bytes}] in their stored order.
export function readPackage(data) {
    const bytes = Buffer.from(data);
    if (bytes.toString('latin1', 0, 4) !== kMagic || bytes.readUInt32LE(4) !== kVersion) {
        throw new Error('not a version 1 package');
    }
    const count = bytes.readUInt32LE(8);
    const files = [];
    let at = 12;
    for (let i = 0; i < count; ++i) {
        const nameLength = bytes.readUInt32LE(at);
        const name = bytes.toString('utf8', at + 4, at + 4 + nameLength);
        at += 4 + nameLength;
        const size = bytes.readUInt32LE(at);
        files.push({name, bytes: bytes.subarray(at + 4, at + 4 + size)});
        at += 4 + size;
    }
    if (at !== bytes.length) {
        throw new Error(`the package has ${bytes.length - at} bytes after its last file`);
    }
    return files;
}

export function writePackage(files) {
    const parts = [Buffer.from(kMagic, 'latin1'), u32(kVersion), u32(files.length)];
    for (const file of files) {
        const name = Buffer.from(file.name, 'utf8');
        parts.push(u32(name.length), name, u32(file.bytes.length), Buffer.from(file.bytes));
    }
    return Buffer.concat(parts);
}

function u32(value) {
    const bytes = Buffer.alloc(4);
    bytes.writeUInt32LE(value);
    return bytes;
}
