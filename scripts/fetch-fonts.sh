#!/usr/bin/env bash
# Puts the Vazirmatn font (regular and bold, with its licence) into a cache folder, by default
# .cache/fonts beside the sources. It comes from the npm registry as a package tarball; nothing is
# installed globally. Safe to run any number of times: a complete cache is left alone.
# Without the font (no network, no npm) the client and the tests fall back to DejaVu Sans.
set -euo pipefail

version=33.0.3
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-$root/.cache/fonts}"
stamp="$target/vazirmatn-$version.stamp"

if [ -f "$stamp" ] && [ -f "$target/Vazirmatn-Regular.ttf" ] && [ -f "$target/Vazirmatn-Bold.ttf" ]; then
  exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
  echo "fetch-fonts: npm is not installed; the DejaVu Sans fallback will be used" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "vazirmatn@$version" >/dev/null)
tarball="$work/vazirmatn-$version.tgz"
if [ ! -f "$tarball" ]; then
  echo "fetch-fonts: npm pack gave no tarball" >&2
  exit 1
fi
tar -xzf "$tarball" -C "$work" package/fonts/ttf/Vazirmatn-Regular.ttf package/fonts/ttf/Vazirmatn-Bold.ttf package/OFL.txt
mkdir -p "$target"
for f in Vazirmatn-Regular.ttf Vazirmatn-Bold.ttf; do
  cp "$work/package/fonts/ttf/$f" "$target/$f.tmp"
  mv "$target/$f.tmp" "$target/$f"
done
cp "$work/package/OFL.txt" "$target/Vazirmatn-OFL.txt"
touch "$stamp"
echo "fetch-fonts: Vazirmatn $version is in $target"
