#!/usr/bin/env bash
# Makes the MARC tests' ISO 2709 files from their MARCXML sources with YAZ's own tool
# (Debian's yaz), as another library system would write them:
#   konyvek.mrc  the five records of konyvek.xml, UTF-8;
#   marc8.mrc    marc8-forras.xml's record in MARC-8 (leader 09 blank); YAZ's MARC-8
#                writer takes accents only as combining marks, so the text is
#                decomposed first;
#   hibas.mrc    hibas-forras.xml's record with its directory's 245 entry given a
#                length that runs past the record's end, then marc8.mrc's record.
set -euo pipefail
cd "$(dirname "$0")"
yaz-marcdump -i marcxml -o marc konyvek.xml > konyvek.mrc
python3 -c 'import sys, unicodedata; sys.stdout.write(unicodedata.normalize("NFD", open("marc8-forras.xml").read()))' \
    | yaz-marcdump -i marcxml -o marc -f utf-8 -t marc8 -l 9=32 /dev/stdin > marc8.mrc
yaz-marcdump -i marcxml -o marc hibas-forras.xml \
    | python3 -c '
import sys
record = bytearray(sys.stdin.buffer.read())
entry = 24 + 2 * 12  # the directory entries are 001, 100, 245
assert record[entry:entry + 3] == b"245"
record[entry + 3:entry + 7] = b"0999"
sys.stdout.buffer.write(bytes(record))' > hibas.mrc
cat marc8.mrc >> hibas.mrc
