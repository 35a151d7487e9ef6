// The web build in a real browser: Debian's chromium, headless, on fresh profiles, loads the page
// from a local server on 127.0.0.1 and checks, as players would meet them:
//   - a desktop window: the loading bar, the main menu, a picture on the canvas and a console free
//     of errors, real taps and clicks into the first stage's battle, the profile kept over a
//     reload, letterboxing in a wide window, a damaged stored save kept aside;
//   - a second tab: it shows the "open in another tab" page and changes nothing in the stored
//     save; "play here" makes the first tab save and stop, and the second goes on from that save;
//     with the browser's Web Locks, and again without them (the BroadcastChannel handshake);
//   - offline: after a visit, a reload with no network starts the game from the service worker;
//   - a phone (390 x 844 at 3x, touch): the whole viewport, the canvas's pixels capped, a finger
//     into the first battle moving the craft, the rotate overlay held sideways, the browser's
//     back as the game's back key;
//   - a browser without IndexedDB, and one whose storage is blocked: the game starts all the same
//     and the page says that progress cannot be saved.
//   node web/test/browser-test.mjs [SITE_FOLDER]      (default build-web/site; scripts/test runs it)
// CHROMIUM names the browser (default /usr/bin/chromium); NG_WEB_TEST_SHOTS a folder to keep
// screenshots of each stage in.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../serve.mjs';
import { GamePage, browserPath, failure, kStageButtonHand, launchBrowser } from './driver.mjs';
import { decodePng } from './png.mjs';

const site = process.argv[2] ?? 'build-web/site';
const shots = process.env.NG_WEB_TEST_SHOTS;
const saveFile = '/save/667788995511223344.xml';
// Generous: a 2-core machine drawing WebGL in software is slow, and none of this is a timing test.
const kStartSeconds = 120;
const kScreenSeconds = 30;
const kBattleSeconds = 90;

const problems = [];
const started = Date.now();
function say(text) {
  console.log(`[${((Date.now() - started) / 1000).toFixed(1).padStart(5)}s] ${text}`);
}
function fail(text) {
  throw failure(text);
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();

// A page whose console errors, page errors and failed requests count as problems (`expected`
// names console texts that are the point of a check).
async function openPage(context, label, expected = []) {
  const page = await context.newPage();
  page.on('console', (message) => {
    const text = message.text();
    if (expected.some((pattern) => pattern.test(text))) return;
    // The engine's own log reaches the console as "[error] ..." lines on its error stream.
    if (message.type() === 'error' || /^\[error\]/.test(text)) problems.push(`${label} console: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`${label} page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    if (!context.offline) problems.push(`${label} request failed: ${request.url()}`);
  });
  const game = new GamePage(page, { screenSeconds: kScreenSeconds });
  game.log = say;
  return { page, game };
}

async function keepShot(page, name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  writeFileSync(join(shots, `${name}.png`), await page.screenshot());
}

// What the canvas shows, read back from the page as the player sees it.
async function checkCanvasShowsAPicture(page, when) {
  const picture = decodePng(await page.locator('#canvas').screenshot());
  const colours = new Set();
  let lit = 0;
  const count = picture.width * picture.height;
  for (let i = 0; i < count; i++) {
    const at = i * picture.channels;
    const [r, g, b] = [picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]];
    if (r + g + b > 60) lit++;
    colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
  }
  say(`${when}: the canvas shows ${colours.size} colours, ${Math.round((100 * lit) / count)}% of it lit`);
  if (colours.size < 64 || lit < count / 4) fail(`the canvas looks blank ${when}`);
}

const readSave = (page) =>
  page.evaluate((file) => {
    try {
      return Module.FS.readFile(file, { encoding: 'utf8' });
    } catch (error) {
      return null;
    }
  }, saveFile);
// The save as the browser stores it (IDBFS's database), read from a page that runs no game.
const storedSave = (page) =>
  page.evaluate((file) => new Promise((done) => {
    const request = indexedDB.open('/save');
    request.onerror = () => done(null);
    request.onsuccess = () => {
      const database = request.result;
      if (!database.objectStoreNames.contains('FILE_DATA')) return done(null);
      const get = database.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => done(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => done(null);
    };
  }), saveFile);
const value = (save, key) => (save.match(new RegExp(`<${key} value="(-?\\d+)"`)) ?? [])[1];
const saveStored = (page) => page.evaluate(() => Module.ngSaveStored());

async function untilMainMenu(game, what) {
  await game.until(`the program to start (${what})`, kStartSeconds, () => game.running());
  return game.screensUntil('MainScene', kStartSeconds);
}

// The loading bar: shown from the start in percent and megabytes, gone once all is in.
async function checkLoadingBar(page, game) {
  const shown = await page.locator('#progress-text').textContent();
  if (!/^\d+% · \d+\.\d \/ \d+\.\d MB$/.test(shown)) fail(`the loading bar says "${shown}"`);
  await game.until('every pack to be in', kStartSeconds, () =>
    page.evaluate(() => ngPage.packsIn().length === 5 && document.getElementById('loader').hidden));
  const last = await page.locator('#progress-text').textContent();
  if (!/^100% · /.test(last)) fail(`the loading bar ended at "${last}"`);
  say(`the loading bar said "${shown}" at first and "${last}" at the end`);
}

// The page's texts and the game's in the browser's language (`code`), the page's header saying
// `title` (the window's title, which the game sets, is "Nebula Guard" in either).
async function checkLanguage(page, code, title) {
  const shown = await page.evaluate(() =>
    [Module.ccall('ng_language', 'string'), document.getElementById('title').textContent, document.documentElement.lang]);
  if (shown[0] !== code) fail(`the game shows "${shown[0]}", not "${code}"`);
  if (shown[1] !== title) fail(`the page's header says "${shown[1]}", not "${title}"`);
  say(`the browser's language: the game in ${shown[0]}, the page (${shown[2]}) titled "${shown[1]}"`);
}

async function desktopWindow() {
  // A browser in Chinese: the page and the game speak it.
  const context = await browser.newContext({ viewport: { width: 600, height: 900 }, hasTouch: true, locale: 'zh-CN' });
  const { page, game } = await openPage(context, 'desktop');
  say(`loading ${url} in ${browserPath}`);
  await page.goto(url);
  const firstVisit = await untilMainMenu(game, 'first visit');
  say(`first visit: ${firstVisit.join(' → ')}`);
  await checkLanguage(page, 'zh', '星云守卫');
  if (!firstVisit.includes('PosterScene')) fail('a new player was not shown the comic: was the profile fresh?');
  await checkLoadingBar(page, game);
  await keepShot(page, '1-main-menu');
  await checkCanvasShowsAPicture(page, 'on the main menu');

  // A finger on the main menu, the mouse from there: the tutorial's way into the first stage.
  await game.tapInto('zjm_cg', 'CGScene', 'touch', kStageButtonHand);
  await game.tapInto('cgz_1_0.csb/cgz_gq1', 'GKZBLayer', 'mouse');
  await keepShot(page, '2-preparation');
  await game.until('the battle', kBattleSeconds, async () => {
    const now = await game.screen();
    if (now === 'GKZBLayer') {
      for (const [x, y] of [[240, 80], [440, 60], [240, 150]]) {
        await game.tap(await game.designPoint(x, y), 'mouse');
        await page.waitForTimeout(300);
      }
    }
    return now === 'NewGame';
  });
  say('in the battle');
  // Fly a little: drag the fighter by the mouse.
  const from = await game.designPoint(240, 150);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 20; i++) await page.mouse.move(from.x + i * 4, from.y - i * 2);
  await page.mouse.up();
  await page.waitForTimeout(3000);
  if ((await game.screen()) !== 'NewGame') fail(`the battle ended early, on ${await game.screen()}`);
  await keepShot(page, '3-battle');
  await checkCanvasShowsAPicture(page, 'in the battle');
  const alone = await page.evaluate(() => ngPage.fetchedAlone());
  if (alone.length) say(`fetched ahead of their packs: ${alone.join(', ')}`);

  await game.until('the save to be stored in the browser', kScreenSeconds, () => saveStored(page));
  const before = await readSave(page);
  if (!before) fail('no save file was written');
  say(`saved: firstOpenTime ${value(before, 'firstOpenTime')}, NewHandStep ${value(before, 'NewHandStep')}`);

  await page.reload();
  const secondVisit = await untilMainMenu(game, 'after the reload');
  say(`after the reload: ${secondVisit.join(' → ')}`);
  const after = await readSave(page);
  if (!after) fail('the save is gone after the reload');
  if (value(after, 'firstOpenTime') !== value(before, 'firstOpenTime'))
    fail(`a new profile after the reload (firstOpenTime ${value(after, 'firstOpenTime')}, was ${value(before, 'firstOpenTime')})`);
  if (secondVisit.includes('PosterScene')) fail('the comic came again: the profile was not kept');
  await keepShot(page, '4-after-reload');
  await checkCanvasShowsAPicture(page, 'after the reload');

  // A wide window: the picture keeps its shape in the middle, with borders left and right.
  await page.setViewportSize({ width: 1000, height: 500 });
  await game.until('the picture to follow the window', kScreenSeconds, async () => {
    const box = await page.evaluate(() => [Module.canvas.width, Module.canvas.clientWidth]);
    return box[0] === 1000 && box[1] === 1000;
  });
  await page.waitForTimeout(500);
  await keepShot(page, '5-wide-window');
  {
    const picture = decodePng(await page.locator('#canvas').screenshot());
    const litIn = (from, to) => {
      let lit = 0;
      for (let y = 0; y < picture.height; y++)
        for (let x = Math.floor(from * picture.width); x < Math.floor(to * picture.width); x++) {
          const at = (y * picture.width + x) * picture.channels;
          if (picture.pixels[at] + picture.pixels[at + 1] + picture.pixels[at + 2] > 60) lit++;
        }
      return lit / ((Math.floor(to * picture.width) - Math.floor(from * picture.width)) * picture.height);
    };
    const [left, middle, right] = [litIn(0, 0.3), litIn(0.4, 0.6), litIn(0.7, 1)];
    say(`in a wide window: ${Math.round(100 * left)}% / ${Math.round(100 * middle)}% / ${Math.round(100 * right)}% lit`);
    if (left > 0.01 || right > 0.01 || middle < 0.25) fail('the picture is not letterboxed in a wide window');
  }
  await page.setViewportSize({ width: 600, height: 900 });

  // A damaged stored save is kept aside, and the player starts afresh.
  await page.evaluate((file) => {
    Module.FS.writeFile(file, 'this is not a profile');
    Module.ngStoreSave();
  }, saveFile);
  await game.until('the damaged save to be stored', kScreenSeconds, () => saveStored(page));
  await page.reload();
  const thirdVisit = await untilMainMenu(game, 'a third time');
  say(`after damaging the save: ${thirdVisit.join(' → ')}`);
  if (!thirdVisit.includes('PosterScene')) fail('a damaged save did not start a new profile');
  const kept = await page.evaluate(() => Module.FS.readdir('/save').filter((name) => name.includes('.bad-')));
  if (kept.length !== 1) fail(`the damaged save was not kept aside once (found ${JSON.stringify(kept)})`);
  const keptText = await page.evaluate((name) => Module.FS.readFile(`/save/${name}`, { encoding: 'utf8' }), kept[0]);
  if (keptText !== 'this is not a profile') fail('the save kept aside is not the damaged file');
  say(`the damaged save was kept as ${kept[0]}`);

  const taker = await secondTab(context, page, game, 'Web Locks');
  await offlineReload(context, taker.page, taker.game);
  await context.close();
}

// Where the lock API is missing (a page over plain HTTP on a LAN address), the tabs agree over a
// BroadcastChannel instead.
async function secondTabWithoutLocks() {
  const context = await browser.newContext({ viewport: { width: 600, height: 900 }, locale: 'zh-CN' });
  await context.addInitScript(() => Object.defineProperty(navigator, 'locks', { configurable: true, get: () => undefined }));
  const { page, game } = await openPage(context, 'no Web Locks');
  await page.goto(url);
  await untilMainMenu(game, 'without Web Locks');
  await secondTab(context, page, game, 'a BroadcastChannel');
  await context.close();
}

// Tab A plays; tab B opens the same page. Answers the tab that took the profile over.
async function secondTab(context, first, firstGame, how) {
  await firstGame.until('the save to be stored', kScreenSeconds, () => saveStored(first));
  const stored = await readSave(first);
  const { page: second, game: secondGame } = await openPage(context, 'second tab');
  await second.goto(url);
  await secondGame.until('the other-tab page', kScreenSeconds, () => second.locator('#tab').isVisible());
  const title = await second.locator('#tab-title').textContent();
  if (title !== '星云守卫已在另一个标签页中运行') fail(`the second tab says "${title}"`);
  if (await second.evaluate(() => typeof Module !== 'undefined')) fail('the second tab started the game');
  // Sent to the background and back, as switching tabs does, then closed: nothing is written.
  await second.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
  await first.bringToFront();
  await second.waitForTimeout(1500);
  if ((await storedSave(second)) !== stored) fail('the second tab changed the stored save');
  await keepShot(second, '6-second-tab');
  await second.close();
  if ((await storedSave(first)) !== stored) fail('closing the second tab changed the stored save');
  say(`with ${how}: a second tab showed the other-tab page and left the stored save alone`);

  // "Play here": the first tab saves, stops and says so; the second goes on from its save.
  const { page: third, game: thirdGame } = await openPage(context, 'taking over');
  await third.goto(url);
  await thirdGame.until('the other-tab page', kScreenSeconds, () => third.locator('#tab-button').isVisible());
  await first.evaluate(() => Module.ccall('ng_save_now', null));   // the save A holds now
  await third.locator('#tab-button').click();
  await firstGame.until('the first tab to say it stopped', kScreenSeconds, () => first.locator('#tab').isVisible());
  const said = await first.locator('#tab-title').textContent();
  if (!/已保存/.test(said)) fail(`the first tab, taken over, says "${said}"`);
  if (await first.evaluate(() => Module.ngOwnsProfile !== false)) fail('the first tab still owns the profile');
  const last = await readSave(first);
  await untilMainMenu(thirdGame, 'the tab that took over');
  const loaded = await readSave(third);
  if (loaded !== last) fail("the tab that took over did not load the first tab's last save");
  say(`with ${how}: "play here" stopped the first tab after its last save, and the new tab went on from it`);
  return { page: third, game: thirdGame };
}

async function offlineReload(context, page, game) {
  const ready = await page.evaluate(() => ngPage.offlineReady());
  if (!ready) fail('no service worker holds the build');
  await context.setOffline(true);
  context.offline = true;
  await page.reload();
  await untilMainMenu(game, 'offline');
  await checkCanvasShowsAPicture(page, 'offline');
  await context.setOffline(false);
  context.offline = false;
  say('with no network, a reload started the game from the service worker');
}

// CDP touch events: playwright's touchscreen only taps.
async function drag(page, cdp, from, to, steps = 15) {
  const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function phone() {
  // A phone in English: on a first visit the page and the game follow the browser's language.
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, locale: 'en-US',
  });
  const { page, game } = await openPage(context, 'phone');
  await page.goto(url);
  await untilMainMenu(game, 'on a phone');
  await checkLanguage(page, 'en', 'Nebula Guard');
  const shape = await page.evaluate(() => ({
    header: document.querySelector('header').getBoundingClientRect().height,
    canvas: [Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight],
  }));
  say(`on a phone: a ${shape.header}px bar, the canvas ${shape.canvas[2]} x ${shape.canvas[3]} CSS px at ` +
      `${shape.canvas[0]} x ${shape.canvas[1]} pixels`);
  if (shape.header > 32) fail(`the phone's page keeps a ${shape.header}px header`);
  if (shape.canvas[3] < 844 - 32) fail('the picture does not take the phone\'s whole viewport');
  if (shape.canvas[0] > 1.5 * 480 + 2) fail(`the canvas is ${shape.canvas[0]} pixels wide, more than 1.5 times the picture`);
  await keepShot(page, '7-phone-menu');

  await game.intoFirstBattle('touch', kBattleSeconds);
  say('on a phone, in the battle');
  const craft = async () => game.toPage(await page.evaluate(() => Module.ccall('ng_craft_point', 'string')));
  // The first battle's first tip points a hand just below the craft, the battle held until it is
  // tapped; then a finger drags the craft.
  const cdp = await context.newCDPSession(page);
  let moved = 0, before = null;
  for (let attempt = 0; attempt < 6 && moved < 30; attempt++) {
    await page.waitForTimeout(1000);
    before = await craft();
    if (!before) fail('no craft in the battle');
    await drag(page, cdp, before, { x: before.x + 80, y: before.y - 90 });
    await page.waitForTimeout(300);
    const after = await craft();
    moved = Math.hypot(after.x - before.x, after.y - before.y);
    if (moved < 30) await game.tap({ x: before.x, y: before.y + 16 }, 'touch');
  }
  say(`a finger moved the craft ${moved.toFixed(0)} px, from ${before.x.toFixed(0)},${before.y.toFixed(0)}`);
  await keepShot(page, '8-phone-battle');
  if (moved < 30) fail('a finger on the battle field did not move the craft');

  // Back acts as the game's back key, and the page stays.
  await page.goBack();
  await page.waitForTimeout(800);
  if (page.url() !== url) fail(`the browser's back left the game for ${page.url()}`);

  // Held sideways: the rotate overlay, over a paused game.
  await page.setViewportSize({ width: 844, height: 390 });
  await game.until('the rotate overlay', kScreenSeconds, () => page.locator('#rotate').isVisible());
  await keepShot(page, '9-phone-sideways');
  await page.setViewportSize({ width: 390, height: 844 });
  await game.until('the rotate overlay to go', kScreenSeconds, async () => !(await page.locator('#rotate').isVisible()));
  say('held sideways, the phone showed the rotate overlay; upright again, the game');
  await context.close();
}

// A browser that stores nothing still plays, and says so.
async function withoutStorage() {
  const cases = [
    { name: 'no IndexedDB', reason: '浏览器不支持本地存储',
      script: () => Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined }) },
    { name: 'storage blocked', reason: '浏览器禁止了本地存储',
      script: () => {
        const blocked = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
        Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => ({ open: blocked }) });
      } },
  ];
  for (const test of cases) {
    const context = await browser.newContext({ viewport: { width: 600, height: 900 }, locale: 'zh-CN' });
    await context.addInitScript(test.script);
    const { page, game } = await openPage(context, test.name);
    await page.goto(url);
    await untilMainMenu(game, test.name);
    const notice = await page.locator('#notice').isVisible() ? await page.locator('#notice-text').textContent() : '';
    if (!notice.includes('进度无法保存') || !notice.includes(test.reason)) fail(`${test.name}: the notice says "${notice}"`);
    say(`${test.name}: the game started, with the notice "${notice}"`);
    await keepShot(page, `10-${test.name.replace(/ /g, '-')}`);
    await context.close();
  }
}

try {
  await desktopWindow();
  await secondTabWithoutLocks();
  await phone();
  await withoutStorage();
  if (problems.length) fail(`the page reported problems:\n  ${problems.join('\n  ')}`);
  say('the web build passed');
} catch (error) {
  console.error(`browser test failed: ${error.message}`);
  if (problems.length) console.error(`the page reported:\n  ${problems.join('\n  ')}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
