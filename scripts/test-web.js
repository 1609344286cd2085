// node scripts/test-web.js URL SHOTS_DIR: plays the web page in headless chromium as a phone
// would (portrait viewport, touch) and checks the way through: the title, taps to a stage,
// the joystick moving the hero, keys moving it too, sound running after the first tap, a
// crowd's frame rate, and the save kept over a reload. Prints the figures; exits 1 on a fault.
'use strict';
const path = require('path');
const fs = require('fs');
const os = require('os');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const url = process.argv[2];
const shots = process.argv[3] || '/tmp/web-shots';
const crowd = Number(process.env.ARCANEPAWS_WEB_CROWD || 300);
fs.mkdirSync(shots, { recursive: true });

const phone = { width: 390, height: 844 }; // CSS pixels of a common phone, portrait
let failures = 0, passes = 0;
function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (ok) ++passes; else ++failures;
  return ok;
}
// The main process of the chromium that runs on `profile` (the one without a --type).
function killBrowser(profile) {
  const lines = execFileSync('ps', ['-eo', 'pid=,args='], { encoding: 'utf8' }).split('\n');
  for (const line of lines) {
    const m = line.trim().match(/^(\d+) (.*)$/);
    if (m && m[2].includes('--user-data-dir=' + profile) && !m[2].includes('--type=')) process.kill(Number(m[1]), 'SIGKILL');
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function state(page) {
  return page.evaluate(() => (window.Module && Module._arcanepaws_web_state)
    ? JSON.parse(Module.ccall('arcanepaws_web_state', 'string', [], [])) : null);
}
async function find(page, target) {
  return page.evaluate((t) => JSON.parse(Module.ccall('arcanepaws_web_find', 'string', ['string'], [t])), target);
}
async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let s = null;
    try { s = await test(); } catch (e) { s = null; }
    if (s) return s;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}
async function shot(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({ path: file });
  return file;
}
// A finger on the canvas through the browser's own touch input.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });
}
async function tapTarget(page, cdp, target) {
  const where = await until(page, target + ' on screen', async () => {
    const f = await find(page, target);
    return f.shown ? f : null;
  }, 30);
  await touch(cdp, 'touchStart', [[where.x, where.y]]);
  await sleep(80);
  await touch(cdp, 'touchEnd', []);
  return where;
}

async function waitTitle(page, started) {
  await until(page, 'the title', async () => (await state(page) || {}).title, 30);
  return Date.now() - started;
}

(async () => {
  // A profile of its own, so that a browser killed and started again finds its IndexedDB.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'arcanepaws-web-profile-'));
  const launch = () => chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    viewport: phone, deviceScaleFactor: Number(process.env.ARCANEPAWS_WEB_DPR || 2), isMobile: true, hasTouch: true,
  });
  let context = await launch();
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  const cdp = await context.newCDPSession(page);

  try {
    // 1. First visit: everything comes over the wire.
    let started = Date.now();
    await page.goto(url, { waitUntil: 'commit' });
    const titleMs = await waitTitle(page, started);
    const sinceNavigation = await page.evaluate(() => performance.now());
    const bytes = await page.evaluate(() => {
      const all = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
      return all.reduce((sum, e) => sum + (e.transferSize || 0), 0);
    });
    check(true, 'title', `ready ${titleMs} ms after navigation (page clock ${Math.round(sinceNavigation)} ms)`);
    check(bytes > 0 && bytes <= 20 * 1024 * 1024, 'first load transferred', (bytes / 1048576).toFixed(2) + ' MB');
    await sleep(1000);
    await shot(page, '01-title');
    const first = await state(page);

    // A second tab of the game waits for the first: two copies of the data folder in memory
    // would write over each other's progress.
    const second = await context.newPage();
    await second.goto(url, { waitUntil: 'commit' });
    await sleep(3000);
    const waiting = await second.evaluate(() => !(window.Module && Module.calledRun) &&
      document.getElementById('status').textContent.includes('another tab'));
    check(waiting, 'a second tab waits for the first', await second.evaluate(() => (window.Module && Module.calledRun ? 'running' : 'not running') + ', status: ' + document.getElementById('status').textContent));
    await second.close();

    // 2. Tap through to stage 1, as a new player does.
    await tapTarget(page, cdp, 'CanvasTitle.OnClickTitle');
    const audio = await page.evaluate(async () => {
      await new Promise((r) => setTimeout(r, 300));
      return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';
    });
    check(audio === 'running' && (await state(page)).audio, 'sound after the first tap',
      'audio context ' + audio + ', device ' + ((await state(page)).audio ? 'open' : 'closed'));
    const fullscreen = await page.evaluate(() => !!document.fullscreenElement);
    check(fullscreen, 'the first tap takes the whole screen');
    await until(page, 'the menus', async () => !(await find(page, 'CanvasTitle')).shown, 20);
    await sleep(1500);
    await shot(page, '02-menu');
    const bar0 = await find(page, 'Pop_Setting.OnClickOpenSettingPop');
    // A desktop browser's mouse works as well as a finger.
    const stageButton = await find(page, 'UIManager.OnClickStage');
    await page.mouse.click(stageButton.x, stageButton.y);
    await until(page, 'the stage list (by the mouse)', async () => (await find(page, 'CanvasStageSelecter')).shown, 20);
    check(true, 'a mouse click opens the stage list');
    await sleep(800);
    await shot(page, '03-stages');
    await tapTarget(page, cdp, 'CanvasStageSelecter.OnClickStageStart');
    const inStage = await until(page, 'a stage', async () => {
      const s = await state(page);
      return s && s.stage >= 1 && s.hero ? s : null;
    }, 30);
    check(true, 'tapped through to a stage', 'stage ' + inStage.stage);
    await sleep(3000);
    await shot(page, '04-stage');

    // 3. The joystick: a thumb held in the lower half and pushed to the right.
    const before = (await state(page)).hero;
    const x0 = phone.width * 0.5, y0 = phone.height * 0.75;
    await touch(cdp, 'touchStart', [[x0, y0]]);
    for (let i = 1; i <= 10; ++i) { await touch(cdp, 'touchMove', [[x0 + i * 8, y0]]); await sleep(30); }
    for (let i = 0; i < 30; ++i) { await touch(cdp, 'touchMove', [[x0 + 80 + (i % 2), y0]]); await sleep(50); }
    await shot(page, '05-joystick');
    await touch(cdp, 'touchEnd', []);
    const after = (await state(page)).hero;
    const moved = after[0] - before[0];
    check(moved > 1, 'the joystick moves the hero', `x ${before[0].toFixed(2)} -> ${after[0].toFixed(2)}`);

    // 4. Keys: the left arrow held.
    const k0 = (await state(page)).hero;
    await page.keyboard.down('ArrowLeft');
    await sleep(1200);
    await page.keyboard.up('ArrowLeft');
    const k1 = (await state(page)).hero;
    check(k1[0] < k0[0] - 1, 'the arrow keys move the hero', `x ${k0[0].toFixed(2)} -> ${k1[0].toFixed(2)}`);

    // 5. A crowd: the frame rate with a few hundred monsters on the field.
    const made = await page.evaluate((n) => Module._arcanepaws_web_crowd(n), crowd);
    await sleep(3000);
    const f0 = await state(page), t0 = Date.now();
    const work = [];
    for (let i = 0; i < 5; ++i) { await sleep(1000); work.push((await state(page)).frameMs); }
    const f1 = await state(page);
    const fps = (f1.frames - f0.frames) / ((Date.now() - t0) / 1000);
    work.sort((a, b) => a - b);
    await shot(page, '06-crowd');
    check(made > 0, 'crowd', `${f1.monsters} monsters on the field, ${fps.toFixed(1)} frames a second, ` +
      `${work[2].toFixed(1)} ms of work a frame on the page's thread (median of 5 s)`);

    // 6. The save over a reload: starting the stage spent energy, which the account gains as
    //    experience, and saved the record.
    const saved = await state(page);
    check(saved.energy < first.energy && saved.exp > first.exp, 'the stage start is saved',
      `energy ${first.energy} -> ${saved.energy}, experience ${first.exp} -> ${saved.exp}`);
    await until(page, 'the data folder written to IndexedDB', () => page.evaluate(() => Module.arcanepawsPersistIdle()), 10);
    started = Date.now();
    await page.reload({ waitUntil: 'commit' });
    const titleAgainMs = await waitTitle(page, started);
    const reloaded = await state(page);
    // The experience makes account level 1, whose reward the boot pays at once: either shows it.
    check(reloaded.exp === saved.exp || reloaded.level > saved.level, 'the save is kept over a reload',
      `account level ${saved.level} -> ${reloaded.level}, experience ${saved.exp} -> ${reloaded.exp}, ` +
      `gold ${saved.coin} -> ${reloaded.coin}; title again in ${titleAgainMs} ms`);
    await shot(page, '07-reloaded');

    // 7. A tab killed in the middle of writing its save to IndexedDB: the write's first file
    //    is handed to IndexedDB and the page then holds still (the transaction cannot finish)
    //    until the browser is killed. The next visit must find the record of before, whole.
    await until(page, 'the data folder written to IndexedDB', () => page.evaluate(() => Module.arcanepawsPersistIdle()), 10);
    const old = await state(page);
    await sleep(1500);
    await tapTarget(page, cdp, 'CanvasTitle.OnClickTitle');
    await until(page, 'the menus', async () => !(await find(page, 'CanvasTitle')).shown, 20);
    await sleep(1500);
    await tapTarget(page, cdp, 'UIManager.OnClickStage');
    await until(page, 'the stage list', async () => (await find(page, 'CanvasStageSelecter')).shown, 20);
    await sleep(800);
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function () {
        const request = put.apply(this, arguments);
        for (;;) {} // eslint-disable-line no-empty
        return request; // eslint-disable-line no-unreachable
      };
    });
    await tapTarget(page, cdp, 'CanvasStageSelecter.OnClickStageStart');
    const answers = () => Promise.race([page.evaluate(() => true), sleep(1000).then(() => false)]);
    await until(null, 'the page held inside its write', async () => !(await answers()), 30);
    // The browser this test started, killed as the system kills an app: no unload, no goodbye.
    killBrowser(profile);
    context = await launch();
    // The next visit is on a phone with a notch: the page's safe area (CSS env(), 0 here) is
    // 120 px at the top, past the letterbox's band.
    await context.addInitScript(() => document.addEventListener('DOMContentLoaded', () => {
      document.getElementById('arcanepaws-safe-area').style.paddingTop = '120px';
    }));
    const again = context.pages()[0] || await context.newPage();
    const restoreLogs = [];
    again.on('console', (m) => { logs.push(m.text()); if (/broken|Restored|No readable save/.test(m.text())) restoreLogs.push(m.text()); });
    await again.goto(url, { waitUntil: 'commit' });
    await waitTitle(again, Date.now());
    const found = await state(again);
    check(found.exp === old.exp && found.level === old.level && restoreLogs.length === 0,
      'a tab killed mid-save keeps the record of before, whole',
      `account level ${found.level}, experience ${found.exp} (before the save: ${old.level}, ${old.exp})` +
      (restoreLogs.length ? '; ' + restoreLogs.join('; ') : ''));
    await shot(again, '08-after-kill');

    // 8. The menus on that phone keep their top bar out of the notch.
    const cdp2 = await context.newCDPSession(again);
    await sleep(1500);
    await tapTarget(again, cdp2, 'CanvasTitle.OnClickTitle');
    await until(again, 'the menus', async () => !(await find(again, 'CanvasTitle')).shown, 20);
    await sleep(1500);
    const bar1 = await find(again, 'Pop_Setting.OnClickOpenSettingPop');
    await shot(again, '09-menu-notch');
    check(bar1.shown && bar1.y > bar0.y + 20, 'the top bar keeps out of a notch',
      `y ${bar0.y.toFixed(0)} -> ${bar1.y.toFixed(0)} px, safe area ${(await state(again)).safeArea.join(' ')}`);
  } catch (e) {
    check(false, 'the way through', e.message);
    try { await shot(page, '99-failure'); } catch (_) {}
  }
  fs.writeFileSync(path.join(shots, 'console.txt'), logs.join('\n') + '\n');
  await context.close().catch(() => {});
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(`screenshots and the page's console in ${shots}`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
})();
