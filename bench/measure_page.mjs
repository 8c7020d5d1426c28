// The page's figures in headless Chromium (Debian's), through its DevTools protocol:
//  - the file's size (target: at most 700 KB);
//  - navigation to the first drawn title: from the navigation's start to the first frame the
//    page device draws, by the page's own clock (performance.now()), median of fresh loads
//    (target: under 300 ms);
//  - key to frame: from the key's event in the page to the animation frame that shows the new
//    screen, median over F1 (the map) and Space (back to the menu) pressed in turn
//    (target: median under 16 ms);
//  - the page's processor time over 5 s idle in the menu: script and all tasks, per second
//    (target: about 0, under 1 ms of script a second), and the frames drawn meanwhile;
//  - memory: the JavaScript heap and the WebAssembly memory.
//
//   node bench/measure_page.mjs [build-web/ironmaw.html] [--loads N] [--keys N]
import { statSync } from 'node:fs';
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { Browser } from '../tests/web/chromium.mjs';
import { browserKeyEvents } from '../tests/web/keyEvents.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args.splice(at, 2)[1]) : fallback;
};
const loads = option('--loads', 15);
const keyPairs = option('--keys', 25);
const pagePath = resolve(args[0] ?? 'build-web/ironmaw.html');
const url = pathToFileURL(pagePath).href;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const format = (ms) => `${ms.toFixed(1)} ms`;
const row = (what, value, target = '') =>
  console.log(`${what.padEnd(44)} ${value.padEnd(34)} ${target}`);

const browser = await Browser.launch();
try {
  const size = statSync(pagePath).size;
  console.log(`page: ${pagePath}  (${(await browser.send('Browser.getVersion')).product})`);
  row('file size', `${(size / 1024).toFixed(0)} KB (${size} bytes)`, 'target <= 700 KB');

  async function freshPage(width = 1024, height = 768) {
    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride',
                    { width, height, deviceScaleFactor: 1, mobile: false });
    return page;
  }

  // Navigation to the first drawn title, each load in a fresh tab.
  const firstFrames = [];
  for (let i = 0; i < loads; i++) {
    const page = await freshPage();
    await page.goto(url);
    await page.waitFor('IronmawPage.firstFrame !== null');
    firstFrames.push(await page.evaluate('IronmawPage.firstFrame'));
    await browser.send('Target.closeTarget', { targetId: page.targetId });
  }
  row('navigation to the first drawn title',
      `median ${format(median(firstFrames))} (${format(Math.min(...firstFrames))} to ` +
      `${format(Math.max(...firstFrames))}, ${loads} loads)`, 'target < 300 ms');

  for (const [width, height] of [[1024, 768], [1920, 1080]]) {
    const page = await freshPage(width, height);
    await page.goto(url);
    await page.waitFor(`document.getElementById('text').textContent.includes('--OPTIONS--')`, 15000);

    if (width === 1024) {
      // Idle in the menu: nothing blinks, so nothing should run.
      await page.send('Performance.enable', { timeDomain: 'threadTicks' });
      await new Promise((r) => setTimeout(r, 500));
      const metrics = async () => Object.fromEntries(
          (await page.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
      const drawsBefore = await page.evaluate('IronmawPage.draws');
      const before = await metrics();
      const idleStart = Date.now();
      await new Promise((r) => setTimeout(r, 5000));
      const after = await metrics();
      const seconds = (Date.now() - idleStart) / 1000;
      const draws = (await page.evaluate('IronmawPage.draws')) - drawsBefore;
      const script = (after.ScriptDuration - before.ScriptDuration) * 1000 / seconds;
      const tasks = (after.TaskDuration - before.TaskDuration) * 1000 / seconds;
      row('processor time idle in the menu (5 s)',
          `script ${script.toFixed(3)} ms/s, tasks ${tasks.toFixed(3)} ms/s, ${draws} frames`,
          'target ~0 (< 1 ms/s of script)');
      const heap = await page.evaluate('[performance.memory?.usedJSHeapSize ?? 0, HEAP8.length]');
      row('memory in the menu',
          `JS heap ${(after.JSHeapUsedSize / 1048576).toFixed(1)} MB used of ` +
          `${(after.JSHeapTotalSize / 1048576).toFixed(1)} MB, WebAssembly ` +
          `${(heap[1] / 1048576).toFixed(0)} MB`);
    }

    // Key to frame: F1 and Space in turn, each waited for.
    await page.evaluate('IronmawPage.keyToFrame.length = 0');
    for (let i = 0; i < keyPairs; i++) {
      await page.press(browserKeyEvents.F1);
      await page.waitFor(`IronmawPage.keyToFrame.length === ${2 * i + 1}`);
      await page.press(browserKeyEvents.Space);
      await page.waitFor(`IronmawPage.keyToFrame.length === ${2 * i + 2}`);
    }
    const times = await page.evaluate('IronmawPage.keyToFrame');
    const canvas = await page.evaluate(`[document.getElementById('screen').width,
                                         document.getElementById('screen').height]`);
    row(`key to frame, ${width}x${height} (picture ${canvas[0]}x${canvas[1]})`,
        `median ${format(median(times))}, max ${format(Math.max(...times))} (${times.length} keys)`,
        'target median < 16 ms');
    await browser.send('Target.closeTarget', { targetId: page.targetId });
  }
} finally {
  await browser.close();
}
