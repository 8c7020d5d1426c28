// Screenshots of the page in headless Chromium, for the README: the menu, the map, room 12,
// 100 dice of 6 sides, and the phone layout with its key row.
//   node tools/page-screenshots.mjs [build-web/ironmaw.html] [docs]
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { Browser } from '../tests/web/chromium.mjs';
import { browserKeyEvents } from '../tests/web/keyEvents.mjs';

const pagePath = resolve(process.argv[2] ?? 'build-web/ironmaw.html');
const folder = resolve(process.argv[3] ?? 'docs');
const url = `${pathToFileURL(pagePath).href}?clock=43200`;

async function type(page, names) {
  for (const name of names) await page.press(browserKeyEvents[name] ?? browserKeyEvents.char(name));
}
const waitForText = (page, words) =>
  page.waitFor(`document.getElementById('text').textContent.includes(${JSON.stringify(words)})`);

async function open(browser, width, height, scale, mobile) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride',
                  { width, height, deviceScaleFactor: scale, mobile });
  if (mobile) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.goto(url);
  await waitForText(page, '--OPTIONS--');
  return page;
}

const shot = async (page, name) => {
  await page.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  await page.screenshot(join(folder, name), writeFileSync);
  console.log(join(folder, name));
};

const browser = await Browser.launch();
try {
  const page = await open(browser, 1024, 768, 1, false);
  await shot(page, 'web-menu.png');
  await type(page, ['F1']);
  await waitForText(page, 'Press <SPACEBAR>');
  await shot(page, 'web-map.png');
  await type(page, ['Space', 'F3', '1', '2', 'Enter']);
  await waitForText(page, 'Press <SPACEBAR>');
  await shot(page, 'web-room.png');
  await type(page, ['Space', 'F6', '1', '6', 'Enter', '1', '0', '0', 'Enter']);
  await waitForText(page, 'Press <SPACEBAR>');
  await shot(page, 'web-dice.png');

  const phone = await open(browser, 390, 844, 2, true);
  await shot(phone, 'web-phone.png');
} finally {
  await browser.close();
}
