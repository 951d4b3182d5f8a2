"""Leaderboard art: the two alternating row plates, the player's own row, the friends notice and
the friend's picture frame."""
from svgkit import Svg, OUTLINE, lighten, darken, save


def row(base):
    svg = Svg(1000, 110)
    svg.rect(6, 12, 988, 92, 30, darken(base, 0.18), OUTLINE, 5)
    svg.rect(6, 6, 988, 92, 30, svg.lin([(0, lighten(base, 0.35)), (1, base)]), OUTLINE, 5)
    svg.rect(22, 14, 956, 22, 11, "#ffffff", opacity=0.35)
    return svg


def player_row():
    svg = Svg(1000, 120)
    svg.rect(6, 14, 988, 100, 34, "#c98a1c", OUTLINE, 6)
    svg.rect(6, 6, 988, 100, 34, svg.lin([(0, "#fff3b0"), (1, "#ffc93c")]), OUTLINE, 6)
    svg.rect(24, 16, 952, 24, 12, "#ffffff", opacity=0.45)
    return svg


def notice():
    svg = Svg(640, 200)
    svg.rect(8, 16, 624, 176, 44, "#3a2a5a", OUTLINE, 6)
    svg.rect(8, 8, 624, 176, 44, svg.lin([(0, "#8d6cff"), (1, "#5b3fd1")]), OUTLINE, 6)
    svg.rect(28, 20, 584, 30, 15, "#ffffff", opacity=0.25)
    # a little flag: the friend to overtake
    svg.path("M580 40 L580 150", None, "#ffffff", 6)
    svg.path("M580 40 L620 56 L580 72 Z", "#ffd23f", OUTLINE, 3)
    return svg


def picture_frame():
    svg = Svg(140, 140)
    svg.circle(70, 70, 64, None, OUTLINE, 8)
    svg.circle(70, 70, 60, None, "#ffd23f", 6)
    return svg


def build(root):
    save(root, "ui/leaderboard/row_even", row("#fff6e4"), border=[0.4, 0.4, 0.4, 0.4])
    save(root, "ui/leaderboard/row_odd", row("#dcefff"), border=[0.4, 0.4, 0.4, 0.4])
    save(root, "ui/leaderboard/row_player", player_row(), border=[0.45, 0.45, 0.45, 0.45])
    save(root, "ui/leaderboard/friends_notice", notice(), border=[0.6, 0.6, 0.6, 0.6])
    save(root, "ui/leaderboard/picture_frame", picture_frame())
