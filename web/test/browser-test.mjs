// The web build in a real browser: Debian's chromium, headless, on a fresh profile, loads the page
// from a local server on 127.0.0.1, waits for the main menu, checks the canvas shows a picture and
// the console stays free of errors, plays into the first stage's battle through real taps and
// clicks, then reloads the page and finds the profile kept, and that a damaged stored save is kept
// aside for a new profile.
//   node web/test/browser-test.mjs [SITE_FOLDER]      (default build-web/site; scripts/test runs it)
// CHROMIUM names the browser (default /usr/bin/chromium); NG_WEB_TEST_SHOTS a folder to keep
// screenshots of each stage in.
import { chromium } from 'playwright-core';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../serve.mjs';
import { decodePng } from './png.mjs';

const site = process.argv[2] ?? 'build-web/site';
const browserPath = process.env.CHROMIUM ?? '/usr/bin/chromium';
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
  throw new Error(text);
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: browserPath,
  // Root in a container has no sandbox; WebGL is drawn by SwiftShader where there is no GPU.
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});

try {
  const context = await browser.newContext({ viewport: { width: 600, height: 900 }, hasTouch: true });
  const page = await context.newPage();
  page.on('console', (message) => {
    const text = message.text();
    // The engine's own log reaches the console as "[error] ..." lines on its error stream.
    if (message.type() === 'error' || /^\[error\]/.test(text)) problems.push(`console: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));

  const running = () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true);
  const screen = () =>
    page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('ng_screen', 'string') : ''));
  // Canvas points answered by the page become page points.
  const toPage = (answer) =>
    page.evaluate((answer) => {
      if (!answer) return null;
      const [x, y] = answer.split(',').map(Number);
      const box = Module.canvas.getBoundingClientRect();
      return { x: box.left + x, y: box.top + y };
    }, answer);
  const nodePoint = async (path) =>
    toPage(await page.evaluate((path) => Module.ccall('ng_node_point', 'string', ['string'], [path]), path));
  const designPoint = async (x, y) =>
    toPage(await page.evaluate(([x, y]) => Module.ccall('ng_design_point', 'string', ['number', 'number'], [x, y]), [x, y]));

  // Polls `probe` until it answers something truthy.
  async function until(what, seconds, probe) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const answer = await probe();
      if (answer) return answer;
      if (Date.now() > end) fail(`gave up after ${seconds}s waiting for ${what}`);
      await page.waitForTimeout(100);
    }
  }
  // Every screen shown until `name` is on top, in order.
  async function screensUntil(name, seconds) {
    const seen = [];
    await until(`the ${name} screen`, seconds, async () => {
      const now = await screen();
      if (now && seen[seen.length - 1] !== now) seen.push(now);
      return now === name;
    });
    return seen;
  }
  async function keepShot(name) {
    if (!shots) return;
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, `${name}.png`), await page.screenshot());
  }
  // What the canvas shows, read back from the page as the player sees it.
  async function checkCanvasShowsAPicture(when) {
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
  // Taps a node of the game by its name, by touch or by mouse, until `next` is on top. A tutorial
  // tip on the screen may take a tap or two to show its whole text first; a slow screen change is
  // waited for rather than tapped into.
  async function tapInto(path, next, how) {
    const end = Date.now() + kScreenSeconds * 1000;
    let taps = 0;
    while (Date.now() < end) {
      if ((await screen()) === next) {
        say(`${taps} ${how} tap(s) on "${path}" led to ${next}`);
        return;
      }
      const at = taps < 6 ? await nodePoint(path) : null;
      if (at) {
        if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
        else await page.mouse.click(at.x, at.y);
        taps++;
        const settle = Date.now() + 3000;
        while (Date.now() < settle && (await screen()) !== next) await page.waitForTimeout(100);
      } else {
        await page.waitForTimeout(100);
      }
    }
    fail(`${taps} ${how} tap(s) on "${path}" never led to ${next}`);
  }
  const readSave = () =>
    page.evaluate((file) => {
      try {
        return Module.FS.readFile(file, { encoding: 'utf8' });
      } catch (error) {
        return null;
      }
    }, saveFile);
  const value = (save, key) => (save.match(new RegExp(`<${key} value="(-?\\d+)"`)) ?? [])[1];

  say(`loading ${url} in ${browserPath}`);
  await page.goto(url);
  await until('the program to start', kStartSeconds, running);
  const firstVisit = await screensUntil('MainScene', kStartSeconds);
  say(`first visit: ${firstVisit.join(' → ')}`);
  if (!firstVisit.includes('PosterScene')) fail('a new player was not shown the comic: was the profile fresh?');
  await keepShot('1-main-menu');
  await checkCanvasShowsAPicture('on the main menu');

  // A finger on the main menu, the mouse from there: the tutorial's way into the first stage.
  await tapInto('zjm_cg', 'CGScene', 'touch');
  await tapInto('cgz_1_0.csb/cgz_gq1', 'GKZBLayer', 'mouse');
  await keepShot('2-preparation');
  // The preparation screen's tutorial tip: a tap on its box shows the whole page, the hand in the
  // box's corner turns it, the hand above the box starts the battle.
  await until('the battle', kBattleSeconds, async () => {
    const now = await screen();
    if (now === 'GKZBLayer') {
      for (const [x, y] of [[240, 80], [440, 60], [240, 150]]) {
        const at = await designPoint(x, y);
        await page.mouse.click(at.x, at.y);
        await page.waitForTimeout(300);
      }
    }
    return now === 'NewGame';
  });
  say('in the battle');
  // Fly a little: drag the fighter by the mouse.
  const from = await designPoint(240, 150);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 20; i++) await page.mouse.move(from.x + i * 4, from.y - i * 2);
  await page.mouse.up();
  await page.waitForTimeout(3000);
  if ((await screen()) !== 'NewGame') fail(`the battle ended early, on ${await screen()}`);
  await keepShot('3-battle');
  await checkCanvasShowsAPicture('in the battle');

  await until('the save to be stored in the browser', kScreenSeconds, () =>
    page.evaluate(() => Module.ngSaveStored()));
  const before = await readSave();
  if (!before) fail('no save file was written');
  say(`saved: firstOpenTime ${value(before, 'firstOpenTime')}, NewHandStep ${value(before, 'NewHandStep')}`);

  await page.reload();
  await until('the program to start again', kStartSeconds, running);
  const secondVisit = await screensUntil('MainScene', kStartSeconds);
  say(`after the reload: ${secondVisit.join(' → ')}`);
  const after = await readSave();
  if (!after) fail('the save is gone after the reload');
  if (value(after, 'firstOpenTime') !== value(before, 'firstOpenTime'))
    fail(`a new profile after the reload (firstOpenTime ${value(after, 'firstOpenTime')}, was ${value(before, 'firstOpenTime')})`);
  if (secondVisit.includes('PosterScene')) fail('the comic came again: the profile was not kept');
  await keepShot('4-after-reload');
  await checkCanvasShowsAPicture('after the reload');

  // A wide window: the picture keeps its shape in the middle, with borders left and right.
  await page.setViewportSize({ width: 1000, height: 500 });
  await until('the picture to follow the window', kScreenSeconds, async () => {
    const box = await page.evaluate(() => [Module.canvas.width, Module.canvas.clientWidth]);
    return box[0] === 1000 && box[1] === 1000;
  });
  await page.waitForTimeout(500);
  await keepShot('5-wide-window');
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
  await until('the damaged save to be stored', kScreenSeconds, () => page.evaluate(() => Module.ngSaveStored()));
  await page.reload();
  await until('the program to start a third time', kStartSeconds, running);
  const thirdVisit = await screensUntil('MainScene', kStartSeconds);
  say(`after damaging the save: ${thirdVisit.join(' → ')}`);
  if (!thirdVisit.includes('PosterScene')) fail('a damaged save did not start a new profile');
  const kept = await page.evaluate(() => Module.FS.readdir('/save').filter((name) => name.includes('.bad-')));
  if (kept.length !== 1) fail(`the damaged save was not kept aside once (found ${JSON.stringify(kept)})`);
  const keptText = await page.evaluate((name) => Module.FS.readFile(`/save/${name}`, { encoding: 'utf8' }), kept[0]);
  if (keptText !== 'this is not a profile') fail('the save kept aside is not the damaged file');
  say(`the damaged save was kept as ${kept[0]}`);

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
