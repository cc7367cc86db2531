#!/usr/bin/env bash
# Checks the web page's zip: exactly the files of the site, at its top, and,
# unpacked into an empty folder and served from there, a page that opens,
# solves, and opens again offline (tests/web/offline_test.mjs).
set -euo pipefail
zip=$(realpath "$1")
cd "$(dirname "$0")/../.."
expected="LICENSE.txt
algebra-solver-256.png
algebra-solver.html
algebra-solver.js
algebra-solver.svg
algebra-solver.wasm
algebra-solver.webmanifest
service-worker.js"
listed=$(unzip -Z1 "$zip" | LC_ALL=C sort)
if [[ "$listed" != "$expected" ]]; then
  echo "The zip holds:"
  echo "$listed"
  echo "expected:"
  echo "$expected"
  exit 1
fi
site=$(mktemp -d)
trap 'rm -rf "$site"' EXIT
unzip -q "$zip" -d "$site"
ALGEBRA_SITE=$site node --test tests/web/offline_test.mjs
echo "web zip: OK"
