// The game's service worker: keeps one build's files so that the next start and every start
// offline come from here. tools/build-web.sh writes the build's hash and file list in; a new build
// brings a new worker, whose cache replaces the old one whole (never a mix of two builds).
const BUILD = '__RUNCHASE_BUILD__';
const FILES = __RUNCHASE_FILES__;
const CACHE = `runchase-${BUILD}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('runchase-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's own files from the cache (the page whatever its query); anything else from the
// network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const name = url.pathname.split('/').pop() || 'runchase.html';
  if (!FILES.includes(name)) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(name)).then((hit) => hit || fetch(event.request)));
});
