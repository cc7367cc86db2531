// Keeps the program usable offline and quick on a network that hangs: the
// page, which holds the program's script and its WebAssembly, is cached with
// the manifest, the icons and the licence when the worker installs, and every
// request the cache can answer is answered from it, without asking the network.
//
// The build writes this worker with the site's version, a digest of every
// other file of the site, and with the digest of each of them, so that any new
// file makes a new worker. The browser looks for one in the background at each
// visit; a new worker caches the whole new version in a cache of its own,
// takes over at once (the page open then has its files already), and drops the
// older versions' caches. The new version shows on the next visit. The page's
// own name comes with the registration (?page=), as the program takes its
// title from it and it may be renamed.
//
// Only whole files of this version are stored: a file cut by the network, or
// one of another version (a site caught half-way through its deploy), does
// not match its digest, and then nothing is stored: a new worker fails to
// install, and the one in charge stays. Storage that lost some of the files
// (cleared by the browser or the user) is filled again, checked the same way,
// at the next visit, which meanwhile gets what the cache still has.
'use strict';

const version = '@ALGEBRA_SITE_VERSION@';
const builtPage = '@ALGEBRA_SITE_PAGE@';
const page = new URL(location).searchParams.get('page') || builtPage;
// Each file with the SHA-256 of its bytes, the page under its registered name.
const digests = new Map('@ALGEBRA_SITE_DIGESTS@'.split(' ').map((entry) => {
  const [file, digest] = entry.split('=');
  return [file === builtPage ? page : file, digest];
}));
// One origin may serve several copies of the program, each in a folder of its
// own; each keeps its caches under its scope. The name of the caches that
// workers wrote before there were versions is dropped as an older version.
const prefix = `algebra-solver ${registration.scope} `;
const cacheName = prefix + version;
const unversioned = 'algebra-solver';

const hex = (bytes) => Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, '0')).join('');

// A file from the network, whole and of this version, or an error. Past the
// browser's HTTP cache: a version is never pieced together from an older
// one's files.
async function fetchChecked(file) {
  const response = await fetch(new Request(file, {cache: 'no-cache'}));
  if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== digests.get(file)) throw new Error(`${file} is not the file of version ${version}`);
  return response;
}

// Stores the files in this version's cache once every one of them has come
// whole.
async function store(files) {
  const responses = await Promise.all(files.map(fetchChecked));
  const cache = await caches.open(cacheName);
  await Promise.all(responses.map((response, i) => cache.put(files[i], response)));
}

// Stores what the cache lacks; one filling at a time.
let filling = null;
function fillCache() {
  filling ??= caches.open(cacheName)
    .then((cache) => Promise.all([...digests.keys()].map((file) => cache.match(file).then((kept) => !kept && file))))
    .then((missing) => missing.filter(Boolean))
    .then((missing) => missing.length && store(missing))
    .catch((error) => console.warn('The cache stays short until the next visit:', error.message))
    .finally(() => { filling = null; });
  return filling;
}

addEventListener('install', (event) => {
  event.waitUntil(store([...digests.keys()]).then(() => skipWaiting()));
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
  if (event.request.mode === 'navigate') event.waitUntil(fillCache());
});
