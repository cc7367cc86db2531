#!/usr/bin/env bash
# Checks the web page's zip: exactly the files of the site, at its top, and,
# unpacked into an empty folder and served from there, a page that opens,
# solves, and opens again offline (tests/web/offline_test.mjs).
set -euo pipefail
zip=$(realpath "$1")
cd "$(dirname "$0")/../.."
# The site's files as the build lists them (scripts/package ships that list).
list=build/wasm/web/site-files.txt
if [[ ! -f "$list" ]]; then
  echo "No $list: build the wasm preset's site first (scripts/package does)"
  exit 1
fi
expected=$(LC_ALL=C sort "$list")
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
