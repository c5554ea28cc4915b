// SPDX-License-Identifier: MIT
// Figures of the web page in headless Chromium (not a test): the bytes a first visit transfers
// (compressed, as serve.mjs sends them), the time from the page's request to its "click to start"
// and from the click to the first title frame, and the CPU the browser's processes use on the
// title and on a settled chapter caption (as bench/window_cpu.sh measures the desktop game).
//   node web_figures.cjs SITE [SECONDS]      (bench/web_figures.sh sets it up)
'use strict';
const puppeteer = require('puppeteer-core');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');

const [site, secsArg] = process.argv.slice(2);
const secs = Number(secsArg || 10);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const hz = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// User and system ticks of a process and all its descendants.
function treeTicks(root) {
  const kids = new Map();
  const ticks = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(f[1]);
      ticks.set(Number(pid), Number(f[11]) + Number(f[12]));
      if (!kids.has(ppid)) kids.set(ppid, []);
      kids.get(ppid).push(Number(pid));
    } catch { /* gone */ }
  }
  let sum = 0;
  const todo = [root];
  while (todo.length) {
    const p = todo.pop();
    sum += ticks.get(p) || 0;
    todo.push(...(kids.get(p) || []));
  }
  return sum;
}

async function cpu(browserPid, name) {
  const t0 = treeTicks(browserPid);
  await sleep(secs * 1000);
  const t1 = treeTicks(browserPid);
  console.log(`${name.padEnd(14)} chromium (all processes) ${(100 * (t1 - t0) / hz / secs).toFixed(1)} % of a core`);
}

async function main() {
  const server = spawn(process.execPath, [path.join(__dirname, '..', 'platform', 'web', 'serve.mjs'), site, '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve) => readline.createInterface({input: server.stdout}).once('line', resolve));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-bench-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true, userDataDir: profile, args: ['--no-sandbox', '--window-size=800,600', '--mute-audio']});
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    let bytes = 0;
    const files = {};
    const urls = {};
    cdp.on('Network.responseReceived', (e) => { urls[e.requestId] = e.response.url; });
    cdp.on('Network.loadingFinished', (e) => {
      bytes += e.encodedDataLength;
      const name = (urls[e.requestId] || '?').replace(url, '') || 'index.html';
      files[name] = (files[name] || 0) + e.encodedDataLength;
    });
    const asked = performance.now();
    await page.goto(url);
    await page.waitForSelector('#start:not([disabled])', {timeout: 300000});
    const ready = performance.now();
    await page.click('#start');
    // The first frame with the title's picture: the canvas no longer all black.
    await page.waitForFunction(() => {
      if (!window.velmora.started()) return false;
      const c = document.getElementById('canvas');
      const probe = document.createElement('canvas');
      probe.width = c.width; probe.height = c.height;
      const g = probe.getContext('2d');
      g.drawImage(c, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      for (let i = 0; i < d.length; i += 4 * 97) if (d[i] | d[i + 1] | d[i + 2]) return true;
      return false;
    }, {timeout: 300000, polling: 'raf'});
    const frame = performance.now();
    await sleep(3000);  // everything the first visit fetches has come
    console.log(`first visit: ${(bytes / 1e6).toFixed(2)} MB transferred (compressed)`);
    for (const [n, b] of Object.entries(files).sort((a, b) => b[1] - a[1]))
      console.log(`  ${n.padEnd(34)} ${(b / 1e6).toFixed(3)} MB`);
    console.log(`request to "click to start": ${(ready - asked).toFixed(0)} ms`);
    console.log(`click to the first title frame: ${(frame - ready).toFixed(0)} ms ` +
                `(request to title, less the wait for the click: ${(frame - asked).toFixed(0)} ms)`);
    const pid = browser.process().pid;
    await sleep(2000);
    await cpu(pid, 'title');
    await page.focus('#canvas');
    const press = async (n) => { for (let i = 0; i < n; ++i) { await page.keyboard.press('KeyQ'); await sleep(50); } };
    await press(1);
    await press(8);
    await sleep(11000);
    const s = await page.evaluate(() => window.velmora.state());
    console.log(`(settled caption: mode ${s.mode}, chapter ${s.storyno})`);
    await cpu(pid, 'caption');
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
main().catch((e) => { console.error(e); process.exit(1); });
