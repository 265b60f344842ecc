// The page's service worker: keeps one build of the page in a cache named by its
// version and answers the page from there, so the game starts without a network.
// publish_page.py writes the version and the file list in when it builds the folder.
//
// A new build is fetched whole into a cache of its own while the old one goes on
// serving; only when every file of it arrived does this worker install, and it takes
// over when no page of the old build is open any more, or when a page that has not
// loaded the game yet asks it to ("take-over") and then loads afresh. Then the old
// cache goes. A page never gets files of two builds.
'use strict';

const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const PREFIX = 'kaelun-';
const CACHE = PREFIX + VERSION;

// Names with a hash in them never change their bytes; the others are asked afresh.
const hashed = (name) => /\.[0-9a-f]{10}\./.test(name);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // addAll stores nothing unless every file arrived.
      await cache.addAll(FILES.map((name) => new Request(name, { cache: hashed(name) ? 'default' : 'no-cache' })));
    } catch (err) {
      await caches.delete(CACHE);  // no half build left behind for a later try
      throw err;
    }
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
  // A page asks which build this worker serves (the files it caches).
  if (event.data === 'files' && event.ports[0]) event.ports[0].postMessage({ version: VERSION, files: FILES });
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // The page that asked to be taken over waits for this to load afresh: first take the
    // pages, then clear the old build away (a large cache is slow to delete).
    await self.clients.claim();
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The address's options (?seed=7) are the game's; the file is the same.
    const page = request.mode === 'navigate' ? 'index.html' : request;
    const hit = await cache.match(page, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
