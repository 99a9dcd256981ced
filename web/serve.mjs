// A small server for the web build: serves BUILD_WEB_DIR's page and files, each from its
// precompressed .br or .gz copy when the browser takes that encoding, with the right type,
// Content-Encoding, Vary and a revalidated cache (ETag). tools/test-web.sh's test uses it; a
// person can too:   node web/serve.mjs build-web [PORT]   then open http://127.0.0.1:PORT/
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves DIR; the returned server has .down (true: every request is cut, as with no network).
export function serve(dir) {
  const server = http.createServer((req, res) => {
    if (server.down) {
      req.socket.destroy();
      return;
    }
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    if (name === '') name = 'runchase.html';
    const type = types[path.extname(name)];
    const file = path.join(dir, name);
    if (!type || name.includes('/') || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    let body = file, encoding = null;
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (new RegExp(`\\b${enc}\\b`).test(accepts) && fs.existsSync(file + ext)) {
        body = file + ext;
        encoding = enc;
        break;
      }
    }
    const st = fs.statSync(body);
    const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}"`;
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', ETag: etag, Vary: 'Accept-Encoding' };
    if (name === 'runchase-sw.js') headers['Service-Worker-Allowed'] = '/';
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    headers['Content-Length'] = st.size;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
  });
  return server;
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const dir = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  serve(dir).listen(port, '127.0.0.1', () => console.log(`serving ${dir} on http://127.0.0.1:${port}/`));
}
