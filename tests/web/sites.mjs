// Where the page's tests find what the wasm preset builds: the site, the
// program its page holds, and the test sites (the same page with another
// program). CTest names each in the environment; by hand, the build folder's.
import path from 'node:path';

const build = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build/wasm');

export const site = process.env.ALGEBRA_SITE || path.join(build, 'web/site');
export const program = process.env.ALGEBRA_PROGRAM || path.join(build, 'web/program');
// The page with a window whose building fails (failure_probe.cpp).
export const probeSite = process.env.ALGEBRA_PROBE_SITE || path.join(build, 'tests/web/failure-probe-site');
// The page with the behaviour rows and their judge (behaviour_site.cpp).
export const behaviourSite = process.env.ALGEBRA_BEHAVIOUR_SITE || path.join(build, 'tests/web/behaviour-site');
