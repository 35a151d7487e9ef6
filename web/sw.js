// The installed game's offline copy: every file of one build, stored under that build's version
// (web/make-site.mjs writes both into the copy on the site). A new build installs beside the old
// one, taking only files that match its own list, and replaces it whole once no page of the old
// build is open (or the page asks, before it loads anything); then the old cache is deleted.
const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = `nebula-guard-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Revalidated against the server (cheap when the browser has them), never an older copy.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    // The files must be this build's: the list names packs by their content, and packs.json
    // names this version. A site already replaced by a newer build fails the install here.
    const index = await (await cache.match('packs.json')).json();
    if (index.version !== VERSION) throw new Error(`the site holds build ${index.version}, not ${VERSION}`);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('nebula-guard-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') self.skipWaiting();
});

// A part of a stored file (the page fetches single assets as ranges of their pack).
async function rangeOf(response, header) {
  const match = /^bytes=(\d+)-(\d*)$/.exec(header);
  const body = new Uint8Array(await response.arrayBuffer());
  if (!match) return new Response(body, { status: 200, headers: response.headers });
  const start = Number(match[1]);
  const end = match[2] ? Math.min(Number(match[2]), body.length - 1) : body.length - 1;
  return new Response(body.slice(start, end + 1), {
    status: 206,
    headers: { 'Content-Range': `bytes ${start}-${end}/${body.length}`, 'Content-Type': 'application/octet-stream' },
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const url = new URL(request.url);
    url.search = '';
    const stored = await cache.match(url.pathname.endsWith('/') ? new URL('./', self.registration.scope).href : url.href);
    if (stored) return request.headers.has('Range') ? rangeOf(stored, request.headers.get('Range')) : stored;
    return fetch(request);
  })());
});
