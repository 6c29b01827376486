import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  launchBrowser, removeFolder, saveScreenshot, shows, signIn, startProgram, tabTitles, temporaryFolder,
} from './program.mjs';

// The statistics tab in a browser on a phone: the program opens on it. No
// page of the program adds a vehicle yet, so a new owner sees the tab's
// empty state: the no-vehicle row, and neither totals nor chart cards. The
// tab's charts with data are driven headless (StatisticsPagesTest).

describe('the statistics tab in a browser', () => {
  let data;
  let program;
  let browser;

  before(async () => {
    data = temporaryFolder();
    program = await startProgram(data);
    browser = await launchBrowser();
  });

  after(async () => {
    await browser?.close();
    await program?.stop();
    removeFolder(data);
  });

  test('a new owner lands on the statistics tab, which asks for a vehicle first', async () => {
    const page = await signIn(browser, program, { phone: true });
    const tabs = await tabTitles(page);
    assert.deepEqual(tabs[0], { title: 'Statistics', selected: true });
    await shows(page, 'No vehicle yet');
    await shows(page, 'add a vehicle in the garage first');
    // Loaded: the loading text is gone, and what needs a vehicle stays hidden.
    await page.waitForFunction(() => !document.querySelector('[data-aid="LoadingPanel"]:not([hidden])'), { timeout: 10000 });
    const shown = await page.evaluate(() => {
      const visible = (aid) => {
        const node = document.querySelector(`[data-aid="${aid}"]`);
        return Boolean(node && node.getClientRects().length > 0);
      };
      return { cards: visible('ContentStack'), total: visible('CaptionValueLabel'), status: document.querySelector('[data-aid="EmptyStateLabel"]')?.textContent ?? '' };
    });
    // The option rows of the charts exist before the tab's first load, on the very first start too.
    assert.equal(shown.status, '');
    assert.equal(shown.cards, false);
    assert.equal(shown.total, false);
    await saveScreenshot(page, 'statistics-empty');
    await page.close();
  });
});
