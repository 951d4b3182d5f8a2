"""Interface art: round icon buttons, pill buttons in four colours, panels and cards, HUD badges,
icons, progress bar, spinner, toggles and sliders, the logo drawn as shapes, and the splash."""
import math
from svgkit import Svg, OUTLINE, lighten, darken, mix, smooth_path, star_pts, periodic, save
import pickups
from ui_icons import COLORS, ICON_BUTTONS, ICONS, glyph, round_button

def pill(c, w=300, h=110):
    svg = Svg(w, h)
    svg.rect(6, 14, w - 12, h - 20, (h - 20) / 2, darken(c, 0.35), OUTLINE, 5)
    svg.rect(6, 6, w - 12, h - 20, (h - 20) / 2, svg.lin([(0, lighten(c, 0.3)), (0.5, c), (1, darken(c, 0.1))]),
             OUTLINE, 5)
    svg.rect(30, 16, w - 60, 14, 7, "#ffffff", opacity=0.45)
    return svg


def panel(w, h, c="#fff6e6", header=None):
    svg = Svg(w, h)
    svg.rect(8, 14, w - 16, h - 20, 36, darken(c, 0.3), OUTLINE, 6)
    svg.rect(8, 8, w - 16, h - 20, 36, svg.lin([(0, lighten(c, 0.3)), (1, c)]), OUTLINE, 6)
    svg.rect(22, 22, w - 44, h - 48, 26, None, lighten(c, 0.6), 4, opacity=0.8)
    if header:
        svg.path("M8 44 Q8 8 44 8 L%d 8 Q%d 8 %d 44 L%d 96 L8 96 Z" % (w - 44, w - 8, w - 8, w - 8),
                 svg.lin([(0, lighten(header, 0.25)), (1, header)]), OUTLINE, 6)
        svg.rect(40, 20, w - 80, 12, 6, "#ffffff", opacity=0.4)
    return svg


def badge(icon, c="#2e2438"):
    svg = Svg(280, 90)
    svg.rect(30, 14, 240, 62, 31, c, OUTLINE, 5, opacity=0.85)
    svg.rect(44, 22, 210, 10, 5, "#ffffff", opacity=0.15)
    svg.circle(44, 45, 38, svg.lin([(0, "#ffffff"), (1, "#e6e0ee")]), OUTLINE, 5)
    glyph(svg, icon, 44, 45, 0.95, "#ffffff")
    return svg


def progress_frame():
    svg = Svg(420, 60)
    svg.rect(4, 4, 412, 52, 26, "#2e2438", OUTLINE, 5, opacity=0.9)
    svg.rect(14, 12, 392, 10, 5, "#ffffff", opacity=0.12)
    return svg


def progress_fill(c="#7ad94f"):
    svg = Svg(400, 44)
    svg.rect(2, 2, 396, 40, 20, svg.lin([(0, lighten(c, 0.35)), (0.5, c), (1, darken(c, 0.15))]))
    svg.rect(14, 8, 372, 8, 4, "#ffffff", opacity=0.5)
    return svg


def spinner():
    svg = Svg(120, 120)
    for k in range(10):
        a = math.radians(k * 36 - 90)
        svg.circle(60 + 44 * math.cos(a), 60 + 44 * math.sin(a), 5 + k * 0.7, "#ffffff", OUTLINE, 3,
                   opacity=0.25 + k * 0.075)
    return svg


def toggle(on):
    svg = Svg(140, 76)
    c = "#5fcf4a" if on else "#a0a6b8"
    svg.rect(6, 8, 128, 60, 30, svg.lin([(0, darken(c, 0.15)), (1, c)]), OUTLINE, 5)
    x = 102 if on else 38
    svg.circle(x, 38, 24, svg.lin([(0, "#ffffff"), (1, "#e6e0ee")]), OUTLINE, 5)
    if on:
        glyph(svg, "check", 38, 38, 0.5)
    return svg


def slider_track():
    svg = Svg(400, 40)
    svg.rect(4, 8, 392, 24, 12, "#2e2438", OUTLINE, 4, opacity=0.85)
    return svg


def slider_knob():
    svg = Svg(64, 64)
    svg.circle(32, 34, 26, darken("#ffd23f", 0.3), OUTLINE, 4)
    svg.circle(32, 30, 26, svg.lin([(0, "#fff6b0"), (1, "#ffd23f")]), OUTLINE, 4)
    svg.ellipse(24, 20, 8, 4, "#ffffff", opacity=0.8)
    return svg


def star_rating(full):
    svg = Svg(90, 90)
    svg.poly(star_pts(45, 48, 42, 20), svg.lin([(0, "#fff27a"), (1, "#f2a233")]) if full else "#6b5a78",
             OUTLINE, 5)
    if full:
        svg.poly(star_pts(40, 42, 16, 8), "#fffbe0", opacity=0.7)
    return svg


def ribbon(c="#ff4d6d"):
    svg = Svg(600, 140)
    for side in (0, 1):
        x = 10 if side == 0 else 500
        pts = [(x, 50), (x + 90, 50), (x + 90, 120), (x, 120), (x + 30, 85)] if side == 0 else \
            [(x, 50), (x + 90, 50), (x + 60, 85), (x + 90, 120), (x, 120)]
        svg.poly(pts, darken(c, 0.25), OUTLINE, 5)
    svg.path("M60 30 Q300 0 540 30 L540 100 Q300 70 60 100 Z", svg.lin([(0, lighten(c, 0.25)), (1, c)]), OUTLINE, 6)
    svg.path("M80 40 Q300 14 520 40", None, "#ffffff", 6, opacity=0.45)
    return svg


# --- logo: "Zoomaloo" as stroked letter skeletons, no text ----------------------------------
LETTERS = {
    "Z": ["M6 14 L66 14 L6 96 L68 96"],
    "o": ["M34 44 A24 26 0 1 1 33.9 44 Z"],
    "m": ["M8 96 L8 50", "M8 60 Q10 44 26 44 Q40 44 40 60 L40 96", "M40 60 Q42 44 58 44 Q72 44 72 60 L72 96"],
    "a": ["M56 62 A22 24 0 1 0 56 80", "M56 46 L56 96"],
    "l": ["M14 6 L14 82 Q14 96 28 96"],
}
WIDTHS = {"Z": 76, "o": 70, "m": 82, "a": 68, "l": 38}


def logo():
    word = "Zoomaloo"
    cols = ["#ff9a2f", "#ffd23f", "#7ad94f", "#3fa0ff", "#a66bff", "#ff6fae", "#ff9a2f", "#ffd23f"]
    total = sum(WIDTHS[ch] for ch in word)
    svg = Svg(880, 300)
    s = 1.3
    x0 = (880 - total * s) / 2
    glow = svg.rad([(0, "#fffbe0"), (1, "#ffd9a0")])
    svg.ellipse(440, 160, 430, 120, glow, opacity=0.0 + 0.5)
    layers = []
    x = x0
    for i, ch in enumerate(word):
        bounce = -14 if i % 2 == 0 else 6
        tr = "translate(%.1f %.1f) scale(%.2f)" % (x, 70 + bounce, s)
        layers.append((tr, ch, cols[i]))
        x += WIDTHS[ch] * s
    for width, colour in ((34, OUTLINE),):
        for tr, ch, c in layers:
            svg.group(tr)
            for d in LETTERS[ch]:
                svg.path(d, None, colour, width)
            svg.end()
    for tr, ch, c in layers:
        svg.group(tr)
        for d in LETTERS[ch]:
            svg.path(d, None, darken(c, 0.25), 22)
        for d in LETTERS[ch]:
            svg.path(d, None, c, 18, extra='transform="translate(0 -3)"')
        for d in LETTERS[ch]:
            svg.path(d, None, lighten(c, 0.6), 5, opacity=0.8, extra='transform="translate(-3 -7)"')
        svg.end()
    # A berry hanging off the "l" and sparkles.
    lx = x0 + (WIDTHS["Z"] + 2 * WIDTHS["o"] + WIDTHS["m"] + WIDTHS["a"]) * s
    svg.circle(lx + 16 * s, 66, 14, svg.rad([(0, "#ff8fb1"), (1, "#c8123f")], cx=0.35, cy=0.3), OUTLINE, 4)
    svg.path("M%.1f 54 l-8 -10 l10 4 l8 -8 l-2 12 Z" % (lx + 16 * s), "#5fcf4a", OUTLINE, 3)
    for px, py, r in ((x0 - 10, 70, 16), (x0 + total * s + 14, 230, 14), (x0 + 120, 250, 10)):
        svg.poly(star_pts(px, py, r, r * 0.4, 4), "#fff6b0", OUTLINE, 3)
    return svg


def splash():
    svg = Svg(1280, 720)
    svg.rect(0, 0, 1280, 720, 0, svg.lin([(0, "#5cc8ff"), (1, "#c8f0ff")]))
    for k in range(12):
        a0 = math.radians(k * 30)
        a1 = math.radians(k * 30 + 14)
        svg.path("M640 300 L%.1f %.1f L%.1f %.1f Z" % (640 + 1200 * math.cos(a0), 300 + 1200 * math.sin(a0),
                                                      640 + 1200 * math.cos(a1), 300 + 1200 * math.sin(a1)),
                 "#ffffff", opacity=0.18)
    svg.circle(640, 300, 220, "#ffffff", opacity=0.25)
    for base, col, terms in ((520, "#a8e07a", [(2, 30, 0.2), (3, 20, 1.0)]), (590, "#5fcf4a", [(1, 26, 1.2), (4, 14, 0.4)])):
        pts = [(-10, 730)] + [(1280 * i / 64, base + periodic(1280, 1280 * i / 64, terms)) for i in range(65)] + [(1290, 730)]
        svg.path("M" + " L".join("%.1f %.1f" % p for p in pts) + " Z", col, OUTLINE, 5)
    for x, y, s in ((160, 120, 1.0), (1080, 170, 0.8), (420, 80, 0.6), (900, 60, 0.7)):
        for dx, dy, r in ((-40, 10, 30), (0, -8, 42), (44, 6, 32)):
            svg.circle(x + dx * s, y + dy * s, r * s, "#ffffff", opacity=0.9)
    return svg


def tab(selected):
    svg = Svg(260, 100)
    c = "#ffd23f" if selected else "#8c7aa8"
    svg.path("M6 96 L6 34 Q6 8 32 8 L228 8 Q254 8 254 34 L254 96 Z",
             svg.lin([(0, lighten(c, 0.3)), (1, c)]), OUTLINE, 5)
    svg.rect(28, 18, 204, 10, 5, "#ffffff", opacity=0.45 if selected else 0.2)
    return svg


def text_field():
    svg = Svg(500, 90)
    svg.rect(6, 6, 488, 78, 24, "#ffffff", OUTLINE, 5)
    svg.rect(16, 14, 468, 14, 7, "#e6e0ee", opacity=0.7)
    return svg


def dropdown():
    svg = Svg(220, 90)
    svg.rect(6, 6, 208, 78, 22, "#ffffff", OUTLINE, 5)
    svg.circle(176, 45, 22, "#3fa0ff", OUTLINE, 4)
    svg.path("M166 40 L176 52 L186 40", None, "#ffffff", 5)
    return svg


def badge_new():
    svg = Svg(60, 60)
    svg.circle(30, 30, 24, svg.lin([(0, "#ff7a8d"), (1, "#e8322a")]), OUTLINE, 4)
    glyph(svg, "exclaim", 30, 30, 0.7)
    return svg


def mystery_box(opened):
    svg = Svg(200, 200)
    if opened:
        svg.circle(100, 80, 80, svg.rad([(0, "#fffbe0"), (1, "#ffd23f")]), opacity=0.45)
        for k in range(8):
            a = math.radians(k * 45)
            svg.poly(star_pts(100 + 70 * math.cos(a), 70 + 50 * math.sin(a), 10, 4), "#fff6b0", OUTLINE, 2)
    svg.rect(30, 96, 140, 96, 12, svg.lin([(0, "#b98cff"), (1, "#6a3ab0")]), OUTLINE, 6)
    svg.rect(88, 96, 24, 96, 0, "#ffd23f", OUTLINE, 4)
    if opened:
        svg.group("rotate(-24 30 80)")
    svg.rect(20, 70, 160, 34, 10, svg.lin([(0, "#d2b0ff"), (1, "#8a5ad8")]), OUTLINE, 6)
    svg.rect(88, 70, 24, 34, 0, "#ffd23f", OUTLINE, 4)
    svg.path("M100 70 Q70 30 76 64 Z M100 70 Q130 30 124 64 Z", "#ffd23f", OUTLINE, 4)
    if opened:
        svg.end()
    else:
        glyph(svg, "exclaim", 140, 150, 0.55, "#fff27a")
    return svg


def level_mark(on):
    svg = Svg(40, 60)
    svg.rect(4, 4, 32, 52, 10, svg.lin([(0, "#a8f07a"), (1, "#3fa03a")]) if on else "#6b5a78", OUTLINE, 4)
    if on:
        svg.rect(10, 10, 8, 20, 4, "#ffffff", opacity=0.5)
    return svg


def tutorial_hand(pressed):
    svg = Svg(140, 180)
    dy = 8 if pressed else 0
    if pressed:
        svg.circle(52, 24, 22, None, "#ffffff", 5, opacity=0.9)
        svg.circle(52, 24, 34, None, "#ffffff", 3, opacity=0.5)
    skin = svg.lin([(0, "#ffffff"), (1, "#e6e0ee")])
    svg.ellipse(36, 104 + dy, 14, 24, skin, OUTLINE, 5, extra='transform="rotate(-35 36 %d)"' % (104 + dy))
    svg.rect(42, 70 + dy, 72, 78, 26, skin, OUTLINE, 5)
    for x in (62, 80, 98):
        svg.rect(x - 9, 64 + dy, 18, 34, 9, skin, OUTLINE, 4)
    svg.rect(42, 14 + dy, 20, 80, 10, skin, OUTLINE, 5)
    svg.rect(46, 86 + dy, 60, 50, 20, skin)
    svg.rect(56, 150 + dy, 56, 16, 5, "#3fa0ff", OUTLINE, 4)
    return svg


def tap_ring():
    svg = Svg(120, 120)
    svg.circle(60, 60, 50, None, "#ffffff", 6, opacity=0.9)
    svg.circle(60, 60, 36, None, "#ffffff", 4, opacity=0.6)
    svg.circle(60, 60, 20, "#ffffff", opacity=0.5)
    return svg


def avatar():
    svg = Svg(120, 120)
    svg.circle(60, 60, 54, svg.lin([(0, "#c9e6ff"), (1, "#8fb8e8")]), OUTLINE, 5)
    svg.circle(60, 48, 20, "#ffffff", OUTLINE, 4)
    svg.path("M26 100 Q30 72 60 72 Q90 72 94 100 Q78 112 60 112 Q42 112 26 100 Z", "#ffffff", OUTLINE, 4)
    return svg


def medal(c):
    svg = Svg(90, 120)
    svg.path("M26 4 L44 50 L30 56 L12 10 Z", "#3fa0ff", OUTLINE, 4)
    svg.path("M64 4 L46 50 L60 56 L78 10 Z", "#ff4d6d", OUTLINE, 4)
    svg.circle(45, 78, 34, svg.rad([(0, lighten(c, 0.6)), (0.6, c), (1, darken(c, 0.25))], cx=0.35, cy=0.3), OUTLINE, 5)
    svg.circle(45, 78, 24, None, darken(c, 0.2), 3)
    svg.poly(star_pts(45, 78, 14, 6), lighten(c, 0.5), darken(c, 0.3), 2.5)
    return svg


def letter_slot():
    svg = Svg(100, 100)
    svg.rect(8, 8, 84, 84, 18, "#2e2438", OUTLINE, 4, opacity=0.5)
    svg.rect(8, 8, 84, 84, 18, None, "#ffffff", 3, opacity=0.4)
    return svg


def mission_row():
    svg = Svg(700, 120)
    svg.rect(6, 10, 688, 104, 28, "#e6d8c0", OUTLINE, 5)
    svg.rect(6, 6, 688, 100, 28, svg.lin([(0, "#ffffff"), (1, "#fff3dc")]), OUTLINE, 5)
    svg.circle(62, 56, 34, "#ffd23f", OUTLINE, 4)
    glyph(svg, "mission", 62, 56, 0.8)
    return svg


def checkbox(on):
    svg = Svg(80, 80)
    svg.rect(6, 6, 68, 68, 16, svg.lin([(0, "#a8f07a"), (1, "#3fa03a")]) if on else "#ffffff", OUTLINE, 5)
    if on:
        glyph(svg, "check", 40, 40, 0.85)
    return svg


def timer_ring(fill):
    svg = Svg(220, 220)
    if fill:
        svg.circle(110, 110, 92, None, OUTLINE, 26)
        svg.circle(110, 110, 92, None, "#7ad94f", 18)
        svg.circle(110, 110, 98, None, "#c8f7a8", 4, opacity=0.8)
    else:
        svg.circle(110, 110, 92, None, OUTLINE, 30)
        svg.circle(110, 110, 92, None, "#4a3a5a", 22)
        svg.circle(110, 110, 76, "#ffffff", OUTLINE, 5, opacity=0.95)
    return svg


def price_tag():
    svg = Svg(200, 80)
    svg.path("M30 8 L190 8 Q196 8 196 14 L196 66 Q196 72 190 72 L30 72 L4 40 Z", svg.lin([(0, "#fff6b0"), (1, "#ffd23f")]),
             OUTLINE, 5)
    svg.circle(28, 40, 7, "#ffffff", OUTLINE, 3)
    return svg


def build(root):
    save(root, "ui/avatar_default", avatar())
    save(root, "ui/medal_gold", medal("#ffd23f"))
    save(root, "ui/medal_silver", medal("#c9d1e0"))
    save(root, "ui/medal_bronze", medal("#e0955a"))
    save(root, "ui/letter_slot", letter_slot())
    save(root, "ui/mission_row", mission_row(), border=[1.1, 0.45, 0.45, 0.45])
    save(root, "ui/checkbox_on", checkbox(True))
    save(root, "ui/checkbox_off", checkbox(False))
    save(root, "ui/timer_ring_bg", timer_ring(False))
    save(root, "ui/timer_ring_fill", timer_ring(True))
    save(root, "ui/price_tag", price_tag(), border=[0.4, 0.3, 0.2, 0.3])
    save(root, "ui/tutorial_hand", tutorial_hand(False), pivot=(0.36, 0.84))
    save(root, "ui/tutorial_hand_press", tutorial_hand(True), pivot=(0.36, 0.84))
    save(root, "ui/tap_ring", tap_ring())
    save(root, "ui/tab_selected", tab(True))
    save(root, "ui/tab_unselected", tab(False))
    save(root, "ui/text_field", text_field(), border=[0.3, 0.3, 0.3, 0.3])
    save(root, "ui/dropdown", dropdown(), border=[0.3, 0.3, 0.8, 0.3])
    save(root, "ui/badge_new", badge_new())
    save(root, "ui/mystery_box_closed", mystery_box(False))
    save(root, "ui/mystery_box_open", mystery_box(True))
    save(root, "ui/level_mark_on", level_mark(True))
    save(root, "ui/level_mark_off", level_mark(False))
    for name, c in ICON_BUTTONS:
        svg = Svg(120, 126)
        round_button(svg, COLORS[c])
        glyph(svg, name, 60, 60, 1.0)
        save(root, "ui/button_%s" % name, svg)
    for name in ICONS:
        svg = Svg(80, 80)
        glyph(svg, name, 40, 40, 1.05)
        save(root, "ui/icon_%s" % name, svg)
    for c in ("green", "orange", "blue", "grey"):
        save(root, "ui/button_bg_%s" % c, pill(COLORS[c]), border=[0.5, 0.3, 0.5, 0.3])
    save(root, "ui/panel", panel(600, 720), border=[0.6, 0.6, 0.6, 0.6])
    save(root, "ui/panel_header", panel(600, 720, header="#3fa0ff"), border=[0.6, 0.6, 0.6, 1.0])
    save(root, "ui/card", panel(300, 380, "#ffffff"), border=[0.45, 0.45, 0.45, 0.45])
    save(root, "ui/card_locked", panel(300, 380, "#c9c4d6"), border=[0.45, 0.45, 0.45, 0.45])
    dim = Svg(100, 100)
    dim.rect(0, 0, 100, 100, 0, "#1c1024", opacity=0.6)
    save(root, "ui/dim", dim)
    save(root, "ui/hud_berry_badge", badge("berry"), pivot=(0.0, 0.5))
    save(root, "ui/hud_distance_badge", badge("distance"), pivot=(0.0, 0.5))
    save(root, "ui/hud_fan_badge", badge("fan"), pivot=(0.0, 0.5))
    save(root, "ui/progress_frame", progress_frame(), pivot=(0.0, 0.5), border=[0.3, 0.3, 0.3, 0.3])
    save(root, "ui/progress_fill", progress_fill(), pivot=(0.0, 0.5), border=[0.22, 0.2, 0.22, 0.2])
    save(root, "ui/progress_fill_orange", progress_fill("#ff9a2f"), pivot=(0.0, 0.5), border=[0.22, 0.2, 0.22, 0.2])
    save(root, "ui/spinner", spinner())
    save(root, "ui/toggle_on", toggle(True))
    save(root, "ui/toggle_off", toggle(False))
    save(root, "ui/slider_track", slider_track(), border=[0.2, 0.15, 0.2, 0.15])
    save(root, "ui/slider_knob", slider_knob())
    save(root, "ui/star_full", star_rating(True))
    save(root, "ui/star_empty", star_rating(False))
    save(root, "ui/ribbon", ribbon())
    save(root, "ui/logo", logo())
    save(root, "ui/splash_background", splash())
    save(root, "ui/sticker", pickups.sticker())
    return []
