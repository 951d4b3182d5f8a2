#!/usr/bin/env python3
"""Composes a mock game scene per environment from the generated SVGs (inlined, ids renamed) to
judge how the layers read together. Writes to the folder given (default /tmp); not game assets.
   python3 tools/art/preview.py /tmp && /tmp/contact_sheet /tmp/scenes.png 800 1 /tmp/scene_*.svg"""
import os
import re
import sys

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")


def inline(name, x, y, scale=1.0, tag=[0]):
    tag[0] += 1
    text = open(os.path.join(ART, name + ".svg")).read()
    text = re.sub(r'id="([a-z]+\d+)"', lambda m: 'id="p%d%s"' % (tag[0], m.group(1)), text)
    text = re.sub(r'url\(#([a-z]+\d+)\)', lambda m: 'url(#p%d%s)' % (tag[0], m.group(1)), text)
    body = re.sub(r'^<svg[^>]*>', '', text.strip())
    body = body[:body.rfind('</svg>')]
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (x, y, scale, body)


def scene(env, out):
    parts = [inline("backgrounds/%s_sky" % env, 0, 0, 1.0)]
    if env in ("night", "halloween"):
        parts.append(inline("backgrounds/stars", 0, 0))
    parts.append(inline("backgrounds/%s_planet" % env, 1080, 60, 0.8))
    parts.append(inline("backgrounds/%s_silhouette_mountains" % env, 0, 300))
    parts.append(inline("backgrounds/%s_mountains" % env, 0, 330))
    parts.append(inline("backgrounds/%s_clouds" % env, 0, 40))
    if env != "night":
        parts.append(inline("backgrounds/%s_haze" % env, 0, 520))
    parts.append(inline("backgrounds/%s_hills" % env, 0, 480))
    parts.append(inline("backgrounds/%s_trees" % env, 0, 420))
    if env in ("snow", "christmas"):
        parts.append(inline("backgrounds/snowflakes", 0, 0))
    if env == "halloween":
        parts.append(inline("backgrounds/bats", 700, 120))
    if env == "christmas":
        parts.append(inline("backgrounds/christmas_lights", 0, 0))
    for i in range(4):
        parts.append(inline("platforms/%s_ground" % env, i * 400, 760))
    parts.append(inline("platforms/%s_platform_medium" % env, 820, 520))
    parts.append(inline("platforms/%s_platform_small" % env, 1250, 380))
    obs = {"normal": "Cactus", "night": "Gem", "snow": "Snowman", "halloween": "RIP", "christmas": "Boxes"}[env]
    parts.append(inline("obstacles/%s_%s" % (env, obs), 940, 418))
    parts.append(inline("obstacles/%s_SpikeBall" % ("normal" if env == "normal" else env), 1200, 658))
    for k in range(5):
        parts.append(inline("pickups/berry", 560 + k * 60, 600 - abs(k - 2) * 30, 0.6))
    parts.append(inline("pickups/portal_%s" % env, 1380, 500, 0.9))
    parts.append(inline("characters/hoofling_0%d_run_1" % ({"normal": 0, "night": 3, "snow": 4,
                                                            "halloween": 9, "christmas": 10}[env] % 10), 240, 610))
    if env == "night":
        parts.append(inline("enemies/meteor", 900, 80, 0.8))
    parts.append(inline("ui/hud_berry_badge", 30, 24) if os.path.exists(os.path.join(ART, "ui/hud_berry_badge.svg")) else "")
    for h in range(3):
        parts.append(inline("pickups/heart_full" if h < 2 else "pickups/heart_empty", 1300 + h * 80, 30, 0.8))
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="1600" height="900" viewBox="0 0 1600 900">%s</svg>' % "".join(parts)
    with open(os.path.join(out, "scene_%s.svg" % env), "w") as fh:
        fh.write(svg)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp"
    for env in ("normal", "night", "snow", "halloween", "christmas"):
        scene(env, out)
