#!/usr/bin/env python3
"""Makes resources/BEACONS.INI, the beacon file that the program reads at start, from the
table below: the 18 beacons of the IARU HF beacon network in transmission order, the same
as the program's built-in list, each sending on all five beacon bands.

A beacon line has fixed columns (counted from 1): 1-5 band flags for 14.1, 18.11, 21.15,
24.93 and 28.2 MHz ('1' = on), 7-12 the six-character locator, 14-19 the call sign,
21-52 the place; columns 6, 13 and 20 are blanks. To take a beacon off a band, change
its flag to '0' here (or in the file itself) and rerun.

"StatusURL" is the page that the "Status" link beside a beacon's status line opens: the
beacon network's schedule page, path /Beacon/BeaconSchedule.html.

Usage: python3 tools/make-beacons.py   (the output is the same on every run)
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "BEACONS.INI")

STATUS_URL = "https://www.ncdxf.org/Beacon/BeaconSchedule.html"

# call, place, locator, band flags
BEACONS = [
    ("4U1UN", "USA: New York", "FN30as", "11111"),
    ("VE8AT", "Canada", "EQ79ax", "11111"),
    ("W6WX", "USA: California", "CM97bd", "11111"),
    ("KH6WO", "USA: Hawaii", "BL11ap", "11111"),
    ("ZL6B", "New Zealand", "RE78tw", "11111"),
    ("VK6RBP", "Australia", "OF87av", "11111"),
    ("JA2IGY", "Japan", "PM84jk", "11111"),
    ("RR9O", "Russia: Novosibirsk", "NO14kx", "11111"),
    ("VR2B", "Hong Kong", "OL72bg", "11111"),
    ("4S7B", "Sri Lanka", "MJ96wv", "11111"),
    ("ZS6DN", "South Africa: Pretoria", "KG44dc", "11111"),
    ("5Z4B", "Kenya", "KI88mx", "11111"),
    ("4X6TU", "Israel", "KM72jb", "11111"),
    ("OH2B", "Finland", "KP20bm", "11111"),
    ("CS3B", "Portugal: Madeira", "IM12or", "11111"),
    ("LU4AA", "Argentina: Buenos Aires", "GF05tj", "11111"),
    ("OA4B", "Peru: Lima", "FH17mw", "11111"),
    ("YV5B", "Venezuela: Caracas", "FK60nj", "11111"),
]


def line(call, place, locator, bands):
    assert len(bands) == 5 and set(bands) <= {"0", "1"}
    assert len(locator) == 6 and len(call) <= 6 and len(place) <= 32
    text = "%s %s %-6s %s" % (bands, locator, call, place)
    assert text[6:12] == locator and text[13:19].strip() == call and text[20:] == place
    assert len(text) <= 63  # what the program reads of a key
    return text


def main():
    assert len(BEACONS) == 18 and len(STATUS_URL) <= 79
    lines = ["; Beacon list of the IARU HF beacon network, made by tools/make-beacons.py.",
             "; Columns: 1-5 bands 14.1 18.11 21.15 24.93 28.2 MHz (1 means on), 7-12 locator,",
             ";          14-19 call, 21-52 place.",
             "[Beacons]"]
    lines += ["%d=%s" % (i, line(*b)) for i, b in enumerate(BEACONS)]
    lines.append("StatusURL=" + STATUS_URL)
    with open(OUT, "wb") as f:
        f.write("".join(l + "\n" for l in lines).encode("cp1252"))


if __name__ == "__main__":
    main()
