// The WebAssembly that the site's page holds, as the page's own script decodes
// it (web/inline_page.cmake writes it there), read under Node: the bytes that a
// browser compiles, with Uint8Array.fromHex or, where `withoutFromHex`, with the
// page's loop for browsers that lack it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';

export function programOfPage(pageFile, {withoutFromHex = false} = {}) {
  const page = fs.readFileSync(pageFile, 'utf8');
  const script = page.match(/<script>(var Module = \{wasmBinary:[^]*?)<\/script>/);
  assert.ok(script, 'the page hands the runtime its WebAssembly');
  const context = vm.createContext({});
  if (withoutFromHex) vm.runInContext('delete Uint8Array.fromHex', context);
  vm.runInContext(script[1], context);
  return Buffer.from(context.Module.wasmBinary);
}
