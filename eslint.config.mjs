// The checks of every JavaScript file of ours (scripts/lint runs them): strict
// equality, no unused names, no undeclared ones, each file with the globals of
// where it runs. ESLint and these two packages are the web tests' npm
// packages, pinned by tests/web/package-lock.json.
import {createRequire} from 'node:module';

const require = createRequire(new URL('tests/web/package.json', import.meta.url));
const js = require('@eslint/js');
const globals = require('globals');

export default [
  {ignores: ['build/', 'dist/', '**/node_modules/']},
  js.configs.recommended,
  {rules: {eqeqeq: ['error', 'always']}},
  {
    // Ahead of the program's own script, in its scope: emscripten's Module and
    // the functions of its runtime that the page calls are there. Page is used
    // by the program's calls to the page (EM_JS in web/application.cpp).
    files: ['web/page.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.browser, Module: 'readonly', abort: 'readonly'}},
    rules: {'no-unused-vars': ['error', {varsIgnorePattern: '^Page$'}]},
  },
  {
    // The page's first script: PageLoader is used by the page's later scripts,
    // Page is the page's script's, which comes last.
    files: ['web/page_loader.js'],
    languageOptions: {sourceType: 'script', globals: {...globals.browser, Page: 'readonly'}},
    rules: {'no-unused-vars': ['error', {varsIgnorePattern: '^PageLoader$'}]},
  },
  {
    files: ['web/service-worker.js'],
    languageOptions: {sourceType: 'script', globals: globals.serviceworker},
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {globals: globals.node},
  },
  {
    // Functions handed to evaluate() and waitForFunction() run in the page,
    // beside its script's Page and the program's Module.
    files: ['tests/web/**/*.mjs', 'bench/web/**/*.mjs'],
    languageOptions: {globals: {...globals.node, ...globals.browser, Module: 'readonly', Page: 'readonly'}},
  },
];
