// The offline copy of the game. web/site_files.py fills in the version (a hash of every file's content)
// and the files with their SHA-256. One cache per version: a new version is fetched whole and
// checked file by file while the old one keeps serving; it takes over only when no page of the old
// one is open, so a page never mixes files of two versions.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'kyrron-' + VERSION;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// A file whose content is not the one this version lists (a host half-way through an upload) fails
// the whole install, and the old version stays. no-cache asks the server every time yet takes the copy
// the page just loaded when it is still current; a server whose clock stamps files to the second
// calls a copy current that was replaced within that second, so a mismatch is fetched once more past
// every cache before the install gives up.
async function fetchChecked(name, sha256) {
  for (const cache of ['no-cache', 'reload']) {
    const response = await fetch(name, {cache});
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    if (digest === sha256) return response;
  }
  throw new Error(`${name} is not the file of version ${VERSION}`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(Object.entries(FILES).map(([name, sha256]) => fetchChecked(name, sha256)));
    const cache = await caches.open(CACHE);
    await Promise.all(Object.keys(FILES).map((name, i) => cache.put(name, responses[i])));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('kyrron-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's own files come from this version's cache (the page's address, with whatever query,
// is index.html); anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = 'index.html';
  if (name === null || !(name in FILES)) return;
  event.respondWith((async () => {
    const cached = await (await caches.open(CACHE)).match(name);
    return cached || fetch(event.request);
  })());
});
