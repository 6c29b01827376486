// The tab's decisions that need no page: region order, stale pushes, the
// stream's frames, the queue of events going out, retry waits and texts.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  EventQueue, EventStreamReader, backoffSeconds, fitsShown, formatText, parseEventBlock, regionPlace, signInToken,
} from '../../../../src/platform/web/client/protocol.js';

describe('regions on screen', () => {
  test('a new region goes before the first that comes after it', () => {
    const cases = [
      [[], 'page', 0],
      [['chrome'], 'page', 1],
      [['page', 'banner'], 'chrome', 0],
      [['chrome', 'page', 'modal-1', 'dialog', 'banner'], 'modal-2', 3],
      // Modal pages go by their number, not by their id's letters.
      [['chrome', 'page', 'modal-9', 'dialog'], 'modal-10', 3],
      [['chrome', 'page', 'modal-10'], 'modal-2', 2],
      [['chrome', 'page', 'modal-1', 'picker', 'dialog'], 'viewer', 3],
      [['chrome', 'page', 'viewer', 'banner'], 'dialog', 3],
      [['chrome', 'page', 'dialog'], 'banner', 3],
    ];
    for (const [shown, id, place] of cases) assert.equal(regionPlace(shown, id), place, `${id} into ${shown}`);
  });

  test('a push fits only the revision it was built on; the whole screen fits any', () => {
    assert.equal(fitsShown({ rev: 7, regions: {} }, 3), true);
    assert.equal(fitsShown({ rev: 8, base: 7, regions: {} }, 7), true);
    assert.equal(fitsShown({ rev: 9, base: 8, regions: {} }, 7), false);
    assert.equal(fitsShown({ rev: 1, base: 0, regions: {} }, 0), true);
  });
});

describe('the event stream', () => {
  test('a block reads as its event and its data lines', () => {
    const cases = [
      ['event: render\ndata: {"rev":1}', { event: 'render', data: '{"rev":1}' }],
      ['data: one\ndata: two', { event: 'message', data: 'one\ntwo' }],
      ['event:open\ndata:{"run":"r"}', { event: 'open', data: '{"run":"r"}' }],
      ['data:  two spaces', { event: 'message', data: ' two spaces' }],
      ['data', { event: 'message', data: '' }],
      [': ping', null],
      ['event: render', null],
    ];
    for (const [block, message] of cases) assert.deepEqual(parseEventBlock(block), message, block);
  });

  test('blocks are handed out whole however the text is cut', () => {
    const text = 'event: open\r\ndata: {"run":"a"}\r\n\r\n: ping\n\nevent: render\rdata: x\r\r';
    const whole = new EventStreamReader().push(text);
    assert.deepEqual(whole, [{ event: 'open', data: '{"run":"a"}' }, { event: 'render', data: 'x' }]);
    // Every cut, including one between the CR and LF of a line end.
    for (let cut = 1; cut < text.length; cut += 1) {
      const reader = new EventStreamReader();
      const messages = [...reader.push(text.slice(0, cut)), ...reader.push(text.slice(cut))];
      assert.deepEqual(messages, whole, `cut at ${cut}`);
    }
  });
});

describe('the queue of events going out', () => {
  test('a newer text of a field replaces the one still waiting, and only that', () => {
    const queue = new EventQueue();
    queue.add({ t: 'text', id: 'e1', v: 'F' });
    queue.add({ t: 'tap', id: 'e2', i: 1 });
    queue.add({ t: 'text', id: 'e3', v: 'x' });
    queue.add({ t: 'text', id: 'e1', v: 'Fu' });
    queue.add({ t: 'tap', id: 'e2', i: 1 });
    assert.deepEqual(queue.next(4).map((e) => [e.t, e.id, e.v]),
      [['tap', 'e2', undefined], ['text', 'e3', 'x'], ['text', 'e1', 'Fu'], ['tap', 'e2', undefined]]);
  });

  test('a held batch goes again with the same numbers; the next one numbers on', () => {
    const queue = new EventQueue();
    assert.equal(queue.next(1), null);
    queue.add({ t: 'tap', id: 'e1', i: 1 });
    queue.add({ t: 'text', id: 'e2', v: 'a' });
    const first = queue.next(5);
    assert.deepEqual(first.map((e) => [e.seq, e.rev]), [[1, 5], [2, 5]]);
    // Not delivered: what came meanwhile waits behind it, and a newer text
    // does not reach into the batch already numbered.
    queue.add({ t: 'text', id: 'e2', v: 'ab' });
    assert.equal(queue.pending, 3);
    assert.deepEqual(queue.next(6), first);
    queue.delivered();
    const second = queue.next(6);
    assert.deepEqual(second.map((e) => [e.seq, e.rev, e.v]), [[3, 6, 'ab']]);
    queue.delivered();
    assert.equal(queue.next(6), null);
    assert.equal(queue.pending, 0);
  });

  test("a render shows a field's own text only once it was drawn after the field's latest text", () => {
    const queue = new EventQueue();
    queue.add({ t: 'text', id: 'e1', v: 'A' });
    queue.next(1);
    queue.delivered();
    // "Anna" waits, unnumbered, behind nothing: no render has seen it.
    queue.add({ t: 'text', id: 'e1', v: 'Anna' });
    assert.equal(queue.awaitsText('e1', 1), true);
    assert.equal(queue.awaitsText('e1', 99), true);
    queue.add({ t: 'tap', id: 'e2', i: 1 });
    const batch = queue.next(1);
    assert.deepEqual(batch.map((e) => e.seq), [2, 3]);
    // A render drawn after "A" only, then one drawn after both events.
    assert.equal(queue.awaitsText('e1', 1), true);
    assert.equal(queue.awaitsText('e1', 3), false);
    assert.equal(queue.awaitsText('e1', 1), false, 'once seen, older renders are the server\'s own');
    assert.equal(queue.awaitsText('e2', 0), false, 'a field the tab never typed in');
  });

  test('a restart drops what is held and what waits', () => {
    const queue = new EventQueue();
    queue.add({ t: 'tap', id: 'e1', i: 1 });
    queue.next(1);
    queue.add({ t: 'back' });
    queue.add({ t: 'text', id: 'e3', v: 'x' });
    queue.drop();
    assert.equal(queue.pending, 0);
    assert.equal(queue.awaitsText('e3', 0), false);
    assert.equal(queue.next(1), null);
    queue.add({ t: 'back' });
    assert.equal(queue.next(2)[0].seq, 2, 'numbers never repeat within a tab');
  });
});

test('tries again after 1, 2, 4… up to 30 seconds', () => {
  const cases = [[0, 1], [1, 1], [2, 2], [3, 4], [5, 16], [6, 30], [40, 30]];
  for (const [attempt, seconds] of cases) assert.equal(backoffSeconds(attempt), seconds, `attempt ${attempt}`);
});

test('a text takes its values in turn, each wherever it stands', () => {
  assert.equal(formatText('Trying again in {0} s.', 8), 'Trying again in 8 s.');
  assert.equal(formatText('{1}/{0}/{1}', 'a', 'b'), 'b/a/b');
  assert.equal(formatText('no values {0}'), 'no values {0}');
});

test('the sign-in token comes from the fragment', () => {
  const cases = [['#token=abc', 'abc'], ['', null], ['#', null], ['#x=1&token=a%2Bb', 'a+b'], ['#tokens=abc', null]];
  for (const [hash, token] of cases) assert.equal(signInToken(hash), token, hash);
});
