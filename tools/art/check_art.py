#!/usr/bin/env python3
"""Checks assets/art: every SVG keeps to the loader's subset, has a size and a viewBox, and the
manifest names exactly the files that exist, with animation frames that exist.
   python3 tools/art/check_art.py        (exit status 1 on any problem)"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
           "linearGradient", "radialGradient", "stop"}


def main():
    problems = []
    files = set()
    for d, _, names in os.walk(ART):
        for n in names:
            if not n.endswith(".svg"):
                continue
            path = os.path.join(d, n)
            rel = os.path.relpath(path, ART)[:-4]
            files.add(rel)
            try:
                root = ET.parse(path).getroot()
            except ET.ParseError as e:
                problems.append("%s: not well-formed: %s" % (rel, e))
                continue
            for attr in ("width", "height", "viewBox"):
                if attr not in root.attrib:
                    problems.append("%s: no %s" % (rel, attr))
            ids = set()
            for el in root.iter():
                tag = el.tag.split("}")[-1]
                if tag not in ALLOWED:
                    problems.append("%s: <%s> is outside the supported subset" % (rel, tag))
                if "id" in el.attrib:
                    ids.add(el.attrib["id"])
                if "style" in el.attrib or "stop-opacity" in el.attrib:
                    problems.append("%s: style / stop-opacity attribute" % rel)
            for ref in re.findall(r"url\(#([^)]+)\)", open(path).read()):
                if ref not in ids:
                    problems.append("%s: url(#%s) is not defined" % (rel, ref))
    manifest = json.load(open(os.path.join(ART, "manifest.json")))
    names = [s["name"] for s in manifest["sprites"]]
    if len(names) != len(set(names)):
        problems.append("manifest: duplicate sprite names")
    for missing in sorted(set(names) - files):
        problems.append("manifest: %s has no file" % missing)
    for extra in sorted(files - set(names)):
        problems.append("manifest: %s.svg is not listed" % extra)
    for a in manifest["animations"]:
        for fr in a["frames"]:
            if fr not in names:
                problems.append("animation %s: unknown frame %s" % (a["name"], fr))
    for p in problems:
        print(p)
    print("%d files, %d sprites, %d animations, %d problems" % (len(files), len(names), len(manifest["animations"]),
                                                               len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
