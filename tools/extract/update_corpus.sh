#!/bin/sh
# Regenerates the expected results of the reader extraction corpus (tests/fixtures/reader_corpus/<page>/)
# with halcyra-extract. Review the output as a diff (git diff tests/fixtures/reader_corpus) before
# committing it: the expectations are only as good as that review.
#
#   tools/extract/update_corpus.sh [build-dir]      (default: build)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
extract="$root/${1:-build}/tools/extract/halcyra-extract"
[ -x "$extract" ] || { echo "build halcyra-extract first: $extract" >&2; exit 1; }
for page in "$root"/tests/fixtures/reader_corpus/*/; do
    title=""
    [ -f "$page/title.txt" ] && title=$(cat "$page/title.txt")
    "$extract" --title "$title" "$page/source.html" http://fakehost/test/page.html > "$page/expected.json"
done
