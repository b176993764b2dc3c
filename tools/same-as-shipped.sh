#!/usr/bin/env bash
# Makes a generator's files afresh into a scratch folder and compares them with the shipped ones, byte for byte.
# The shipped folder's name (sounds, sprites) is the make target that remakes it.
set -euo pipefail
generator=$1 shipped=$2 scratch=$3
remake="run make $(basename "$shipped")"
rm -rf "$scratch"
"$generator" "$scratch" >/dev/null
status=0
for made in "$scratch"/*; do
  name=$(basename "$made")
  if [[ ! -f "$shipped/$name" ]]; then
    echo "$name is made but not shipped in $shipped ($remake)"; status=1
  elif ! cmp -s "$made" "$shipped/$name"; then
    echo "$name differs from the shipped one ($remake)"; status=1
  fi
done
for kept in "$shipped"/*; do
  [[ -f "$scratch/$(basename "$kept")" ]] || { echo "$(basename "$kept") is shipped but no longer made ($remake)"; status=1; }
done
exit $status
