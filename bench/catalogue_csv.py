#!/usr/bin/env python3
"""Writes a catalogue CSV in the import benchmark's shape, the same bytes every run:
   bench/catalogue_csv.py ROWS > FILE
Title, author (5,000 of them), second author (every third row, 500 of them),
publisher (200), year, description; CR LF line ends, as a spreadsheet saves them.
A million rows make about 89 MB."""

import sys


def main():
    if len(sys.argv) != 2 or not sys.argv[1].isdigit():
        sys.exit(__doc__)
    rows = int(sys.argv[1])
    out = sys.stdout.buffer
    out.write("cím;szerző;szerző 2;kiadó;kiadás éve;leírás\r\n".encode())
    lines = []
    for book in range(rows):
        second = "Társszerző %d" % (book % 500) if book % 3 == 0 else ""
        lines.append('Őszi levél %d. kötet;Író Ödön %d;%s;Kiadó %d;%d;"Régi, jó könyv"\r\n'
                     % (book, book % 5000, second, book % 200, 1800 + book % 220))
        if len(lines) == 10000:
            out.write("".join(lines).encode())
            lines = []
    out.write("".join(lines).encode())


if __name__ == "__main__":
    main()
