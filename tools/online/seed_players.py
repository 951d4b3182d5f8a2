#!/usr/bin/env python3
"""Fills a local zoomaloo-server with players for the boards: each social stand-in test user of
a users file ("name id password" lines, as scripts/play.sh writes them) gets a game account (its
own device id), a display name, a best fan count and a link to its social user; all of them are
friends of each other. Optionally the game's own installation (its data folder's device-id) is
linked to the first user, so that the friends board and the in-run notice have a player.

    tools/online/seed_players.py URL USERS_FILE [--game-data-dir DIR] [--title-id ID]
Standard library only; talks HTTP to the server like the game and a browser would."""
import argparse
import base64
import hashlib
import json
import os
import secrets
import sys
import urllib.error
import urllib.parse
import urllib.request


class NoRedirect(urllib.request.HTTPRedirectHandler):
    def redirect_request(self, *args, **kwargs):
        return None


OPENER = urllib.request.build_opener(NoRedirect)


def call(base, path, body, ticket=None, admin_key=None):
    req = urllib.request.Request(base + path, data=json.dumps(body).encode(), method="POST",
                                 headers={"Content-Type": "application/json"})
    if ticket:
        req.add_header("Authorization", "Bearer " + ticket)
    if admin_key:
        req.add_header("X-Admin-Key", admin_key)
    try:
        with OPENER.open(req, timeout=10) as r:
            return json.loads(r.read() or b"{}")
    except urllib.error.HTTPError as e:
        raise SystemExit("seed: %s failed: %s %s" % (path, e.code, e.read().decode()[:200]))


def social_token(base, user_id, password):
    """The consent login as a browser does it: the page, the form, the redirect's code."""
    verifier = base64.urlsafe_b64encode(secrets.token_bytes(32)).rstrip(b"=").decode()
    challenge = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()
    state = secrets.token_urlsafe(16)
    redirect = "http://127.0.0.1:9/callback"
    query = {"response_type": "code", "client_id": "zoomaloo", "redirect_uri": redirect,
             "state": state, "code_challenge": challenge, "code_challenge_method": "S256"}
    form = dict(query, user_id=user_id, password=password, decision="allow")
    req = urllib.request.Request(base + "/social/oauth/authorize",
                                 data=urllib.parse.urlencode(form).encode(), method="POST")
    try:
        OPENER.open(req, timeout=10)
        raise SystemExit("seed: the consent page did not redirect (wrong password?)")
    except urllib.error.HTTPError as e:
        if e.code != 302:
            raise SystemExit("seed: consent failed: %s" % e.code)
        location = e.headers["Location"]
    params = urllib.parse.parse_qs(urllib.parse.urlparse(location).query)
    if params.get("state") != [state] or "code" not in params:
        raise SystemExit("seed: the redirect carried no code for this login")
    tok = urllib.request.Request(base + "/social/oauth/token", method="POST", data=urllib.parse.urlencode(
        {"grant_type": "authorization_code", "code": params["code"][0], "redirect_uri": redirect,
         "client_id": "zoomaloo", "code_verifier": verifier}).encode())
    with OPENER.open(tok, timeout=10) as r:
        return json.loads(r.read())["access_token"]


def player(base, title, device, name, fans, token, social_id):
    login = call(base, "/api/v1/login", {"titleId": title, "identityId": device, "createAccount": True})
    ticket = login["sessionTicket"]
    call(base, "/api/v1/account/link-social", {"accessToken": token, "forceLink": True}, ticket)
    # The social picture as the avatar, as the game's social login sets it.
    call(base, "/api/v1/profile/avatar",
         {"avatarUrl": "%s/social/%s/picture?type=square&width=512&height=512" % (base, social_id)},
         ticket)
    if name:
        call(base, "/api/v1/profile/display-name", {"displayName": name}, ticket)
    if fans is not None:
        call(base, "/api/v1/statistics/update", {"statistics": [{"name": "TotalFans", "value": fans}]}, ticket)
    return login["accountId"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("url")
    ap.add_argument("users_file")
    ap.add_argument("--game-data-dir")
    ap.add_argument("--title-id", default="7A3E1")
    ap.add_argument("--admin-key-file")
    a = ap.parse_args()
    base = a.url.rstrip("/")
    users = [line.split() for line in open(a.users_file) if len(line.split()) == 3]
    if not users:
        raise SystemExit("seed: no users in " + a.users_file)
    key = open(a.admin_key_file).read().strip() if a.admin_key_file else None
    if key:
        for i, (_, uid, _) in enumerate(users):
            for _, other, _ in users[i + 1:]:
                call(base, "/api/v1/admin/social/add-friend", {"userId": uid, "friendUserId": other},
                     admin_key=key)
    start = 0
    if a.game_data_dir:
        # The game's installation plays as the first user; the others are its friends.
        path = os.path.join(a.game_data_dir, "device-id")
        if not os.path.exists(path):
            os.makedirs(a.game_data_dir, exist_ok=True)
            with open(path, "w") as fh:
                fh.write(secrets.token_hex(16) + "\n")
            os.chmod(path, 0o600)
        device = open(path).read().strip()
        name, uid, pw = users[0]
        token = social_token(base, uid, pw)
        player(base, a.title_id, device, None, None, token, uid)
        # The game's remembered social login (its own file, readable by this user only).
        remembered = os.path.join(a.game_data_dir, "social-login")
        fd = os.open(remembered, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        with os.fdopen(fd, "w") as fh:
            json.dump({"accessToken": token, "userId": uid, "expiresAtMs": 0}, fh)
        start = 1
    for i, (name, uid, pw) in enumerate(users[start:], start):
        token = social_token(base, uid, pw)
        player(base, a.title_id, "seed-" + uid, name, 900 + 350 * i, token, uid)
    # A few more players without a social account, for the global board.
    for i, (name, fans) in enumerate([("Pip", 5200), ("Juniper", 4100), ("Bramble", 3350),
                                      ("Clover", 2600), ("Tansy", 1900), ("Moss", 700)]):
        login = call(base, "/api/v1/login",
                     {"titleId": a.title_id, "identityId": "seed-global-%d" % i, "createAccount": True})
        ticket = login["sessionTicket"]
        call(base, "/api/v1/profile/display-name", {"displayName": name}, ticket)
        call(base, "/api/v1/statistics/update",
             {"statistics": [{"name": "TotalFans", "value": fans}]}, ticket)
    print("seed: %d players on %s" % (len(users) + 6, base))


if __name__ == "__main__":
    sys.exit(main())
