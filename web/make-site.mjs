// Lays out the web page's site after the program is linked (cmake/NebulaGuardWeb.cmake runs it):
// the asset tree in packs, the page's own scripts, the app manifest and icons, and the service
// worker stamped with the build's version and the list of its files.
//   node web/make-site.mjs ASSET_TREE SITE_FOLDER CACHE_FOLDER
//
// Packs (web/packs.txt places each asset): "boot" comes before the program starts (the title
// screen), the others are fetched in the background after it, in the order listed. A pack is the
// files' bytes one after another (packs/NAME.pack); packs.json says where each file lies, so the
// page can also fetch a single file early (a range of its pack) when the game asks for it first.
//
// Pictures: for the web, PNGs are stored with a palette where pngquant keeps them looking the
// same (a lighter file the game's image library reads as it reads any PNG); the results are kept
// in CACHE_FOLDER by the source's hash, so a build that changed nothing runs no quantizer.
import { createHash } from 'node:crypto';
import { execFile } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const [assets, site, cache] = process.argv.slice(2);
if (!assets || !site || !cache) {
  console.error('usage: node web/make-site.mjs ASSET_TREE SITE_FOLDER CACHE_FOLDER');
  process.exit(2);
}
const web = dirname(fileURLToPath(import.meta.url));

// The asset names, as the game asks for them: every file of the tree but CMake's own.
function listAssets(root) {
  const names = [];
  const walk = (folder) => {
    for (const entry of readdirSync(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      const name = relative(root, path);
      if (entry.isDirectory()) {
        if (name !== 'CMakeFiles') walk(path);
      } else if (!/\.cmake$/.test(entry.name) && name !== 'CTestTestfile.cmake') {
        names.push(name);
      }
    }
  };
  walk(root);
  return names.sort();
}

// web/packs.txt: "PACK PATTERN" lines, the first match places a file; "*" matches within a folder
// name, "**" across folders. Unmatched files go to the pack named with "default". "overlay FOLDER"
// names a language overlay folder.
function readRules() {
  const rules = [];
  const order = [];
  const overlays = [];
  let fallback = null;
  for (const raw of readFileSync(join(web, 'packs.txt'), 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [pack, pattern] = line.split(/\s+/);
    if (pack === 'overlay') {
      overlays.push(pattern);
      continue;
    }
    if (!order.includes(pack)) order.push(pack);
    if (pattern === 'default') {
      fallback = pack;
      continue;
    }
    const expression = pattern.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*\*/g, '\u0000')
      .replace(/\*/g, '[^/]*').replace(/\u0000/g, '.*').replace(/\?/g, '[^/]');
    rules.push({ pack, test: new RegExp(`^${expression}$`) });
  }
  if (!fallback) throw new Error('web/packs.txt names no default pack');
  return { rules, order, fallback, overlays };
}

const sha = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A lighter PNG where the quantizer can make one within its quality bounds, else the file itself.
let temporaries = 0;
async function lighterPicture(bytes) {
  const key = join(cache, `${sha(bytes)}.png`);
  if (existsSync(key)) return readFileSync(key);
  let result = bytes;
  const work = `${key}.${process.pid}-${temporaries++}`;
  try {
    writeFileSync(`${work}.in.png`, bytes);
    await run('pngquant', ['--quality=80-100', '--speed=3', '--strip', '--skip-if-larger', '--force',
      '--output', `${work}.out.png`, `${work}.in.png`]);
    const made = readFileSync(`${work}.out.png`);
    if (made.length < bytes.length) result = made;
  } catch (error) {
    // 99: the quality bounds cannot be kept; 98: no smaller. Either way the file stays as it is.
    if (error.code === 'ENOENT' && error.path === 'pngquant') throw new Error('pngquant is missing (scripts/setup installs it)');
    if (error.code !== 98 && error.code !== 99) throw error;
  }
  rmSync(`${work}.in.png`, { force: true });
  rmSync(`${work}.out.png`, { force: true });
  writeFileSync(`${work}.png`, result);
  renameSync(`${work}.png`, key);
  return result;
}

async function inParallel(items, count, work) {
  let next = 0;
  const results = new Array(items.length);
  await Promise.all(Array.from({ length: count }, async () => {
    while (next < items.length) {
      const at = next++;
      results[at] = await work(items[at]);
    }
  }));
  return results;
}

mkdirSync(cache, { recursive: true });
const { rules, order, fallback, overlays } = readRules();
const names = listAssets(assets);
const contents = await inParallel(names, 6, async (name) => {
  const bytes = readFileSync(join(assets, name));
  return name.endsWith('.png') ? lighterPicture(bytes) : bytes;
});

rmSync(join(site, 'packs'), { recursive: true, force: true });
mkdirSync(join(site, 'packs'), { recursive: true });
const packs = order.map((name) => ({ name, files: [], parts: [], size: 0 }));
// A file of a language overlay ("en/UI/x.png" in front of "UI/x.png") travels with the file it
// stands in for: while the overlay is in the search paths the game finds whichever of the two is
// there, so the two must come in together.
const packOf = (name) => {
  const overlay = overlays.find((folder) => name.startsWith(`${folder}/`));
  const base = overlay ? name.slice(overlay.length + 1) : null;
  const rule = rules.find((candidate) => candidate.test.test(base && names.includes(base) ? base : name));
  return rule ? rule.pack : fallback;
};
names.forEach((name, i) => {
  const pack = packs.find((candidate) => candidate.name === packOf(name));
  pack.files.push([name, pack.size, contents[i].length]);
  pack.parts.push(contents[i]);
  pack.size += contents[i].length;
});
// Every folder a pack fills exists from the start: the game looks for some folders (a language
// overlay) before their files have come.
const folders = [...new Set(names.map((name) => name.split('/').slice(0, -1).join('/')).filter(Boolean))];
const index = { packs: [], folders, overlays };
for (const pack of packs) {
  const bytes = Buffer.concat(pack.parts);
  // The pack's name carries its content's hash: a new build never mixes with an old pack.
  const file = `packs/${pack.name}-${sha(bytes).slice(0, 12)}.pack`;
  writeFileSync(join(site, file), bytes);
  index.packs.push({ name: pack.name, url: file, size: bytes.length, files: pack.files });
}

// The page's own files, copied as they are.
const pageFiles = ['page.js', 'page-texts.js', 'manifest.webmanifest'];
for (const name of pageFiles) copyFileSync(join(web, name), join(site, name));
mkdirSync(join(site, 'icons'), { recursive: true });
const icons = readdirSync(join(assets, '..', 'web-icons')).filter((name) => name.endsWith('.png'));
for (const name of icons) copyFileSync(join(assets, '..', 'web-icons', name), join(site, 'icons', name));

// Every file the page may fetch, with its size: the loading bar counts them, the service worker
// stores them. The version is the hash of them all.
const listed = ['index.html', 'index.js', 'index.wasm', ...pageFiles, ...icons.map((name) => `icons/${name}`)];
const sizes = Object.fromEntries(listed.map((name) => [name, statSync(join(site, name)).size]));
const version = sha(Buffer.concat([
  ...listed.map((name) => readFileSync(join(site, name))),
  Buffer.from(JSON.stringify(index)),
])).slice(0, 16);
index.version = version;
index.sizes = sizes;
writeFileSync(join(site, 'packs.json'), JSON.stringify(index));
const files = ['./', ...listed, 'packs.json', ...index.packs.map((pack) => pack.url)];
const worker = readFileSync(join(web, 'sw.js'), 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace("['@FILES@']", JSON.stringify(files));
writeFileSync(join(site, 'sw.js'), worker);
for (const pack of index.packs)
  console.log(`make-site: ${pack.name} pack ${(pack.size / 1e6).toFixed(2)} MB, ${pack.files.length} files`);
console.log(`make-site: version ${version}`);
