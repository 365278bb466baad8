// A small static server for the web build, on 127.0.0.1 only. `./dev serve`
// runs it; the browser test imports it. Serves the right types (wasm streams
// only as application/wasm) and never a file outside its folder.
//
//   node web/serve.mjs SITE_DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.jsonl': 'text/plain; charset=utf-8',
};

// `routes` maps extra paths (e.g. a test's replay file) to files anywhere;
// `log`, an array, gets the path of every request.
export function serve(root, { port = 0, routes = {}, log = null } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    if (log) log.push(url.pathname);
    let file = routes[url.pathname];
    if (!file) {
      file = path.resolve(base, '.' + decodeURIComponent(url.pathname));
      if (file !== base && !file.startsWith(base + path.sep)) file = null;
      else if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    }
    if (!file || !fs.existsSync(file)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error('serve: no web build in ' + root + ' (run ./dev web first)');
    process.exit(2);
  }
  const { url } = await serve(root, { port: Number(process.argv[3] || 8080) });
  console.log('Scoop Kitchen is served at ' + url + ' (Ctrl-C stops it)');
}
