// The connection between a tab and the program: the session that no other
// server on this machine can use, a stream refused and retried, the banner
// while the program cannot be reached, signing out and revoking.
import assert from 'node:assert/strict';
import http from 'node:http';
import { describe, test } from 'node:test';
import {
  clickText, field, launchBrowser, openContacts, programForEachTest, removeFolder, runKelo, saveScreenshot,
  selectedTitle, signIn, startProgram, tapToolbarItem, temporaryFolder,
} from './program.mjs';

// Another tab of the browser that signed in first.
async function openTab(browser, program) {
  const page = await browser.newPage();
  await page.goto(program.origin + '/');
  await page.waitForSelector('#k-screen [data-region="page"] .k-tabbar');
  return page;
}

function bannerShows(page, pattern) {
  return page.waitForFunction((source) => {
    const banner = document.getElementById('k-connection');
    return banner && !banner.hidden && new RegExp(source).test(banner.textContent);
  }, { timeout: 30000 }, pattern.source);
}

function bannerGone(page) {
  return page.waitForFunction(() => document.getElementById('k-connection')?.hidden === true, { timeout: 30000 });
}

// The program's two credentials, as the signed-in page gets them: its
// cookie (which the browser would send to any port of this host) and the
// secret that its browser's key proves (the page keeps it in memory only).
async function credentials(page) {
  const cookies = await page.cookies();
  const secret = await page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('kelo');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const keys = await new Promise((resolve, reject) => {
      const request = db.transaction('keys').objectStore('keys').get('session');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    db.close();
    const prove = async (body) => (await fetch('/proof', { method: 'POST', body: JSON.stringify(body) })).json();
    const { challenge } = await prove({});
    const signature = await crypto.subtle.sign({ name: 'ECDSA', hash: 'SHA-256' }, keys.privateKey, new TextEncoder().encode(challenge));
    return (await prove({ challenge, signature: btoa(String.fromCharCode(...new Uint8Array(signature))) })).session;
  });
  return {
    cookie: cookies.filter((c) => c.name === 'kelo_session').map((c) => `${c.name}=${c.value}`).join('; '),
    secret,
  };
}

// Lets the test hold back the tab's stream and posts, as a slow network or a
// busy program would: renders that arrive are kept until released, and the
// post whose body holds a given text waits until released.
async function delayable(page) {
  await page.evaluateOnNewDocument(() => {
    const gate = { holdRenders: false, held: [], controller: null, renders: [], holdPostWith: null, releasePost: null, posted: [] };
    window.keloGate = gate;
    gate.releaseRenders = () => {
      gate.holdRenders = false;
      for (const chunk of gate.held.splice(0)) gate.controller.enqueue(chunk);
    };
    const originalFetch = window.fetch;
    window.fetch = async (...args) => {
      const body = args[1]?.body;
      if (typeof body === 'string' && gate.holdPostWith && body.includes(gate.holdPostWith)) {
        gate.holdPostWith = null;
        await new Promise((resolve) => { gate.releasePost = resolve; });
      }
      const response = await originalFetch(...args);
      if (typeof body === 'string') gate.posted.push(body);
      if (!String(args[0]).startsWith('/events?tab=') || !response.body) return response;
      const decoder = new TextDecoder();
      let buffer = '';
      const tap = new TransformStream({
        transform(chunk, controller) {
          gate.controller = controller;
          buffer += decoder.decode(chunk, { stream: true });
          for (let end = buffer.indexOf('\n\n'); end >= 0; end = buffer.indexOf('\n\n')) {
            const block = buffer.slice(0, end);
            buffer = buffer.slice(end + 2);
            const data = /^data: (.*)$/m.exec(block)?.[1];
            if (block.startsWith('event: render') && data) gate.renders.push(JSON.parse(data));
          }
          if (gate.holdRenders) gate.held.push(chunk);
          else controller.enqueue(chunk);
        },
      });
      return new Response(response.body.pipeThrough(tap), { status: response.status, headers: response.headers });
    };
  });
  await page.reload();
  await page.waitForSelector('html[data-kelo-ready="true"]');
}

// The tab shows the last render that has come in.
function showsLastRender(page) {
  return page.waitForFunction(() => {
    const { renders } = window.keloGate;
    return renders.length && document.documentElement.dataset.keloRev === String(renders[renders.length - 1].rev);
  }, { polling: 50 });
}

describe('the connection to the program', () => {
  const opened = programForEachTest();

  test('a page of another server on this machine gets the cookie but can use it for nothing', async () => {
    const { program, browser } = opened;
    const page = await signIn(browser, program);
    // Another local program's server: the browser sends it the program's
    // cookie, as cookies are kept by host, not port.
    const received = [];
    const other = http.createServer((request, response) => {
      received.push(request.headers.cookie ?? '');
      response.setHeader('Content-Type', 'text/html');
      response.end(`<!doctype html><title>other</title><script>
        fetch(${JSON.stringify(program.origin)} + '/events', { method: 'POST', credentials: 'include', mode: 'no-cors',
          headers: { 'Content-Type': 'text/plain' }, body: '{"tab":"tx","events":[{"seq":1,"t":"tab","i":4}]}' })
          .finally(() => { document.title = 'posted'; });
      </script>`);
    });
    await new Promise((resolve) => { other.listen(0, '127.0.0.1', resolve); });
    const otherPage = await browser.newPage();
    try {
      await otherPage.goto(`http://127.0.0.1:${other.address().port}/`);
      await otherPage.waitForFunction(() => document.title === 'posted');
      const stolen = received.find((cookie) => cookie.includes('kelo_session='));
      assert.ok(stolen, 'the other server received the cookie');

      const { secret } = await credentials(page);
      const replay = (path, init = {}) => fetch(program.origin + path, {
        ...init, headers: { Cookie: stolen, Origin: program.origin, ...(init.headers ?? {}) },
      });
      const shell = await (await replay('/')).text();
      assert.ok(!shell.includes(secret), 'the shell does not carry the secret');
      assert.ok(!shell.includes('k-tabbar'), 'nor the screen');
      assert.equal((await replay('/events?tab=tz')).status, 401, 'the stream wants the secret');
      const posted = await replay('/events', {
        method: 'POST', headers: { 'Content-Type': 'application/json' },
        body: JSON.stringify({ tab: 'tz', events: [{ seq: 1, t: 'tab', i: 4 }] }),
      });
      assert.equal(posted.status, 401, 'so do the events');
      assert.equal(await selectedTitle(page), 'Statistics', 'no event from the other page was applied');
    } finally {
      await otherPage.close();
      other.close();
      await page.close();
    }
  });

  test('a tab refused for too many open tabs says so and gets its place once one is free', async () => {
    const { program, browser } = opened;
    const owner = await signIn(browser, program);
    const { cookie, secret } = await credentials(owner);
    await owner.close();
    // Four other tabs' streams fill this browser's places (the closed tab's
    // place comes free soon). Each is kept and read as a tab does: a
    // response the garbage collector takes has its stream closed, which
    // would free its place.
    const tabs = [];
    try {
      while (tabs.length < 4) {
        const controller = new AbortController();
        const response = await fetch(`${program.origin}/events?tab=other${tabs.length}`, {
          headers: { Cookie: cookie, 'X-Kelo-Session': secret }, signal: controller.signal,
        });
        if (response.status === 200) {
          tabs.push({ controller, response });
          response.body.pipeTo(new WritableStream()).catch(() => {});
        } else {
          assert.equal(response.status, 503);
          await response.body?.cancel();
        }
      }
      const page = await browser.newPage();
      await page.goto(program.origin + '/');
      await bannerShows(page, /Too many tabs/);
      await saveScreenshot(page, 'connection-too-many-tabs');
      tabs.pop().controller.abort();
      await page.waitForSelector('#k-screen .k-tabbar', { timeout: 30000 });
      await bannerGone(page);
      await page.close();
    } finally {
      for (const { controller } of tabs) controller.abort();
    }
  });

  test('with six tabs open four show the screen and take taps, the other two say why they wait', async () => {
    const { program, browser } = opened;
    // The tab that signs the browser in is the first of the six.
    const pages = [await signIn(browser, program)];
    try {
      while (pages.length < 6) {
        const page = await browser.newPage();
        await page.goto(program.origin + '/');
        pages.push(page);
      }
      const shows = (page) => page.evaluate(() => Boolean(document.querySelector('#k-screen [data-region="page"] .k-tabbar')));
      const waits = (page) => page.evaluate(() => /Too many tabs/.test(document.getElementById('k-connection')?.textContent ?? ''));
      let showing = [];
      let waiting = [];
      for (let tries = 0; tries < 300 && (showing.length !== 4 || waiting.length !== 2); tries += 1) {
        await new Promise((resolve) => { setTimeout(resolve, 100); });
        showing = [];
        waiting = [];
        for (const page of pages) {
          if (await shows(page)) showing.push(page);
          else if (await waits(page)) waiting.push(page);
        }
      }
      assert.equal(showing.length, 4, 'four tabs show the screen');
      assert.equal(waiting.length, 2, 'two say why they wait');
      const [first] = showing;
      await first.bringToFront();
      await first.click('.k-tab[data-index="3"]');
      await first.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Maintenance');
      await first.click('.k-tab[data-index="0"]');
      await first.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Statistics');
      await waiting[0].bringToFront();
      await saveScreenshot(waiting[0], 'connection-fifth-tab');
    } finally {
      for (const page of pages) await page.close();
    }
  });

  test('while the connection is lost a tap is held, shown in the banner, and applied once it is back', async () => {
    const page = await signIn(opened.browser, opened.program);
    await page.setOfflineMode(true);
    await page.click('.k-tab[data-index="3"]');
    await bannerShows(page, /cannot be reached.*sent once/);
    assert.equal(await page.$eval('html', (html) => html.dataset.keloConnection), 'lost');
    await saveScreenshot(page, 'connection-lost');
    await page.setOfflineMode(false);
    await bannerShows(page, /Connected to the logbook again/);
    await page.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Maintenance');
    await page.click('.k-tab[data-index="0"]');
    await page.waitForFunction(() => document.querySelector('.k-tab[aria-selected="true"] .k-tab-title')?.textContent === 'Statistics');
    await page.close();
  });

  test('with the program stopped the page says so, and a tap made meanwhile is not applied by the next run', async () => {
    const { program, data } = opened;
    const page = await signIn(opened.browser, program);
    await program.stop();
    await bannerShows(page, /cannot be reached/);
    await page.click('.k-tab[data-index="2"]');
    // It promises only what happens: a restart in between loses the tap.
    await bannerShows(page, /sent once it is back, unless it was restarted/);
    opened.program = await startProgram(data, program.port);
    await bannerShows(page, /was restarted; .* not saved/);
    // A loss wears the failure's colour, never the success's green.
    assert.equal(await page.$eval('#k-connection', (banner) => banner.dataset.state), 'failed');
    assert.notEqual(await page.$eval('#k-connection', (banner) => getComputedStyle(banner).backgroundColor), 'rgba(22, 96, 52, 0.96)');
    await saveScreenshot(page, 'connection-restarted');
    await page.waitForSelector('#k-screen .k-tabbar');
    assert.equal(await selectedTitle(page), 'Statistics');
    await page.close();
  });

  test('the owner signs this browser out on the settings page, and revokes every session from the terminal', async () => {
    const { program, browser, data } = opened;
    // This browser signs in before a new address takes the place of the first.
    await (await signIn(browser, program)).close();
    // A second browser, with a new address from the program.
    const newAddress = async () => /Open (http:\/\/\S+)/.exec(await runKelo(['--data', data, '--port', String(program.port)]))[1];
    const leaving = await browser.createBrowserContext();
    const page = await signIn(leaving, { ...program, url: await newAddress() });
    await page.click('.k-tab[data-index="4"]');
    await clickText(page, 'Settings');
    await page.waitForSelector('#k-sign-out');
    await saveScreenshot(page, 'settings-sign-out');
    await page.click('#k-sign-out');
    await page.waitForSelector('#k-login-status');
    await page.reload();
    await page.waitForFunction(() => /printed/.test(document.getElementById('k-login-status')?.textContent ?? ''));
    await leaving.close();

    const another = await browser.createBrowserContext();
    const open = await signIn(another, { ...program, url: await newAddress() });
    const mine = await openTab(browser, program);
    await runKelo(['sessions', '--revoke', '--data', data]);
    await open.waitForSelector('#k-login-status', { timeout: 30000 });
    await open.reload();
    await open.waitForFunction(() => /printed/.test(document.getElementById('k-login-status')?.textContent ?? ''));
    await mine.waitForSelector('#k-login-status', { timeout: 30000 });
    await another.close();
    await mine.close();
  });

  test('a new calendar feed address names the port the running program serves on', async () => {
    const { program, data } = opened;
    const said = await runKelo(['feed', '--revoke', '--data', data]);
    const address = /(webcal|http|https):\/\/\S+\.ics/.exec(said)?.[0] ?? '';
    assert.ok(address.includes(`:${program.port}/`), said);
    const answer = await fetch(address.replace(/^webcal:/, 'http:'));
    assert.equal(answer.status, 200, address);
  });

  test('the manifest offers our own icons, so that a browser can install the program', async () => {
    const page = await opened.browser.newPage();
    await page.goto(opened.program.origin + '/');
    const manifestUrl = await page.$eval('link[rel="manifest"]', (link) => link.href);
    const manifest = await (await fetch(manifestUrl)).json();
    const sizes = manifest.icons.map((icon) => icon.sizes);
    assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join());
    for (const icon of manifest.icons) {
      const answer = await fetch(new URL(icon.src, manifestUrl));
      assert.equal(answer.status, 200, icon.src);
      assert.equal(answer.headers.get('content-type'), icon.type);
    }
    // What the browser itself says of installing the program.
    const session = await page.createCDPSession();
    assert.deepEqual((await session.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    await session.detach();
    await page.close();
  });
});

describe('typing while the program is slow to answer', () => {
  const opened = programForEachTest();

  test('a field keeps what the owner typed when the program shows their older text late, after they left the field', async () => {
    const page = await signIn(opened.browser, opened.program);
    await delayable(page);
    await openContacts(page);
    await tapToolbarItem(page, '+');
    const name = field('NameEntry');
    await page.waitForSelector(name);
    await page.focus(name);
    // The program takes "Ann", but its renders are late.
    await page.evaluate(() => { window.keloGate.holdRenders = true; });
    await page.keyboard.type('Ann');
    await page.waitForFunction(() => window.keloGate.posted.some((body) => body.includes('"v":"Ann"')), { polling: 50 });
    // "Anna" is slow to reach the program, and the owner goes on to the next field.
    await page.evaluate(() => { window.keloGate.holdPostWith = '"v":"Anna"'; });
    await page.keyboard.type('a');
    await page.waitForFunction(() => window.keloGate.releasePost, { polling: 50 });
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.aid), 'ContactEntry');
    // The late renders show "Ann" in the field left behind.
    await page.evaluate(() => window.keloGate.releaseRenders());
    await showsLastRender(page);
    assert.equal(await page.$eval(name, (input) => input.value), 'Anna');
    // Back in the field, the program's "Anna" arrives.
    await page.focus(name);
    const before = await page.evaluate(() => window.keloGate.renders.length);
    await page.evaluate(() => window.keloGate.releasePost());
    await page.waitForFunction((count) => window.keloGate.renders.length > count, { polling: 50 }, before);
    await showsLastRender(page);
    assert.equal(await page.$eval(name, (input) => input.value), 'Anna');
    await page.close();
  });
});

describe('the connection in another language', () => {
  test('the banner speaks the language of the texts', async () => {
    const data = temporaryFolder();
    const program = await startProgram(data, 0, { culture: 'de-DE' });
    const browser = await launchBrowser();
    try {
      const page = await signIn(browser, program);
      await program.stop();
      await bannerShows(page, /Das Fahrtenbuch ist nicht erreichbar/);
    } finally {
      await browser.close();
      await program.stop();
      removeFolder(data);
    }
  });
});
