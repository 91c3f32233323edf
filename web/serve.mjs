// Serves a built web folder on localhost until stopped: node web/serve.mjs FOLDER [PORT]
import {startServer} from './tests/static-server.mjs';

const [folder = 'build/web', port = '8080'] = process.argv.slice(2);
const server = await startServer(folder, {port: Number(port), host: 'localhost'});
console.log(`Casebook is served at http://localhost:${server.port}/ (Ctrl-C stops it)`);
