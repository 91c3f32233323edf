// A small static file server for the browser tests: it serves one folder on the loopback
// address, at a port the system picks, with the content types the web build's files need.
//
//   const server = await startServer(rootDir, {mounts: {'/assets/': assetsDir}});
//   await page.goto(`${server.url}/tests/pages/audio.html`);
//   await server.close();
//
// A mount serves another folder under a path of its own, so that a page can read the build's
// output beside the sources. Only GET and HEAD are answered; a path that leaves its folder, or
// names no file, is a 404.

import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

export const kContentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.png': 'image/png',
    '.mp3': 'audio/mpeg',
    '.pack': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
};

export function contentTypeOf(file) {
    return kContentTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// The file a request path names, or null when it names none inside the folders served.
function fileFor(urlPath, folders) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return null;
    }
    if (decoded.includes('\0')) {
        return null;
    }
    // The longest mount that holds the path wins; '/' is the root folder.
    const prefix = Object.keys(folders)
        .filter((mount) => decoded.startsWith(mount))
        .sort((a, b) => b.length - a.length)[0];
    if (prefix === undefined) {
        return null;
    }
    const folder = folders[prefix];
    let relative = decoded.slice(prefix.length);
    if (relative === '' || relative.endsWith('/')) {
        relative += 'index.html';
    }
    const file = path.resolve(folder, relative);
    return file.startsWith(folder + path.sep) ? file : null;
}

export async function startServer(rootDir, {mounts = {}, port = 0, host = '127.0.0.1'} = {}) {
    const folders = {'/': path.resolve(rootDir)};
    for (const [mount, folder] of Object.entries(mounts)) {
        const normal = `/${mount.replace(/^\/+|\/+$/g, '')}/`;
        folders[normal] = path.resolve(folder);
    }

    const server = http.createServer(async (request, response) => {
        const notFound = () => {
            response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'});
            response.end('not found\n');
        };
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, {'Allow': 'GET, HEAD'});
            response.end();
            return;
        }
        const file = fileFor(new URL(request.url, 'http://loopback').pathname, folders);
        if (!file) {
            notFound();
            return;
        }
        let info;
        try {
            info = await stat(file);
        } catch {
            notFound();
            return;
        }
        if (!info.isFile()) {
            notFound();
            return;
        }
        response.writeHead(200, {
            'Content-Type': contentTypeOf(file),
            'Content-Length': info.size,
            'Cache-Control': 'no-store',
        });
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        createReadStream(file).on('error', () => response.destroy()).pipe(response);
    });

    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, resolve);
    });
    const bound = server.address().port;
    return {
        port: bound,
        url: `http://${host}:${bound}`,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(() => resolve());
        }),
    };
}
