// The local network is served over TLS with the program's own certificate,
// whose fingerprint the program prints for the owner to compare on the phone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import https from 'node:https';
import tls from 'node:tls';
import puppeteer from 'puppeteer-core';
import { removeFolder, saveScreenshot, startProgram, temporaryFolder } from './program.mjs';

// The certificate the server shows, as the owner's phone would see it.
function shownFingerprint(port) {
  return new Promise((resolve, reject) => {
    const socket = tls.connect({ host: '127.0.0.1', port, rejectUnauthorized: false }, () => {
      resolve(socket.getPeerCertificate().fingerprint256);
      socket.end();
    });
    socket.on('error', reject);
  });
}

function signIn(port, token, fingerprint) {
  const origin = `https://127.0.0.1:${port}`;
  return new Promise((resolve, reject) => {
    const request = https.request(`${origin}/login`, {
      method: 'POST',
      headers: { Origin: origin, 'Content-Type': 'application/json' },
      // Trusted by its fingerprint alone, as the owner does.
      rejectUnauthorized: false,
      checkServerIdentity: (host, certificate) =>
        certificate.fingerprint256 === fingerprint ? undefined : new Error('another certificate'),
    }, (response) => {
      response.resume();
      response.on('end', () => resolve(response));
    });
    request.on('error', reject);
    request.end(JSON.stringify({ token }));
  });
}

test('with --lan the program prints the fingerprint of the certificate it serves and sets a Secure cookie', async () => {
  const data = temporaryFolder();
  const printedBy = (program) => /certificate \(SHA-256\): ([0-9A-F:]{95})/.exec(program.output)?.[1];
  const program = await startProgram(data, 0, { options: ['--lan'] });
  const printed = printedBy(program);
  try {
    assert.ok(printed, program.output);
    assert.equal(await shownFingerprint(program.port), printed);

    const token = new URL(program.url).hash.replace('#token=', '');
    const answer = await signIn(program.port, token, printed);
    assert.equal(answer.statusCode, 200);
    assert.match(answer.headers['set-cookie'][0], /; Secure$/);
  } finally {
    await program.stop();
  }

  // The next start shows the same certificate, and a browser that took it
  // works over TLS as over plain HTTP: its page is a secure context, its
  // taps go up and the screen's updates come down the event stream.
  const again = await startProgram(data, 0, { options: ['--lan'] });
  const browser = await puppeteer.launch({
    executablePath: process.env.KELO_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    acceptInsecureCerts: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  try {
    assert.equal(printedBy(again), printed);
    assert.equal(await shownFingerprint(again.port), printed);

    const page = await browser.newPage();
    await page.setViewport({ width: 420, height: 860 });
    await page.goto(again.url.replace('http://', 'https://'));
    await page.waitForSelector('html[data-kelo-ready="true"]');
    assert.equal(await page.evaluate(() => window.isSecureContext && location.protocol), 'https:');
    await page.click('.k-tab[data-index="4"]');
    await page.waitForSelector('.k-tab[data-index="4"][aria-selected="true"]');
    await saveScreenshot(page, 'lan-over-tls');
  } finally {
    await browser.close();
    await again.stop();
    removeFolder(data);
  }
});
