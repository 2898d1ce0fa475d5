// Keeps the page and its assets so the game starts and plays offline after the first visit.
// The build writes the list of the page's files and a version that changes with any of them:
// a new version fetches them all again and drops the old copy.
const version = '@AERODASH_PAGE_VERSION@';
const files = [@AERODASH_PAGE_FILES@];
const cacheName = 'aerodash-' + version;

self.addEventListener('install', (event) => {
  // Checked with the server past the browser's HTTP cache, so the copy kept is the version
  // named; the files the page has just fetched come back as "not modified".
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('aerodash-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files come from the copy kept (the page itself for any address in its
// folder); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then(async (cache) => {
    const kept = await cache.match(request.mode === 'navigate' ? './' : request, { ignoreSearch: true });
    return kept || fetch(request);
  }));
});
