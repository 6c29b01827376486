// node:test with the tests of each suite registered in a random order.
import * as real from 'node:test';

const seed = Number(process.env.KELO_SHUFFLE_SEED ?? Math.floor(Math.random() * 2 ** 31));
let state = seed;
// A small seeded generator (mulberry32): the same seed, the same order.
function random() {
  state = (state + 0x6d2b79f5) | 0;
  let t = Math.imul(state ^ (state >>> 15), 1 | state);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
}
process.stderr.write(`shuffled with KELO_SHUFFLE_SEED=${seed}\n`);

let collected = null;

export function test(...args) {
  if (collected) {
    collected.push(args);
    return undefined;
  }
  return real.test(...args);
}
export const it = test;

export function describe(name, ...rest) {
  const body = rest.pop();
  return real.describe(name, ...rest, (...bodyArgs) => {
    const outer = collected;
    collected = [];
    const result = body(...bodyArgs);
    const tests = collected;
    collected = outer;
    for (let i = tests.length - 1; i > 0; i -= 1) {
      const j = Math.floor(random() * (i + 1));
      [tests[i], tests[j]] = [tests[j], tests[i]];
    }
    for (const args of tests) real.test(...args);
    return result;
  });
}
export const suite = describe;

export const { after, afterEach, before, beforeEach, mock, run, skip, todo, only } = real;
export default test;
