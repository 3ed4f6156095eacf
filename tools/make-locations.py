#!/usr/bin/env python3
"""Makes resources/locations.txt, the program's list of known places, from the country
file /usr/share/hamradio-files/cty.dat of Debian's hamradio-files package (MIT licence).

cty.dat gives, for every DXCC entity, a name, zones, a latitude and a longitude (already
west positive, as the program wants) and the entity's main prefix. Each entity becomes one
line "prefix TAB latitude TAB longitude TAB name", the numbers as cty.dat writes them.
A leading '*' (entities that count only for the WAE award) is dropped from the prefix.

The six largest countries span so many degrees that a single label would leave most of
their land blank on the band maps, so the table CALL_AREAS below replaces each of them by
its call areas or regions, at rough centres of their land (our own figures, good to a
degree or so, which is finer than a label).

Order matters: when two labels would crowd each other on a band map, the place that comes
first in the file wins the spot. cty.dat says nothing about area, so places are ranked:
  1. BIG: the largest countries by land area, largest first (hand list), the six above
     as their call areas;
  2. every other entity that is neither an island nor a part of another entity;
  3. islands and parts: entities named "... Island(s)", "... Reef", "... Atoll" and the
     like, and entities whose main prefix extends another entity's (EA8 of EA, KH6 of K,
     GM of G, IS of I: an offshore part or dependency of that entity).
Within groups 2 and 3 an entity spanning more CQ and ITU zones (counting the zone
overrides of its prefixes) comes first, then one with more prefixes, then cty.dat's own
order. The file keeps at most 400 places (the program reads no more); the output is the
same on every run.

Usage: python3 tools/make-locations.py [path/to/cty.dat]
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "locations.txt")
CTY = "/usr/share/hamradio-files/cty.dat"
MAX_PLACES = 400
MAX_PREFIX = 8
MAX_NAME = 29

# Main prefixes (as in cty.dat) of the largest countries, by land area, largest first.
BIG = ["UA9", "VE", "K", "BY", "PY", "VK", "UA", "VU", "LU", "UN", "7X", "9Q", "OX", "HZ",
       "XE", "YB", "ST", "5A", "KL", "EP", "JT", "OA", "TT", "5U", "D2", "TZ", "ZS", "HK",
       "ET", "CP", "5T", "SU"]

# Call areas (regions) standing in for the whole country: prefix, latitude (north
# positive), longitude (WEST positive, as in the file), name. Larger areas first.
CALL_AREAS = {
    "UA9": [  # Asiatic Russia
        ("UA0", 64.0, -128.0, "Russia: Yakutia"),
        ("UA0", 60.0, -93.0, "Russia: Krasnoyarsk"),
        ("UA9", 56.0, -78.0, "Russia: West Siberia"),
        ("UA9", 57.0, -60.5, "Russia: Urals"),
        ("UA0", 53.0, -108.0, "Russia: Lake Baikal"),
        ("UA0", 48.5, -135.0, "Russia: Far East"),
        ("UA0", 61.0, -151.0, "Russia: Magadan"),
        ("UA0", 66.0, -172.0, "Russia: Chukotka"),
        ("UA0", 55.0, -159.0, "Russia: Kamchatka"),
    ],
    "VE": [  # Canada
        ("VY0", 68.0, 90.0, "Canada: Nunavut"),
        ("VE8", 64.0, 119.0, "Canada: Northwest Territories"),
        ("VE2", 52.0, 72.0, "Canada: Quebec"),
        ("VE3", 50.0, 86.0, "Canada: Ontario"),
        ("VE7", 54.0, 124.5, "Canada: British Columbia"),
        ("VE6", 54.5, 114.5, "Canada: Alberta"),
        ("VE5", 54.0, 106.0, "Canada: Saskatchewan"),
        ("VE4", 54.5, 97.5, "Canada: Manitoba"),
        ("VY1", 63.5, 135.5, "Canada: Yukon"),
        ("VO2", 53.5, 61.5, "Canada: Labrador"),
        ("VO1", 48.5, 56.0, "Canada: Newfoundland"),
        ("VE1", 45.5, 64.5, "Canada: Maritimes"),
    ],
    "K": [  # United States (Alaska and Hawaii are entities of their own)
        ("W7", 41.0, 114.0, "USA: Mountain & North West"),
        ("W5", 32.5, 97.0, "USA: South Central"),
        ("W0", 42.5, 97.0, "USA: Central Plains"),
        ("W4", 33.5, 83.5, "USA: South East"),
        ("W6", 37.0, 120.0, "USA: California"),
        ("W9", 41.5, 88.5, "USA: Illinois, Indiana, Wis."),
        ("W8", 41.5, 83.5, "USA: Michigan, Ohio, W. Va."),
        ("W3", 40.5, 77.5, "USA: Pennsylvania, Maryland"),
        ("W2", 42.0, 75.0, "USA: New York, New Jersey"),
        ("W1", 43.5, 71.5, "USA: New England"),
    ],
    "BY": [  # China
        ("BY0", 31.5, -88.0, "China: Tibet"),
        ("BY0", 41.0, -85.0, "China: Xinjiang"),
        ("BY9", 36.0, -100.0, "China: Gansu, Qinghai"),
        ("BY3", 41.0, -113.0, "China: Inner Mongolia"),
        ("BY8", 28.0, -103.0, "China: Sichuan, Yunnan"),
        ("BY2", 45.0, -126.0, "China: North East"),
        ("BY6", 32.0, -113.0, "China: Hubei, Henan"),
        ("BY7", 23.5, -113.5, "China: Guangdong"),
        ("BY5", 27.0, -118.5, "China: Fujian, Zhejiang"),
        ("BY4", 31.2, -121.5, "China: Shanghai"),
        ("BY1", 39.9, -116.4, "China: Beijing"),
    ],
    "PY": [  # Brazil, by states
        ("PP8", -4.0, 64.0, "Brazil: Amazonas"),
        ("PY8", -4.0, 52.5, "Brazil: Para"),
        ("PY6", -12.5, 41.7, "Brazil: Bahia"),
        ("PY4", -18.5, 44.5, "Brazil: Minas Gerais"),
        ("PY3", -29.5, 53.0, "Brazil: Rio Grande do Sul"),
        ("PY2", -22.0, 48.5, "Brazil: Sao Paulo"),
        ("PY5", -24.6, 51.5, "Brazil: Parana"),
        ("PY7", -8.4, 37.8, "Brazil: Pernambuco"),
        ("PY1", -22.3, 42.7, "Brazil: Rio de Janeiro"),
    ],
    "VK": [  # Australia
        ("VK6", -26.0, -121.0, "Australia: Western Australia"),
        ("VK4", -22.0, -144.0, "Australia: Queensland"),
        ("VK8", -19.5, -133.0, "Australia: Northern Territory"),
        ("VK5", -30.0, -135.0, "Australia: South Australia"),
        ("VK2", -32.0, -147.0, "Australia: New South Wales"),
        ("VK3", -37.0, -144.5, "Australia: Victoria"),
        ("VK7", -42.0, -146.5, "Australia: Tasmania"),
    ],
}

ISLAND_WORDS = re.compile(r"\b(Islands?|Is\.|Isl\.|Reef|Atoll|Rocks?|Bank|Cays?|Archipelago)(\W|$)")


class Entity:
    def __init__(self, order, name, cq, itu, lat, lon, prefix, items):
        self.order = order
        self.name = name
        self.lat = lat
        self.lon = lon
        self.prefix = prefix.lstrip("*")
        cqs, itus = {int(cq)}, {int(itu)}
        for item in items:
            cqs.update(int(z) for z in re.findall(r"\((\d+)\)", item))
            itus.update(int(z) for z in re.findall(r"\[(\d+)\]", item))
        self.zones = len(cqs) + len(itus)
        self.prefixes = sum(1 for item in items if not item.startswith("="))


def read_cty(path):
    """Entities of a cty.dat file: a header line of eight ':'-ended fields, then the
    comma-separated prefixes and calls ('=' before a whole call) up to a ';'."""
    with open(path, encoding="latin-1") as f:
        text = f.read()
    entities = []
    for record in text.split(";"):
        record = record.strip()
        if not record:
            continue
        head, _, body = record.partition("\n")
        fields = [f.strip() for f in head.split(":")]
        if len(fields) < 8:
            raise ValueError("unexpected cty.dat record: " + head)
        name, cq, itu, _cont, lat, lon, _tz, prefix = fields[:8]
        float(lat), float(lon)  # fail loudly on a changed layout
        items = [i.strip() for i in body.replace("\n", "").split(",") if i.strip()]
        entities.append(Entity(len(entities), name, cq, itu, lat, lon, prefix, items))
    return entities


def num(value):
    return "%.2f" % value


def main():
    entities = read_cty(sys.argv[1] if len(sys.argv) > 1 else CTY)
    by_prefix = {e.prefix: e for e in entities}
    missing = [p for p in BIG if p not in by_prefix]
    if missing:
        raise SystemExit("cty.dat lacks the big countries " + ", ".join(missing))

    places = []  # (prefix, latitude text, longitude text, name)
    for p in BIG:
        if p in CALL_AREAS:
            places += [(c, num(la), num(lo), n) for c, la, lo, n in CALL_AREAS[p]]
        else:
            e = by_prefix[p]
            places.append((e.prefix, e.lat, e.lon, e.name))

    prefixes = set(by_prefix)

    def is_part(e):
        return bool(ISLAND_WORDS.search(e.name)) or any(
            e.prefix != q and e.prefix.startswith(q) for q in prefixes)

    rest = [e for e in entities if e.prefix not in BIG]
    rest.sort(key=lambda e: (is_part(e), -e.zones, -e.prefixes, e.order))
    places += [(e.prefix, e.lat, e.lon, e.name) for e in rest]

    if len(places) > MAX_PLACES:
        print("make-locations: keeping %d of %d places" % (MAX_PLACES, len(places)),
              file=sys.stderr)
        places = places[:MAX_PLACES]

    lines = ["/ Known places: prefix, latitude (N), longitude (W), name; TAB-separated.",
             "/ Made by tools/make-locations.py from cty.dat of the hamradio-files package"
             " (MIT licence),",
             "/ largest land areas first, islands last: earlier places win label spots."]
    for prefix, lat, lon, name in places:
        if not prefix or len(prefix) > MAX_PREFIX or "\t" in prefix:
            raise SystemExit("bad prefix %r" % prefix)
        if not name or len(name) > MAX_NAME:
            raise SystemExit("bad name %r" % name)
        lines.append("\t".join((prefix, lat, lon, name)))
    data = "".join(line + "\n" for line in lines).encode("cp1252")
    with open(OUT, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
