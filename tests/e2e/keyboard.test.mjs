import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { clientModule, launchBrowser, styledMarkupPage } from './program.mjs';

// A phone's on-screen keyboard that lies over the page (Safari's) shrinks
// the visual viewport and leaves the page as high as it was; the full-page
// text area of a description page must end above it. Headless chromium
// shows no keyboard, and none of its emulation shrinks the visual viewport
// alone (setVisibleSize and the device metrics' visible size change
// nothing there), so the visual viewport here is a stand-in the test moves
// as such a keyboard does, under the shell's own controls.js and kelo.css.

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const markup = `<main id="k-screen"><div class="k-page k-content-page k-description-page" style="height:100vh">
  <div class="k-page-body"></div><textarea class="k-description"></textarea></div></main>`;

describe('a description page over the on-screen keyboard', () => {
  let browser;
  let page;

  before(async () => {
    browser = await launchBrowser();
    page = await styledMarkupPage(browser, phone, 'kelo.css', markup);
    await page.evaluate(() => {
      const view = new EventTarget();
      Object.assign(view, { width: innerWidth, height: innerHeight, offsetTop: 0, scale: 1 });
      Object.defineProperty(window, 'visualViewport', { value: view, configurable: true });
    });
    await page.addScriptTag({ type: 'module', content: clientModule('controls.js') });
  });

  after(async () => {
    await browser?.close();
  });

  // Moves the stand-in as the browser would and reports what the page does.
  function viewport(change) {
    return page.evaluate(({ height, offsetTop, scale }) => {
      Object.assign(window.visualViewport, { height, offsetTop, scale });
      window.visualViewport.dispatchEvent(new Event('resize'));
      const area = document.querySelector('.k-description').getBoundingClientRect();
      return {
        inset: getComputedStyle(document.querySelector('.k-description-page')).paddingBottom,
        areaBottom: Math.round(area.bottom),
      };
    }, change);
  }

  test('the text area ends above a keyboard that covers the page, and again at the bottom once it is gone', async () => {
    const cases = [
      { name: 'keyboard up', change: { height: 544, offsetTop: 0, scale: 1 }, inset: '300px', areaBottom: 544 },
      // The page scrolled up under the keyboard: the covered height is what lies below the view.
      { name: 'keyboard up, view scrolled', change: { height: 544, offsetTop: 40, scale: 1 }, inset: '260px', areaBottom: 584 },
      // A pinch-zoomed view is smaller without any keyboard: nothing is covered.
      { name: 'pinch-zoomed', change: { height: 422, offsetTop: 0, scale: 2 }, inset: '0px', areaBottom: 844 },
      { name: 'keyboard gone', change: { height: 844, offsetTop: 0, scale: 1 }, inset: '0px', areaBottom: 844 },
    ];
    for (const c of cases) {
      const shown = await viewport(c.change);
      assert.deepEqual(shown, { inset: c.inset, areaBottom: c.areaBottom }, c.name);
    }
  });
});
