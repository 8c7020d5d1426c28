// The page in a real browser (headless Chromium): it loads from file:// with the network cut
// off and asks for nothing; its screens are the native program's, pixel for pixel and as text;
// keys typed during the title act afterwards; the dice agree with the native program's for
// the same clock; it ends and starts again; the printable module opens from it; and on a
// phone-sized touch screen its key row runs the program.
//
// Run by `make test-web`: IRONMAW_PAGE names the page, IRONMAW_NATIVE the native build folder
// (its `ironmaw` and `page_reference`).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';

import { Browser } from './chromium.mjs';
import { browserKeyEvents, keyTableRowEvent } from './keyEvents.mjs';

const pagePath = resolve(process.env.IRONMAW_PAGE ?? 'build-web/ironmaw.html');
const nativeFolder = resolve(process.env.IRONMAW_NATIVE ?? 'build');
// The page's test clock: the program's first reading of the time of day, and so its seed.
const clock = 43200;
const pageUrl = `${pathToFileURL(pagePath).href}?clock=${clock}`;
const work = mkdtempSync(join(tmpdir(), 'ironmaw-page-'));

// The native program's screen after `keys` (names as page_reference takes them).
function reference(name, keys, title = false) {
  const prefix = join(work, name);
  execFileSync(join(nativeFolder, 'page_reference'),
               [String(clock), prefix, ...(title ? ['--title'] : []), ...keys]);
  return { rgb: readFileSync(`${prefix}.rgb`), text: readFileSync(`${prefix}.txt`, 'utf8') };
}

// The 640x200 picture the page's canvas shows, read back from the canvas at the middle of each
// source pixel, where the sharp enlargement keeps the pixel's exact colour. Three bytes each.
async function canvasPixels(page) {
  const data = await page.evaluate(`(() => {
    const canvas = document.getElementById('screen');
    const all = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let out = '';
    for (let y = 0; y < 200; y++) {
      const row = Math.floor((y + 0.5) * canvas.height / 200);
      for (let x = 0; x < 640; x++) {
        const at = (row * canvas.width + Math.floor((x + 0.5) * canvas.width / 640)) * 4;
        out += String.fromCharCode(all[at], all[at + 1], all[at + 2]);
      }
    }
    return btoa(out);
  })()`);
  return { rgb: Buffer.from(data, 'base64') };
}

function assertSamePixels(actual, expected, what) {
  assert.equal(actual.length, expected.length, `${what}: size`);
  let differing = 0;
  let first = -1;
  for (let i = 0; i < expected.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] ||
        actual[i + 2] !== expected[i + 2]) {
      differing++;
      if (first < 0) first = i / 3;
    }
  }
  assert.equal(differing, 0,
               `${what}: ${differing} pixels differ, the first at x=${first % 640} y=${Math.floor(first / 640)}`);
}

const screenText = (page) => page.evaluate(`document.getElementById('text').textContent`);
const waitForText = (page, words, timeoutMs = 15000) =>
  page.waitFor(`document.getElementById('text').textContent.includes(${JSON.stringify(words)})`,
               timeoutMs);

// Presses the keys named as page_reference names them, as the browser's keyboard gives them.
async function type(page, names) {
  for (const name of names) await page.press(browserKeyEvents[name] ?? browserKeyEvents.char(name));
}

// The --export-map picture: 640x400 one-bit grey, every row of the 640x200 picture twice.
function exportedMap() {
  const path = join(work, 'map.png');
  execFileSync(join(nativeFolder, 'ironmaw'), ['--export-map', path]);
  const png = readFileSync(path);
  const chunks = [];
  let width = 0;
  let height = 0;
  for (let at = 8; at < png.length;) {
    const size = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + size);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      assert.equal(data[8], 1, 'one bit a pixel');
      assert.equal(data[9], 0, 'grey');
    }
    if (type === 'IDAT') chunks.push(data);
    at += 12 + size;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = Math.ceil(width / 8);
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i > 0 ? line[i - 1] : 0;
      const up = previous[i];
      const upLeft = i > 0 ? previous[i - 1] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const add = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      line[i] = (line[i] + add) & 0xff;
    }
    rows.push(line);
    previous = line;
  }
  return { width, height, white: (x, y) => ((rows[y][x >> 3] >> (7 - (x & 7))) & 1) === 1 };
}

let browser;

before(async () => {
  browser = await Browser.launch();
});

after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

async function openPage({ width = 1024, height = 768, scale = 1, mobile = false, offline = false } = {}) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
                  { width, height, deviceScaleFactor: scale, mobile });
  if (mobile) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  if (offline) {
    await page.send('Network.emulateNetworkConditions',
                    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  await page.goto(pageUrl);
  return page;
}

// The frame of the border colour kept on each side of a picture `height` pixels high, as the
// window and the page keep it (display/SharpScale: a 25th of the height, rounded).
function frameFor(height) {
  return Math.floor((2 * height + 25) / 50);
}

describe('the page', { concurrency: 4 }, () => {
  test('loads offline, asks for nothing, and draws the title as the native program does', async () => {
    const page = await openPage({ offline: true });
    await page.waitFor('IronmawPage.firstFrame !== null');
    const expected = reference('title', [], true);
    const shown = await canvasPixels(page);
    assertSamePixels(shown.rgb, expected.rgb, 'the title');
    // At the PC monitor's shape, filling the page's height (1024x768 less the bar below) but
    // for a frame of the border colour, 1/25 of the picture's height on each side, as in a
    // window: the title's border is blue.
    const size = await page.evaluate(`[document.getElementById('screen').width,
                                       document.getElementById('screen').height,
                                       document.getElementById('area').clientHeight,
                                       getComputedStyle(document.getElementById('area')).backgroundColor]`);
    const framed = size[1] + 2 * frameFor(size[1]);
    assert.ok(framed <= size[2] && framed >= size[2] - 2, `${size[1]} framed in ${size[2]}`);
    assert.ok(Math.abs(size[0] / size[1] - 4 / 3) < 0.005, `${size[0]}x${size[1]}`);
    assert.equal(size[3], 'rgb(0, 0, 170)');
    assert.equal(await screenText(page), expected.text);
    // The page's own file, and not one request more.
    assert.deepEqual(page.requests, [pageUrl]);
    assert.deepEqual(page.errors, []);
  });

  test('F1 shows the map: the native pixels, the exported map, room numbers as text; resized', async () => {
    const page = await openPage();
    await waitForText(page, '--OPTIONS--');
    await type(page, ['F1']);
    await waitForText(page, 'Press <SPACEBAR> to continue.');
    const shown = await canvasPixels(page);
    const expected = reference('map', ['F1']);
    assertSamePixels(shown.rgb, expected.rgb, 'the map');
    assert.equal(await screenText(page), expected.text);
    const map = exportedMap();
    assert.deepEqual([map.width, map.height], [640, 400]);
    let differing = 0;
    for (let y = 0; y < 200; y++) {
      for (let x = 0; x < 640; x++) {
        const lit = shown.rgb[(y * 640 + x) * 3] !== 0;
        if (lit !== map.white(x, 2 * y) || lit !== map.white(x, 2 * y + 1)) differing++;
      }
    }
    assert.equal(differing, 0, 'pixels that differ from --export-map');
    for (const room of ['12', '17', '<13']) assert.ok((await screenText(page)).includes(room), room);
    // A larger page: the program is woken to draw the same screen at the new size.
    const before = await page.evaluate(`document.getElementById('screen').width`);
    await page.send('Emulation.setDeviceMetricsOverride',
                    { width: 1600, height: 1000, deviceScaleFactor: 1, mobile: false });
    await page.waitFor(`document.getElementById('screen').width > ${before}`);
    assertSamePixels((await canvasPixels(page)).rgb, expected.rgb, 'the map, resized');
  });

  test('keys typed during the title act afterwards, in order: F3, 12, Enter shows room 12', async () => {
    const page = await openPage();
    await page.waitFor('IronmawPage.firstFrame !== null');
    const keys = ['F3', '1', '2', 'Enter'];
    await type(page, keys);
    assert.ok((await screenText(page)).includes('RAIDERS OF THE IRONMAW CLAN'), 'still the title');
    await waitForText(page, 'Press <SPACEBAR> to continue.');
    const expected = reference('room12', keys);
    assertSamePixels((await canvasPixels(page)).rgb, expected.rgb, 'room 12');
    assert.equal(await screenText(page), expected.text);
  });

  test('100 dice of 6 sides give the native program\'s rolls for the same clock', async () => {
    const page = await openPage();
    await waitForText(page, '--OPTIONS--');
    const keys = ['F6', '1', '6', 'Enter', '1', '0', '0', 'Enter'];
    await type(page, keys);
    await waitForText(page, 'Press <SPACEBAR> to continue.');
    const expected = reference('dice', keys);
    assert.equal(await screenText(page), expected.text);
    assertSamePixels((await canvasPixels(page)).rgb, expected.rgb, 'the dice');
  });

  test('Esc, Y: the farewell, then the page says the program has ended and starts it again', async () => {
    const page = await openPage();
    await waitForText(page, '--OPTIONS--');
    await type(page, ['Esc']);
    await waitForText(page, 'Are you sure? Y/N=>?');
    await type(page, ['Y']);
    await waitForText(page, 'GOODBYE!');
    assert.equal(await page.evaluate(`document.getElementById('ended').hidden`), true);
    await page.waitFor(`!document.getElementById('ended').hidden`, 10000);
    assert.match(await page.evaluate(`document.getElementById('ended').textContent`), /ended/);
    await page.evaluate(`document.getElementById('again').click()`);
    await waitForText(page, 'RAIDERS OF THE IRONMAW CLAN');
    assert.equal(await page.evaluate(`document.getElementById('ended').hidden`), true);
    assert.deepEqual(page.errors, []);
  });

  test('Copy screen puts the screen\'s text on the clipboard', async () => {
    const page = await openPage();
    await page.waitFor('IronmawPage.firstFrame !== null');
    await browser.send('Browser.grantPermissions',
                       { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    await page.evaluate(`document.getElementById('copy').click()`, { userGesture: true });
    await page.waitFor(`navigator.clipboard.readText().then((t) => t.includes('IRONMAW CLAN'))`);
    assert.equal(await page.evaluate('navigator.clipboard.readText()'), await screenText(page));
  });

  test('the printable module opens in a new tab, the map inside it', async () => {
    const page = await openPage();
    await page.waitFor(`!document.getElementById('print').disabled`);
    const opened = browser.waitEvent('Target.targetCreated', undefined,
                                     (params) => params.targetInfo.openerId === page.targetId);
    await page.evaluate(`document.getElementById('print').click()`, { userGesture: true });
    const { targetInfo } = await opened;
    const { sessionId } = await browser.send('Target.attachToTarget',
                                             { targetId: targetInfo.targetId, flatten: true });
    const evaluate = async (expression) => (await browser.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true }, sessionId)).result.value;
    const loaded = `location.protocol === 'blob:' && document.readyState === 'complete'`;
    for (let i = 0; i < 200 && !(await evaluate(loaded)); i++) {
      await new Promise((r) => setTimeout(r, 50));
    }
    assert.ok(await evaluate(loaded), 'the module document loaded from the page');
    const native = execFileSync(join(nativeFolder, 'ironmaw'), ['--export-module', '-']).toString();
    const title = native.match(/<title>(.*?)<\/title>/)[1];
    assert.equal(await evaluate('document.title'), title);
    // The map is drawn as lines: the page's document draws the native one's, line for line.
    const lines = [...native.matchAll(/<svg class="map-plan"[\s\S]*?<\/svg>/g)]
      .map((m) => (m[0].match(/<line /g) || []).length);
    assert.ok(lines.length === 1 && lines[0] > 0, 'the native document draws its map as lines');
    assert.deepEqual(await evaluate(`[...document.querySelectorAll('svg.map-plan')]
      .map((svg) => svg.querySelectorAll('line').length)`), lines);
    // Any pictures the native document embeds, by the sizes their PNG headers give.
    const sizes = [...native.matchAll(/data:image\/png;base64,([A-Za-z0-9+/=]+)/g)].map((m) => {
      const png = Buffer.from(m[1], 'base64');
      return [png.readUInt32BE(16), png.readUInt32BE(20)];
    });
    assert.deepEqual(await evaluate(`[...document.images].map((i) => [i.naturalWidth, i.naturalHeight])`),
                     sizes);
    // The same document but for the pictures' compression.
    const text = await evaluate('document.body.innerText');
    assert.ok(text.includes('RAIDERS OF THE IRONMAW CLAN') || text.includes('Raiders of the Ironmaw Clan'));
  });

  test('the one key table: each row pressed in the browser gives its key on the page', async () => {
    const rows = JSON.parse(execFileSync(join(nativeFolder, 'key_table_rows')).toString());
    const page = await openPage();
    await page.waitFor('IronmawPage.firstFrame !== null');
    const wrong = [];
    for (const row of rows) {
      await page.evaluate('IronmawPage.lastKeyEvent = null');
      await page.press(keyTableRowEvent(row));
      const got = await page.evaluate(`(() => {
        // Straight into the program's export: ccall would wait for the program's own wait.
        const e = IronmawPage.lastKeyEvent;
        if (!e) return null;
        const top = stackSave();
        const key = stackAlloc(64);
        const code = stackAlloc(64);
        stringToUTF8(e.key, key, 64);
        stringToUTF8(e.code, code, 64);
        const bytes = UTF8ToString(_ironmaw_key_for_event(key, code, e.modifiers));
        stackRestore(top);
        return bytes;
      })()`);
      if (got !== row.expected.join(',')) wrong.push(`${row.what}: ${got} for ${row.expected}`);
    }
    assert.deepEqual(wrong, []);
    assert.ok(rows.length > 50);
  });

  test('on a phone (390x844, touch) the key row follows the program, and its F1 shows the map', async () => {
    const page = await openPage({ width: 390, height: 844, scale: 3, mobile: true });
    await waitForText(page, '--OPTIONS--');
    const labels = `[...document.querySelectorAll('#keys button')].map((b) => b.textContent)`;
    assert.deepEqual(await page.evaluate(labels), ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'Esc']);
    const box = await page.evaluate(`(() => {
      const r = [...document.querySelectorAll('#keys button')][0].getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2, width: r.width, height: r.height };
    })()`);
    assert.ok(box.width >= 44 && box.height >= 44, 'large enough for a finger');
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x, y: box.y }] });
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitForText(page, 'Press <SPACEBAR> to continue.');
    assert.deepEqual(await page.evaluate(labels), ['Space']);
    // The picture fills the width at 4:3 but for its frame, above the key row.
    const canvas = await page.evaluate(`(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      const keys = document.getElementById('keys').getBoundingClientRect();
      return { width: r.width, height: r.height, bottom: r.bottom, keysTop: keys.top };
    })()`);
    const across = canvas.width + (2 * frameFor(canvas.height * 3)) / 3;
    assert.ok(Math.abs(across - 390) <= 1.5, `width ${canvas.width} framed ${across}`);
    assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01);
    assert.ok(canvas.bottom <= canvas.keysTop + 0.5);
  });
});
