#!/usr/bin/env bash
# Makes the sounds afresh into a scratch folder and compares them with the shipped ones, byte for byte.
set -euo pipefail
generator=$1 shipped=$2 scratch=$3
rm -rf "$scratch"
"$generator" "$scratch" >/dev/null
status=0
for made in "$scratch"/*.wav; do
  name=$(basename "$made")
  if [[ ! -f "$shipped/$name" ]]; then
    echo "$name is made but not shipped in $shipped (run make sounds)"; status=1
  elif ! cmp -s "$made" "$shipped/$name"; then
    echo "$name differs from the shipped one (run make sounds)"; status=1
  fi
done
for kept in "$shipped"/*.wav; do
  [[ -f "$scratch/$(basename "$kept")" ]] || { echo "$(basename "$kept") is shipped but no longer made"; status=1; }
done
exit $status
