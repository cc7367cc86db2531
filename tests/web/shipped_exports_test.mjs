// What the shipped page's program offers: the page's calls into it and what
// emscripten's runtime needs, and nothing else; a hook of the tests (the
// behaviour rows, a handler observer, the kind code) lives in the test site's
// program only. The program is read from the page, which holds it. Its export
// names are minified; its twin, the same objects linked keeping the names,
// says which they are.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {programOfPage} from './drivers/page_program.mjs';
import {site} from './drivers/sites.mjs';

const expected = [
  // The page's calls, one for each event, and its request to read the separators.
  'controlClicked', 'controlDoubleClicked', 'failureDialogOk', 'failureDialogCancel', 'readSeparators',
  // The runtime's: the start, the memory and its allocator, the stack, and the exceptions.
  'main', '__wasm_call_ctors', 'memory', '__indirect_function_table', 'malloc', 'free', 'stackSave', 'stackRestore',
  'setThrew', '__cxa_can_catch', '__cxa_is_pointer_type',
];

const shipped = new WebAssembly.Module(programOfPage(path.join(site, 'algebra-solver.html')));
const twin = new WebAssembly.Module(fs.readFileSync(process.env.ALGEBRA_EXPORTS_TWIN));
const kinds = (list) => list.map(({kind}) => kind);

test('the shipped program exports the page\'s calls and the runtime\'s, and nothing for tests', () => {
  const exports = WebAssembly.Module.exports(twin).map(({name}) => name);
  assert.deepEqual(exports.toSorted(), expected.toSorted());
});

test('the shipped program is its twin with the names minified', () => {
  const exports = WebAssembly.Module.exports(shipped);
  assert.deepEqual(kinds(exports), kinds(WebAssembly.Module.exports(twin)));
  assert.deepEqual(kinds(WebAssembly.Module.imports(shipped)), kinds(WebAssembly.Module.imports(twin)));
  for (const {name} of exports) assert.ok(name.length <= 2, `the export ${name} is not minified`);
});
