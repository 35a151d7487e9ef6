// The web page's load times and battle frame rate, measured in Debian's chromium (not a test: it
// prints figures and checks nothing).
//   node bench/web/load-and-fps.mjs [SITE_FOLDER] [--runs N] [--no-fps] [--no-load]
// Load: on a line throttled to 20 Mbit/s with 60 ms round trips (the browser's own network
// emulation), a fresh browser profile opens the page (first visit), then opens it again in the
// same profile (second visit: its HTTP cache and service worker kept). For each: when the first
// frame of the title screen was drawn, when the main menu was on top, and the bytes that came over
// the line. Frame rate: a phone-shaped touch page (390 x 844) at 1x and 3x pixels, tapped into the
// first battle, then the frames the page drew per second over a few seconds of flying. Medians of
// N runs (default 3). Run `scripts/build-web` first; the page is served from 127.0.0.1.
import { serve } from '../../web/serve.mjs';
import { GamePage, launchBrowser } from '../../web/test/driver.mjs';

const args = process.argv.slice(2);
const flag = (name) => args.includes(name);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = args.find((arg, i) => !arg.startsWith('--') && args[i - 1] !== '--runs') ?? 'build-web/site';
const runs = Number(option('--runs', '3'));
const kLine = { latency: 60, downloadThroughput: (20e6 / 8), uploadThroughput: (20e6 / 8) };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;
const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

// Installed before the page's own scripts: notes, at the first animation frame after each new
// screen came on top, the time since the navigation began.
function watchScreens() {
  window.__ngScreens = {};
  const look = () => {
    try {
      if (typeof Module !== 'undefined' && Module.calledRun) {
        const now = Module.ccall('ng_screen', 'string');
        if (now && !(now in window.__ngScreens)) window.__ngScreens[now] = performance.now();
      }
    } catch (error) {
      // the program is not ready yet
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

const trace = flag('--trace') ? (text) => console.error(`  [${new Date().toISOString().slice(11, 19)}] ${text}`) : () => {};

async function visit(page, cdp, load) {
  trace(`visiting ${page.url()}`);
  let bytes = 0;
  const count = (event) => { bytes += event.encodedDataLength; };
  cdp.on('Network.loadingFinished', count);
  await load();
  const game = new GamePage(page);
  await game.until('the main menu', 120, () => page.evaluate(() => window.__ngScreens?.MainScene));
  const times = await page.evaluate(() => window.__ngScreens);
  trace(`main menu at ${times.MainScene}`);
  // What the page still fetches in the background after the menu counts too.
  await page.waitForTimeout(4000);
  cdp.off('Network.loadingFinished', count);
  return { firstFrame: times.LoginScene, mainMenu: times.MainScene, bytes };
}

async function measureLoad(browser) {
  const first = [], second = [];
  for (let run = 0; run < runs; run++) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    await context.addInitScript(watchScreens);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...kLine });
    first.push(await visit(page, cdp, () => page.goto(url)));
    // The service worker, where there is one, finishes storing the page before it closes.
    await Promise.race([page.evaluate(() => window.ngPage?.offlineReady?.()).catch(() => {}), page.waitForTimeout(30000)]);
    // A player comes back later: the first tab is closed and has let go of the profile.
    await page.close();
    await new Promise((done) => setTimeout(done, 1000));
    const again = await context.newPage();
    const cdp2 = await context.newCDPSession(again);
    await cdp2.send('Network.enable');
    await cdp2.send('Network.emulateNetworkConditions', { offline: false, ...kLine });
    second.push(await visit(again, cdp2, () => again.goto(url)));
    await context.close();
    console.log(`  run ${run + 1}: first visit ${seconds(first[run].firstFrame)} / ${seconds(first[run].mainMenu)} ` +
      `(${megabytes(first[run].bytes)}), second ${seconds(second[run].firstFrame)} / ` +
      `${seconds(second[run].mainMenu)} (${megabytes(second[run].bytes)})`);
  }
  for (const [name, visits] of [['first visit', first], ['second visit', second]]) {
    console.log(`${name}: first frame ${seconds(median(visits.map((v) => v.firstFrame)))}, main menu ` +
      `${seconds(median(visits.map((v) => v.mainMenu)))}, ${megabytes(median(visits.map((v) => v.bytes)))} ` +
      `over the line (medians of ${visits.length})`);
  }
}

async function measureFps(browser, scale) {
  const rates = [];
  for (let run = 0; run < runs; run++) {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    const game = new GamePage(page);
    await page.goto(url);
    await game.until('the main menu', 120, async () => (await game.screen()) === 'MainScene');
    await game.intoFirstBattle('touch', 90);
    await page.waitForTimeout(2000);
    const fps = await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const tick = () => {
        frames++;
        if (performance.now() - start < 5000) requestAnimationFrame(tick);
        else done((frames * 1000) / (performance.now() - start));
      };
      requestAnimationFrame(tick);
    }));
    const backing = await page.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
    rates.push(fps);
    console.log(`  run ${run + 1} at ${scale}x: ${fps.toFixed(1)} fps, canvas ${backing}`);
    await context.close();
  }
  console.log(`battle at ${scale}x: ${median(rates).toFixed(1)} fps (median of ${rates.length})`);
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchBrowser();
try {
  if (!flag('--no-load')) {
    console.log(`load on a 20 Mbit/s line with 60 ms round trips (${site})`);
    await measureLoad(browser);
  }
  if (!flag('--no-fps')) {
    await measureFps(browser, 1);
    await measureFps(browser, 3);
  }
} finally {
  await browser.close();
  server.close();
}
