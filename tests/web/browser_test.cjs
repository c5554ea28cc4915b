// The game in headless Chromium, driven through the DevTools protocol (puppeteer-core), beside
// the same game on velmora-drive's headless backend:
//   the title shows and its music sounds; a click enters chapter 2; the narration leads to the
//   first place, whose frame equals velmora-drive's pixel for pixel; a conversation there; F5;
//   the page reloaded; F9 gives back the state saved (the player's files live in IndexedDB).
//
//   node browser_test.cjs SITE DRIVE SCRATCH
// (NODE_PATH must find puppeteer-core; scripts/test-web.sh sets it all up.)
'use strict';
const puppeteer = require('puppeteer-core');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');

const [site, drivePath, scratch] = process.argv.slice(2);
const serve = path.join(__dirname, '..', '..', 'platform', 'web', 'serve.mjs');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let failed = false;
function fail(why) {
  console.error('FAIL: ' + why);
  failed = true;
  throw new Error(why);
}
function expectEq(got, want, what) {
  const g = JSON.stringify(got), w = JSON.stringify(want);
  if (g !== w) fail(`${what}: got ${g}, expected ${w}`);
}

// The state that a save gives back: all but the errors, the saves' own report, the notice that
// says so, and what belongs to the player's reading rather than to the game saved: how many
// pages were ever read (as tests/e2e/saves_drive.sh has it) and whether the last page shown
// before the load was new to the player (here the reloaded page's first caption, read before).
function gameState(s) {
  const out = {};
  for (const [k, v] of Object.entries(s)) {
    if (['errors', 'saves', 'notice'].includes(k)) continue;
    if (k === 'history') out[k] = {...v, read_pages: null};
    else if (k === 'skip') out[k] = {...v, at_unread_page: null};
    else out[k] = v;
  }
  return out;
}
const control = (s, name) => s.controls.find((c) => c.name === name);

// One player, the page or velmora-drive, with the same few moves.
class PagePlayer {
  constructor(page) { this.page = page; this.errors = []; }
  async origin() {
    const r = await this.page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return {x: b.left, y: b.top};
    });
    return r;
  }
  async state() {
    const s = await this.page.evaluate(() => window.velmora.state());
    if (s && s.errors.length) fail('the game reported: ' + JSON.stringify(s.errors));
    return s;
  }
  async click(x, y) {
    const o = await this.origin();
    await this.page.mouse.click(o.x + x, o.y + y);
    await sleep(20);
  }
  async key(k) {
    await this.page.keyboard.press(k);
    await sleep(20);
  }
  async wait(ms) { await sleep(ms); }
}

class DrivePlayer {
  constructor(env) {
    this.game = spawn(drivePath, [], {env, stdio: ['pipe', 'pipe', 'inherit']});
    this.lines = readline.createInterface({input: this.game.stdout});
    this.queue = [];
    this.waiters = [];
    this.lines.on('line', (l) => {
      if (!l.startsWith('{')) return;
      if (this.waiters.length) this.waiters.shift()(l); else this.queue.push(l);
    });
  }
  send(line) { this.game.stdin.write(line + '\n'); }
  async state() {
    this.send('state');
    const line = this.queue.length ? this.queue.shift() : await new Promise((r) => this.waiters.push(r));
    const s = JSON.parse(line);
    if (s.errors.length) fail('velmora-drive reported: ' + JSON.stringify(s.errors));
    return s;
  }
  async click(x, y) { this.send(`click ${x} ${y}`); this.send('wait 20'); }
  async key(k) { this.send('key ' + ({KeyQ: 'q', F5: 'f5', F9: 'f9', Enter: 'enter', Space: 'space'}[k] || k)); this.send('wait 20'); }
  async wait(ms) { this.send(`wait ${ms}`); }
  async shot(file) { this.send('shot ' + file); await this.state(); }
  quit() { this.send('quit'); this.game.stdin.end(); }
}

// Title to the first place, as tests/support/walkthrough.steps plays it.
async function toFirstPlace(p) {
  await p.wait(1500);
  await p.click(300, 180);
  let s;
  for (let n = 0; n < 100; ++n) {
    s = await p.state();
    if (s.mode === 'story') break;
    await p.wait(100);
  }
  expectEq([s.mode, s.storyno], ['story', 2], 'mode and chapter after the title click');
  for (let n = 0; n < 600; ++n) {
    s = await p.state();
    if (s.mode !== 'story') break;
    if (control(s, 'Comf1').visible) await p.click(60, 338);
    else if (n % 5 === 0) await p.key('KeyQ');
    else await p.wait(100);
  }
  expectEq([s.mode, s.placeno], ['koudou', 1], 'mode and place after chapter 2\'s narration');
  return s;
}

// A conversation: the icon's click starts it, clicks and Enter page through to its end.
async function talk(p, x, y, script) {
  await p.click(x, y);
  let s = await p.state();
  expectEq(s.mesname, script, 'the conversation started by the click');
  expectEq(s.mode, 'mes', 'mode in the conversation');
  for (let n = 0; n < 200; ++n) {
    s = await p.state();
    if (s.mode !== 'mes' || s.closed) return s;
    if (n % 2) await p.key('Enter'); else await p.click(300, 180);
    await p.wait(60);
  }
  fail('the conversation ' + script + ' does not end');
}

async function waitFor(p, what, test, tries = 200) {
  let s;
  for (let n = 0; n < tries; ++n) {
    s = await p.state();
    if (s && test(s)) return s;
    await sleep(50);
  }
  fail(what + ': ' + JSON.stringify(s && {mode: s.mode, notice: s.notice}));
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page: ' + m.text()); });
  const asked = Date.now();
  await page.goto(url);
  await page.waitForSelector('#start:not([disabled])', {timeout: 120000});
  await page.click('#start');
  await page.waitForFunction(() => window.velmora.started(), {timeout: 120000});
  console.log(`page started ${Date.now() - asked} ms after it was asked for`);
  await page.focus('#canvas');
  return page;
}

async function main() {
  fs.mkdirSync(scratch, {recursive: true});
  const server = spawn(process.execPath, [serve, site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve) => readline.createInterface({input: server.stdout}).once('line', resolve));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(scratch, 'profile'),
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--window-size=800,600', '--mute-audio'],
  });
  try {
    let page = await openPage(browser, url);
    let p = new PagePlayer(page);
    let s = await p.state();
    expectEq(s.mode, 'title', 'mode at start');

    // The title's music, heard where it leaves the synthesizer, once it has begun.
    await sleep(3000);
    const heard = await page.evaluate(() => window.velmora.listen(4000));
    if (!heard) fail('no audio context');
    const loud = heard.levels.filter((v) => v > 0.0005).length;
    console.log(`title music: ${loud} of ${heard.levels.length} windows of 100 ms sound ` +
                `(peak RMS ${Math.max(...heard.levels).toFixed(4)}, context ${heard.state})`);
    if (loud < heard.levels.length / 2) fail('the title music is not heard: ' + JSON.stringify(heard.levels));

    // The same moves on velmora-drive, for its frame of the first place.
    const home = path.join(scratch, 'drive-home');
    fs.mkdirSync(home, {recursive: true});
    const drive = new DrivePlayer({...process.env, HOME: home, XDG_CONFIG_HOME: home + '/config',
                                   XDG_DATA_HOME: home + '/data', SDL_AUDIODRIVER: 'dummy',
                                   VELMORA_MIDI_OUT: 'record'});
    await toFirstPlace(drive);
    await drive.wait(1000);
    const nativeShot = path.join(scratch, 'native.png');
    await drive.shot(nativeShot);
    drive.quit();

    await toFirstPlace(p);
    await sleep(1000);
    const webShot = path.join(scratch, 'web.png');
    const canvas = await page.$('#canvas');
    await canvas.screenshot({path: webShot});
    let differ;
    try {
      differ = execFileSync('compare', ['-metric', 'AE', webShot, nativeShot, path.join(scratch, 'diff.png')],
                            {stdio: ['ignore', 'pipe', 'pipe']}).toString();
      differ = '0';
    } catch (e) {
      differ = e.stderr.toString().trim();
    }
    console.log(`first place: ${differ} pixels differ between the page and velmora-drive`);
    if (differ !== '0') fail(`the page's frame differs from velmora-drive's in ${differ} pixels (see ${scratch}/diff.png)`);

    s = await talk(p, 400, 241, 'ppl11');
    expectEq(s.flags[0], 3, 'flag 1 after the conversation');
    await p.key('F5');
    const saved = await waitFor(p, 'the notice of F5', (t) => t.notice === 'セーブしました');
    await page.evaluate(() => window.velmora.flush());
    await page.close();

    page = await openPage(browser, url);
    p = new PagePlayer(page);
    await p.wait(1500);
    await p.click(300, 180);
    await waitFor(p, 'chapter 2 after the reload', (t) => t.mode === 'story');
    await p.key('F9');
    const loaded = await waitFor(p, 'the notice of F9', (t) => t.notice === 'ロードしました');
    expectEq(gameState(loaded), gameState(saved), 'the state after reload and F9');
    console.log('browser: ok');
  } finally {
    await browser.close();
    server.kill();
  }
}

main().then(() => process.exit(failed ? 1 : 0), (e) => {
  if (!failed) console.error('FAIL: ' + (e.stack || e));
  process.exit(1);
});
