// `node --import ./tests/e2e/shuffle/register.mjs --test tests/e2e/`: the
// browser tests in a random order, as Node 22's --test-shuffle would run
// them (Node 20 has no such option). Each file's tests are registered in a
// shuffled order within their suite; the seed is printed, and
// KELO_SHUFFLE_SEED=N repeats an order.
import { register } from 'node:module';

register('./hooks.mjs', import.meta.url);
