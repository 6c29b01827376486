import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  chooseMenuEntry, clickText, field, openMenu, openRowMenu, pressDialogButton, programForEachTest,
  saveScreenshot, shows, tapToolbarItem, titled,
} from './program.mjs';

// Sounds and links happen once, in the tab whose tap caused them, while the
// other tab keeps mirroring the screen. Each tab's tones and opened links
// are recorded where the page hands them to the browser; links are not
// followed.

async function recordingTab(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 420, height: 860 });
  await page.evaluateOnNewDocument(() => {
    window.keloEffects = [];
    const start = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function startTone(...args) {
      window.keloEffects.push(`tone ${this.frequency.value}`);
      return start.apply(this, args);
    };
    window.open = (address) => { window.keloEffects.push(`window ${address}`); return null; };
    HTMLAnchorElement.prototype.click = function followLink() { window.keloEffects.push(`link ${this.href}`); };
  });
  await page.goto(url);
  await page.waitForSelector('html[data-kelo-ready="true"]');
  await page.waitForSelector('.k-tabbar');
  return page;
}

const effects = (page) => page.evaluate(() => window.keloEffects);

function effectSeen(page, prefix) {
  return page.waitForFunction((wanted) => window.keloEffects.some((effect) => effect.startsWith(wanted)),
    { timeout: 10000, polling: 100 }, prefix);
}

async function callContact(page, name) {
  await openRowMenu(page, name);
  await chooseMenuEntry(page, 'Call');
}

describe('one-shot effects in a browser', () => {
  const opened = programForEachTest();

  test('a sound and a call happen only in the tab that caused them', async () => {
    const first = await recordingTab(opened.browser, opened.program.url);
    const second = await recordingTab(opened.browser, opened.program.origin + '/');

    // Both tabs have been tapped, so either could play a sound.
    await second.bringToFront();
    await second.click('.k-tab[data-index="4"]');
    await first.bringToFront();
    await clickText(first, 'Contacts');
    await titled(first, 'Contacts');
    await tapToolbarItem(first, '+');
    await first.waitForSelector(field('NameEntry'));
    await first.type(field('NameEntry'), 'Garage Lang');
    await first.type(field('ContactEntry'), '0171 2345');
    await first.click('[data-aid="SaveButton"]');

    // Saving plays the save sound in the tab that saved.
    await effectSeen(first, 'tone');

    // A call from the other tab opens there; any command the save had sent
    // that tab would have come before it. (A tab in the background draws no
    // frames, so it is brought to the front before it is watched.)
    await second.bringToFront();
    await shows(second, 'Garage Lang');
    await callContact(second, 'Garage Lang');
    await effectSeen(second, 'link tel:');
    assert.deepEqual(await effects(second), ['link tel:0171%202345']);
    await saveScreenshot(second, 'effects-call');

    // And the first tab's own call shows that the second's never reached it.
    await first.bringToFront();
    await callContact(first, 'Garage Lang');
    await effectSeen(first, 'link tel:');
    const seen = await effects(first);
    assert.ok(seen.length >= 2 && seen.slice(0, -1).every((effect) => effect.startsWith('tone ')), seen.join(', '));
    assert.equal(seen.at(-1), 'link tel:0171%202345');
    await first.close();
    await second.close();
  });

  test('the information page writes a mail in the tab; the settings action explains and opens nothing', async () => {
    const page = await recordingTab(opened.browser, opened.program.url);
    await openMenu(page);
    await clickText(page, 'Settings');
    await clickText(page, 'About the logbook');
    await clickText(page, 'Write to us');
    await effectSeen(page, 'link mailto:');
    await page.click('.k-back');
    await clickText(page, 'System settings');
    await page.waitForSelector('.k-dialog');
    assert.match(await page.$eval('.k-dialog', (node) => node.textContent), /site settings/);
    await saveScreenshot(page, 'effects-site-settings');
    await pressDialogButton(page, 'OK');
    assert.deepEqual(await effects(page), ['link mailto:support@kelo.example?subject=Kelo%20logbook']);
    await page.close();
  });
});
