// Keeps the program usable offline: the page, its script, its WebAssembly, the
// manifest and the icons are cached at installation, and every later answer
// of the network refreshes them. Each request asks the network first and falls
// back on the cache, so a page is never older than the last one the network
// gave. The page's own name comes with the registration (?page=), as the
// program takes its title from it and may be renamed.
'use strict';

const cacheName = 'algebra-solver';
const page = new URL(location).searchParams.get('page') || 'algebra-solver.html';
const files = [page, 'algebra-solver.js', 'algebra-solver.wasm', 'algebra-solver.webmanifest', 'algebra-solver.svg',
  'algebra-solver-256.png'];

addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => skipWaiting()));
});

addEventListener('activate', (event) => event.waitUntil(clients.claim()));

addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(cacheName).then((cache) => cache.put(event.request, copy)));
    }
    return response;
  }, () => caches.match(event.request, {ignoreSearch: true}).then((cached) => cached || Response.error())));
});
