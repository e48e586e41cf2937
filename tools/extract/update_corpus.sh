#!/bin/sh
# Regenerates the reader corpus expectations (tests/fixtures/reader_corpus.tsv): one summary line of our
# extraction result per real page. The pages themselves stay outside the repository (default: the shared
# development data beside the checkout). Review the change as a diff before committing it.
#
#   tools/extract/update_corpus.sh [build-dir] [corpus-dir]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
extract="$root/${1:-build}/tools/extract/halcyra-extract"
corpus=${2:-${HALCYRA_READER_CORPUS:-$root/../shared/data/readability-pages}}
[ -x "$extract" ] || { echo "build halcyra-extract first: $extract" >&2; exit 1; }
[ -d "$corpus" ] || { echo "no corpus folder: $corpus" >&2; exit 1; }
"$extract" --corpus "$corpus" > "$root/tests/fixtures/reader_corpus.tsv"
