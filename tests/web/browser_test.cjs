// SPDX-License-Identifier: MIT
// The game in headless Chromium, driven through the DevTools protocol (puppeteer-core), beside
// the same game on velmora-drive's headless backend:
//   the title shows and its music sounds, its notes and their sound where the song puts them
//   through the fade-in (tests/web/music_timing.cjs); a click enters chapter 2; the narration leads to the
//   first place, whose frame equals velmora-drive's pixel for pixel; a conversation there; the
//   menu, the settings, the history and full screen (a table of steps); F5; the save downloaded
//   from the page loads in velmora-drive; the page reloaded: the settings kept, a larger scale
//   and back, Ctrl skips the pages read before (kept too) to the place; F9 gives back the state
//   saved (the player's files live in IndexedDB); a save velmora-drive made, uploaded into the
//   page, loads there.
//
//   node browser_test.cjs SITE DRIVE SCRATCH
// (NODE_PATH must find puppeteer-core; scripts/test-web.sh sets it all up.)
'use strict';
const puppeteer = require('puppeteer-core');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const timing = require('./music_timing.cjs');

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
// The game alone, as another program holding the same save has it: less the player's settings,
// the window and the menu around it.
function savedGame(s) {
  const out = gameState(s);
  for (const k of ['settings', 'window', 'menu', 'status', 'focus']) delete out[k];
  return out;
}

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
  async keys(k, n) { for (let i = 0; i < n; ++i) await this.key(k); }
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
  for (const end = Date.now() + 60000; Date.now() < end;) {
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

// Waits for the state to pass `test` (generously: the machine may be busy).
async function waitFor(p, what, test, seconds = 30) {
  let s;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    s = await p.state();
    if (s && test(s)) return s;
    await sleep(50);
  }
  fail(what + ': ' + JSON.stringify(s && {mode: s.mode, notice: s.notice, menu: s.menu, settings: s.settings,
                                          window: s.window, skip: s.skip}));
}

// Up in the menu until `label` is chosen (entries that cannot be chosen are passed over).
async function choose(p, label) {
  for (let n = 0; n < 10; ++n) {
    const s = await p.state();
    if (s.menu.selected === label) return;
    await p.key('ArrowUp');
    await waitFor(p, 'the menu to move', (t) => t.menu.selected !== s.menu.selected);
  }
  fail('no menu entry ' + label);
}

// What a player does around the game, each move with what the page must show after it.
const isFullScreen = (page) => page.evaluate(() => document.fullscreenElement !== null);
const aroundTheGame = [
  ['Escape opens the menu and pauses the game', (p) => p.key('Escape'),
    (s) => s.menu.screen === 'menu' && s.menu.selected === '再開' && s.paused],
  ['設定 opens the settings', async (p) => { await choose(p, '設定'); await p.key('Enter'); },
    (s) => s.menu.screen === 'settings'],
  ['← lowers the music volume to 90, shown on its row', (p) => p.key('ArrowLeft'),
    (s) => s.settings.music_volume === 90 && s.menu.entries[0].value === '90'],
  ['Escape twice closes the menu and the game goes on', async (p) => { await p.key('Escape'); await p.key('Escape'); },
    (s) => !s.menu.open && !s.paused],
  ['the wheel opens the history, the conversation\'s pages in it', (p) => p.page.mouse.wheel({deltaY: -120}),
    (s) => s.menu.screen === 'history' && s.history.count > 0],
  ['Escape closes the history', (p) => p.key('Escape'), (s) => !s.menu.open],
  // Held as a player holds it: the browser lets the page go full screen from within an input
  // event, and SDL asks at the first one after the game took the key, here the key's release.
  ['F11 goes full screen', (p) => p.page.keyboard.press('F11', {delay: 300}), (s) => s.settings.fullscreen === 'on',
    async (p) => (await isFullScreen(p.page)) || 'the page is not full screen'],
  ['F11 again leaves it, at scale 1', (p) => p.page.keyboard.press('F11', {delay: 300}), (s) => s.settings.fullscreen === 'off' && s.window.frame_scale === 1,
    async (p) => !(await isFullScreen(p.page)) || 'the page is still full screen'],
];
async function play(p, steps) {
  for (const [what, move, test, more] of steps) {
    await move(p);
    await waitFor(p, what, test);
    if (more) {
      let ok;
      for (const end = Date.now() + 30000; (ok = await more(p)) !== true && Date.now() < end;) await sleep(100);
      if (ok !== true) fail(what + ': ' + ok);
    }
    console.log('ok: ' + what);
  }
}

// The recorded title music keeps the song's time. Every note within 10 ms of where the song puts
// it (against the notes' median offset from the song), as the synthesizer played it; and the harp's notes, the title's
// clear attacks, heard where the same song rendered offline has them: within 20 ms each (the
// measure's own spread, with reverb and the fade-in between them, is about ±9 ms) and 5 ms in the
// median.
function checkMusicTiming(rec) {
  if (!rec) fail('no recording of the music');
  const song = path.join(__dirname, '..', '..', 'data', 'files', '1.mid');
  const midiTool = path.join(path.dirname(drivePath), '..', 'midi', 'velmora-midi');
  const songTimes = timing.songNoteTimes(midiTool, song);
  const played = rec.notes.map((n) => ({...n, ms: n.frame / rec.rate * 1000})).sort((a, b) => a.ms - b.ms);
  const timed = timing.noteDeviations(played.map((n) => n.ms), songTimes);
  if (!timed) fail('no note was played in the recording');
  const {offset, deviations: dev} = timed;
  const worst = Math.max(...dev.map(Math.abs));
  console.log(`title music: ${played.length} notes recorded, the first ${played[0].ms.toFixed(1)} ms in; ` +
              `the worst ${worst.toFixed(1)} ms off the song's time; ${rec.late} messages late`);
  if (played.length < 20) fail(`only ${played.length} notes in 12 s of the title`);
  if (worst > 10) fail('notes off the song\'s time (ms): ' + dev.map((d) => d.toFixed(1)).join(' '));

  const wav = path.join(scratch, 'title-reference.wav');
  execFileSync(midiTool, ['render', `--soundfont=${path.join(site, 'soundfont.sf2')}`, `--rate=${rec.rate}`, song, wav],
               {stdio: ['ignore', 'ignore', 'inherit']});
  const ref = timing.readWav(fs.readFileSync(wav));
  const pcm = Buffer.from(rec.pcm, 'base64');
  const samples = new Float32Array(pcm.length / 2);
  for (let i = 0; i < samples.length; ++i) samples[i] = pcm.readInt16LE(i * 2) / 32768;
  const deltas = [];
  played.forEach((n, k) => {
    if (n.ch !== 0 || n.ms + 100 > samples.length / rec.rate * 1000) return;  // the harp, heard whole
    const songMs = songTimes[k];
    const heard = timing.noteOnset(samples, rec.rate, n.ms, n.key);
    const rendered = timing.noteOnset(ref.samples, ref.rate, songMs, n.key);
    if (heard.rise < 6 || rendered.rise < 6) return;  // not told apart from what sounded before
    deltas.push(heard.ms - offset - rendered.ms);
  });
  const sorted = [...deltas].sort((a, b) => a - b);
  const median = sorted[sorted.length >> 1];
  console.log(`title music: ${deltas.length} harp notes heard, each against the offline rendering (ms): ` +
              deltas.map((d) => d.toFixed(0)).join(' ') + `; median ${median === undefined ? '-' : median.toFixed(1)}`);
  if (deltas.length < 8) fail(`only ${deltas.length} harp notes could be heard apart`);
  if (deltas.some((d) => Math.abs(d) > 20) || Math.abs(median) > 5) fail('the music is not heard on the song\'s time');
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1600, height: 1000, deviceScaleFactor: 1});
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
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--window-size=1600,1000', '--mute-audio'],
  });
  try {
    let page = await openPage(browser, url);
    let p = new PagePlayer(page);
    let s = await p.state();
    expectEq(s.mode, 'title', 'mode at start');
    // The title's first twelve seconds as the synthesizer plays them: the song's first note comes
    // 2.4 s in, and the music fades in meanwhile.
    const recording = page.evaluate(() => window.velmora.record(12000));

    // The title's music, heard where it leaves the synthesizer, once it has begun (it fades in).
    for (const end = Date.now() + 60000; Date.now() < end;) {
      const first = await page.evaluate(() => window.velmora.listen(500));
      if (!first || Math.max(...first.levels) > 0.0005) break;
    }
    const heard = await page.evaluate(() => window.velmora.listen(4000));
    if (!heard) fail('no audio context');
    const loud = heard.levels.filter((v) => v > 0.0005).length;
    console.log(`title music: ${loud} of ${heard.levels.length} windows of 100 ms sound ` +
                `(peak RMS ${Math.max(...heard.levels).toFixed(4)}, context ${heard.state})`);
    if (loud < heard.levels.length / 2) fail('the title music is not heard: ' + JSON.stringify(heard.levels));
    checkMusicTiming(await recording);

    // The same moves on velmora-drive, for its frame of the first place.
    const home = path.join(scratch, 'drive-home');
    fs.mkdirSync(home, {recursive: true});
    const driveEnv = {...process.env, HOME: home, XDG_CONFIG_HOME: home + '/config',
                      XDG_DATA_HOME: home + '/data', SDL_AUDIODRIVER: 'dummy', VELMORA_MIDI_OUT: 'record'};
    const drive = new DrivePlayer(driveEnv);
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
    await play(p, aroundTheGame);
    await p.key('F5');
    const saved = await waitFor(p, 'the notice of F5', (t) => t.notice === 'セーブしました');
    await page.evaluate(() => window.velmora.flush());

    // The quick save downloaded from the page, loaded by velmora-drive.
    const downloads = path.join(scratch, 'downloads');
    fs.mkdirSync(downloads, {recursive: true});
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.waitForFunction(() => [...document.getElementById('saves').options].some((o) => o.value === 'quick.sav'),
                               {timeout: 30000});
    await page.select('#saves', 'quick.sav');
    await page.click('#download');
    for (const end = Date.now() + 30000; Date.now() < end && !['quick.sav', 'quick.png'].every(
      (f) => fs.existsSync(path.join(downloads, f))); ) await sleep(100);
    for (const f of ['quick.sav', 'quick.png'])
      if (!fs.existsSync(path.join(downloads, f))) fail('the download gave no ' + f + ': ' + fs.readdirSync(downloads));
    const driveSaves = path.join(home, 'data', 'velmora', 'saves');
    fs.mkdirSync(driveSaves, {recursive: true});
    for (const f of ['quick.sav', 'quick.png']) fs.copyFileSync(path.join(downloads, f), path.join(driveSaves, f));
    const desk = new DrivePlayer(driveEnv);
    await desk.wait(1500);
    await desk.click(300, 180);
    await desk.key('F9');
    const deskLoaded = await desk.state();
    expectEq(deskLoaded.notice, 'ロードしました', 'velmora-drive\'s notice for the downloaded save');
    expectEq(savedGame(deskLoaded), savedGame(saved), 'velmora-drive\'s state with the page\'s save');
    console.log('ok: the save downloaded from the page loads in velmora-drive');
    // A save of the desktop's own, for the page to take in.
    desk.send('set flag 4 9');
    await desk.key('F5');
    await desk.wait(200);
    const deskSaved = await desk.state();
    expectEq(deskSaved.notice, 'セーブしました', 'velmora-drive\'s notice of F5');
    desk.quit();
    await page.close();

    page = await openPage(browser, url);
    p = new PagePlayer(page);
    s = await p.state();
    expectEq(s.settings.music_volume, 90, 'the music volume after the reload');
    await play(p, [
      ['表示の倍率 → 2: the canvas twice the size', async (p) => {
        await p.key('Escape');
        await waitFor(p, 'the menu', (s) => s.menu.screen === 'menu');
        await choose(p, '設定');
        await p.key('Enter');
        await waitFor(p, 'the settings', (s) => s.menu.screen === 'settings');
        await p.keys('ArrowDown', 3);
        await waitFor(p, 'the scale\'s row', (s) => s.menu.selected === '表示の倍率');
        // auto, then 1, then 2
        for (let n = 0; n < 4 && (await p.state()).settings.scale !== 2; ++n) await p.key('ArrowRight');
      }, (s) => s.settings.scale === 2 && s.window.frame_scale === 2, async (p) => {
        const size = await p.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        return JSON.stringify(size) === '[1200,720]' || 'canvas ' + size;
      }],
      ['表示の倍率 → 1 and back to the title', async (p) => { await p.key('ArrowLeft'); await p.key('Escape'); await p.key('Escape'); },
        (s) => s.settings.scale === 1 && s.window.frame_scale === 1 && !s.menu.open, async (p) => {
          const size = await p.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
          return JSON.stringify(size) === '[600,360]' || 'canvas ' + size;
        }],
    ]);
    await p.click(300, 180);
    await waitFor(p, 'chapter 2 after the reload', (t) => t.mode === 'story');
    // The pages read before the reload are kept: Ctrl held skips them all, to the place.
    await page.keyboard.down('Control');
    await waitFor(p, 'Ctrl skipping', (t) => t.skip.ctrl && t.skip.skipping);
    await waitFor(p, 'the place, skipped to with Ctrl', (t) => t.mode === 'koudou', 120);
    await page.keyboard.up('Control');
    await waitFor(p, 'Ctrl let go', (t) => !t.skip.skipping);
    console.log('ok: Ctrl skips the pages read before the reload');
    await p.key('F9');
    const loaded = await waitFor(p, 'the notice of F9', (t) => t.notice === 'ロードしました');
    expectEq(savedGame(loaded), savedGame(saved), 'the state after reload and F9');
    console.log('ok: F9 after the reload gives back the state saved');

    // velmora-drive's save uploaded into the page: F9 loads it.
    const fileInput = await page.$('#file');
    await fileInput.uploadFile(...['quick.sav', 'quick.png'].map((f) => path.join(driveSaves, f)));
    await page.waitForFunction(() => /Uploaded quick/.test(document.getElementById('status').textContent),
                               {timeout: 30000});
    await waitFor(p, 'the notice to fade', (t) => t.notice === null);
    await p.key('F9');
    const uploaded = await waitFor(p, 'the notice of F9 with the uploaded save', (t) => t.notice === 'ロードしました');
    expectEq(uploaded.flags[3], 9, 'flag 4 from the desktop\'s save');
    expectEq(savedGame(uploaded), savedGame(deskSaved), 'the page\'s state with velmora-drive\'s save');
    console.log('ok: a save of velmora-drive uploaded into the page loads there');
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
