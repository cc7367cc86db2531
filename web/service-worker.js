// Keeps the program usable offline and quick on a network that hangs: the
// page, which holds the program's script and its WebAssembly, is cached with
// the manifest, the icons and the licence when the worker installs, and every
// request the cache can answer is answered from it, without asking the network.
//
// The build writes this worker with the site's version, a digest of every
// other file of the site, so that any new file makes a new worker. The browser
// looks for one in the background at each visit; a new worker caches the whole
// new version in a cache of its own, takes over at once (the page open then
// has its files already), and drops the older versions' caches. The new version
// shows on the next visit. The page's own name comes with the registration
// (?page=), as the program takes its title from it and it may be renamed.
'use strict';

const version = '@ALGEBRA_SITE_VERSION@';
const page = new URL(location).searchParams.get('page') || '@ALGEBRA_SITE_PAGE@';
const files = [page, ...'@ALGEBRA_SITE_CACHED@'.split(' ')];
// One origin may serve several copies of the program, each in a folder of its
// own; each keeps its caches under its scope. The name of the caches that
// workers wrote before there were versions is dropped as an older version.
const prefix = `algebra-solver ${registration.scope} `;
const cacheName = prefix + version;
const unversioned = 'algebra-solver';

addEventListener('install', (event) => {
  // Past the browser's HTTP cache: a version is never pieced together from
  // an older one's files.
  const requests = files.map((file) => new Request(file, {cache: 'no-cache'}));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)).then(() => skipWaiting()));
});

addEventListener('activate', (event) => {
  const older = (name) => name === unversioned || (name.startsWith(prefix) && name !== cacheName);
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(older).map((name) => caches.delete(name))))
    .then(() => clients.claim()));
});

addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((cached) => cached || fetch(event.request)));
});
