// Hands the test files a node:test whose suites register their tests in a
// shuffled order; the runner itself keeps the real one.
const shuffled = new URL('./shuffled.mjs', import.meta.url).href;

export async function resolve(specifier, context, next) {
  if ((specifier === 'node:test' || specifier === 'test') && /\.test\.mjs$/.test(context.parentURL ?? '')) {
    return { url: shuffled, shortCircuit: true };
  }
  return next(specifier, context);
}
