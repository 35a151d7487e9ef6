// Drives the game in a page for the browser test and the load benchmark: asks the program what is
// on screen (WebPage.h's questions), waits for screens and taps the game's own nodes by name.
import { chromium } from 'playwright-core';

export const browserPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

// Debian's chromium, headless. Root in a container has no sandbox; WebGL is drawn by SwiftShader
// where there is no GPU.
export function launchBrowser() {
  return chromium.launch({
    executablePath: browserPath,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
}

// The main menu's first tip points its hand up at the stage button from under it.
export const kStageButtonHand = [240, 180];

export function failure(text) {
  return new Error(text);
}

export class GamePage {
  constructor(page, { screenSeconds = 30 } = {}) {
    this.page = page;
    this.screenSeconds = screenSeconds;
    this.log = () => {};
  }

  running() {
    return this.page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true);
  }

  screen() {
    return this.page.evaluate(() =>
      typeof Module !== 'undefined' && Module.calledRun ? Module.ccall('ng_screen', 'string') : '');
  }

  // Canvas points answered by the page become page points.
  toPage(answer) {
    return this.page.evaluate((answer) => {
      if (!answer) return null;
      const [x, y] = answer.split(',').map(Number);
      const box = Module.canvas.getBoundingClientRect();
      return { x: box.left + x, y: box.top + y };
    }, answer);
  }

  async nodePoint(path) {
    return this.toPage(
      await this.page.evaluate((path) => Module.ccall('ng_node_point', 'string', ['string'], [path]), path));
  }

  async designPoint(x, y) {
    return this.toPage(await this.page.evaluate(
      ([x, y]) => Module.ccall('ng_design_point', 'string', ['number', 'number'], [x, y]), [x, y]));
  }

  // Polls `probe` until it answers something truthy.
  async until(what, seconds, probe) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const answer = await probe();
      if (answer) return answer;
      if (Date.now() > end) throw failure(`gave up after ${seconds}s waiting for ${what}`);
      await this.page.waitForTimeout(100);
    }
  }

  // Every screen shown until `name` is on top, in order.
  async screensUntil(name, seconds) {
    const seen = [];
    await this.until(`the ${name} screen`, seconds, async () => {
      const now = await this.screen();
      if (now && seen[seen.length - 1] !== now) seen.push(now);
      return now === name;
    });
    return seen;
  }

  async tap(at, how) {
    if (how === 'touch') await this.page.touchscreen.tap(at.x, at.y);
    else await this.page.mouse.click(at.x, at.y);
  }

  // Taps a node of the game by its name, by touch or by mouse, until `next` is on top. A tutorial
  // tip on the screen may take a tap or two to show its whole text first; a slow screen change is
  // waited for rather than tapped into.
  // `hand`, a design point, is where a tutorial tip's hand may stand instead (pointing at the
  // node from beside it): taps go to the node and the hand in turn.
  async tapInto(path, next, how, hand = null) {
    const end = Date.now() + this.screenSeconds * 1000;
    let taps = 0;
    while (Date.now() < end) {
      if ((await this.screen()) === next) {
        this.log(`${taps} ${how} tap(s) on "${path}" led to ${next}`);
        return;
      }
      const onHand = hand && taps % 2 === 1;
      const at = taps < 8 ? await (onHand ? this.designPoint(...hand) : this.nodePoint(path)) : null;
      if (at) {
        await this.tap(at, how);
        taps++;
        const settle = Date.now() + 3000;
        while (Date.now() < settle && (await this.screen()) !== next) await this.page.waitForTimeout(100);
      } else {
        await this.page.waitForTimeout(100);
      }
    }
    throw failure(`${taps} ${how} tap(s) on "${path}" never led to ${next}`);
  }

  // From the main menu of a new profile into the first stage's battle, the tutorial's way: the
  // stage map, the first stage, and the preparation screen's tip (a tap on its box shows the whole
  // page, the hand in the box's corner turns it, the hand above the box starts the battle).
  async intoFirstBattle(how, battleSeconds) {
    await this.tapInto('zjm_cg', 'CGScene', how, kStageButtonHand);
    await this.tapInto('cgz_1_0.csb/cgz_gq1', 'GKZBLayer', how);
    await this.until('the battle', battleSeconds, async () => {
      const now = await this.screen();
      if (now === 'GKZBLayer') {
        for (const [x, y] of [[240, 80], [440, 60], [240, 150]]) {
          await this.tap(await this.designPoint(x, y), how);
          await this.page.waitForTimeout(300);
        }
      }
      return now === 'NewGame';
    });
  }
}
