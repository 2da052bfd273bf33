// make test-web: the browser build in headless Chromium. Clears level 1 with the built-in
// player, reloads the page and checks (through the progress export) that the clear was kept,
// then compares a new player's main screen with the desktop's headless picture of it.
//   node web/test/test-web.mjs URL REFERENCE.png OUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';

const [base, reference, outDir] = process.argv.slice(2);
const tolerance = Number(process.env.TESSA_WEB_TOLERANCE || 0.06);  // RMSE, 0..1
mkdirSync(outDir, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('which', [name]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}

function fail(message) {
  console.error('test-web: FAILED: ' + message);
  process.exit(1);
}

// Opens the page with the given query and waits for `until` (a console line, or the exit).
async function run(context, query, until, timeoutMs) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  const started = Date.now();
  await page.goto(`${base}?${query}`);
  while (Date.now() - started < timeoutMs) {
    if (lines.some((l) => l.startsWith('pageerror:'))) break;
    if (until(lines)) return { page, lines, ms: Date.now() - started };
    await page.waitForTimeout(100);
  }
  console.error(lines.slice(-40).join('\n'));
  fail(`page ?${query} did not reach its point within ${timeoutMs / 1000} s`);
}

// The page's frame rate and main-thread time per frame over `ms` (figures, not checks).
async function measureFrames(page, label, ms = 3000) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((m) => m.name === 'TaskDuration').value;
  const before = await busy();
  const frames = await page.evaluate((ms) => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + ms;
    const tick = () => { n++; if (performance.now() < end) requestAnimationFrame(tick); else resolve(n); };
    requestAnimationFrame(tick);
  }), ms);
  const cpuMs = ((await busy()) - before) * 1000;
  console.log(`test-web: ${label}: ${(frames / (ms / 1000)).toFixed(1)} frames/s, ` +
              `${(cpuMs / frames).toFixed(2)} ms of the page's thread a frame`);
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'],
});
try {
  // A new player: the main screen, against the desktop's headless picture.
  const fresh = await browser.newContext({ viewport: { width: 450, height: 800 }, locale: 'en-US' });
  const main = await run(fresh, 'seed=1', (l) => l.some((t) => t.includes('IAP')), 60000);
  console.log(`test-web: main screen reached in ${main.ms} ms`);
  await main.page.waitForTimeout(4000);  // the main screen's play-in ends
  await measureFrames(main.page, 'main screen');
  const shot = `${outDir}/web-main.png`;
  await main.page.screenshot({ path: shot });
  let rmse = 1;
  try {
    execFileSync('compare', ['-metric', 'RMSE', shot, reference, 'null:'], { stdio: 'pipe' });
    rmse = 0;
  } catch (e) {
    const text = e.stderr.toString();
    const m = text.match(/\(([0-9.e-]+)\)/);
    if (!m) fail('compare: ' + text);
    rmse = Number(m[1]);
  }
  console.log(`test-web: main screen against the desktop's: RMSE ${rmse.toFixed(4)} (at most ${tolerance})`);
  if (rmse > tolerance) fail(`the page's main screen differs from the desktop's (${shot})`);
  await fresh.close();

  // Level 1 cleared by the built-in player, then a reload keeps it.
  const context = await browser.newContext({ viewport: { width: 450, height: 800 }, locale: 'en-US' });
  const play = await run(context, 'autoplay&seed=1',
    (l) => l.some((t) => t.includes('autoplay: cleared level 1001')), 120000);
  await measureFrames(play.page, 'game screen (built-in player)', 2000);
  console.log(`test-web: level 1 cleared by the built-in player after ${play.ms} ms`);
  await play.page.waitForTimeout(1500);  // the record's save and the storage write-back
  await play.page.close();
  const exported = await run(context, 'export', (l) => l.some((t) => t.includes('exported to')), 60000);
  const progress = await exported.page.evaluate(
    () => JSON.parse(FS.readFile('/export.json', { encoding: 'utf8' })));
  writeFileSync(`${outDir}/web-progress.json`, JSON.stringify(progress, null, 1));
  const levels = JSON.parse(progress.record.Extra).CompLevel.levelList;
  const first = levels.find((l) => l.ID === 1001);
  const cleared = [4, 5, 6];  // the cleared states of a normal, diamond and video level
  if (!first || !cleared.includes(first.status))
    fail('the reloaded page lost the clear of level 1: ' + JSON.stringify(levels));
  console.log('test-web: after a reload the record still holds the clear of level 1');
  await context.close();
  console.log('test-web: passed');
} finally {
  await browser.close();
}
