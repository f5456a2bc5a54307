#!/usr/bin/env bash
# Checks a Debian package of Tovrel as a distribution would before taking it: lintian with
# its pedantic tags, desktop-file-validate on the menu entry, and appstreamcli on the
# AppStream metadata and the installed tree it describes. Prints every finding and fails
# when any checker reports an error or a warning.
#
#   bash scripts/check-package.sh build-package/tovrel_<version>_amd64.deb
set -euo pipefail

if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: bash scripts/check-package.sh PACKAGE.deb (exactly one package)" >&2
  exit 2
fi
package=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"

failed=()

echo "== lintian -I --pedantic"
# lintian says, on its error stream, that it would rather not run as root; that is no finding.
lintian -I --pedantic --fail-on error,warning "$package" 2> >(grep -v 'running with root privileges' >&2) ||
  failed+=(lintian)

echo "== desktop-file-validate"
entries=("$root"/usr/share/applications/*.desktop)
[ -f "${entries[0]}" ] || {
  echo "the package has no desktop entry"
  failed+=(desktop-file-validate)
}
for entry in "${entries[@]}"; do
  [ -f "$entry" ] || continue
  # It exits with 1 on errors only; its warnings name things a desktop may read wrongly.
  report=$(desktop-file-validate "$entry" 2>&1) || failed+=(desktop-file-validate)
  if [ -n "$report" ]; then
    echo "$report"
    grep -qE '(error|warning):' <<<"$report" && failed+=(desktop-file-validate)
  fi
done

echo "== appstreamcli validate --pedantic --no-net"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || {
  echo "the package has no AppStream metadata"
  failed+=(appstreamcli)
}
# --no-net: the screenshot's and the home page's addresses are checked for their form only,
# so that the result does not depend on the network or on the web site.
for file in "${metainfo[@]}"; do
  [ -f "$file" ] || continue
  appstreamcli validate --pedantic --no-net "$file" || failed+=(appstreamcli)
done
# The installed tree: the desktop entry the metadata launches, and the icons it names.
appstreamcli validate-tree --pedantic --no-net "$root" || failed+=(appstreamcli)

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: $(printf '%s\n' "${failed[@]}" | sort -u | tr '\n' ' ')"
  exit 1
fi
echo "lintian, desktop-file-validate and appstreamcli found no error and no warning"
