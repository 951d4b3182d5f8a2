#!/usr/bin/env python3
# Stands in for the system browser (xdg-open runs $BROWSER): opens the consent page, logs in as
# the first social test user of play.sh, allows, and follows the redirect to the game's loopback port.
import html, os, re, sys, urllib.parse, urllib.request
url = sys.argv[1]
log = open(os.environ.get("BROWSER_LOG", os.devnull), "a")
log.write(f"open {url}\n")
users = os.path.join(os.environ.get("XDG_DATA_HOME", os.path.expanduser("~/.local/share")), "zoomaloo-server", "social-users")
name, uid, pw = open(users).readline().split()
try:
    if "/social/" not in url:
        log.write("not a consent page, shown only\n")
        sys.exit(0)
    page = urllib.request.urlopen(url, timeout=10).read().decode()
    form = dict((m.group(1), html.unescape(m.group(2))) for m in
                re.finditer(r'<input type="hidden" name="([^"]+)" value="([^"]*)"', page))
    action = re.search(r'<form method="post" action="([^"]+)"', page).group(1)
    form.update(user_id=uid, password=pw, decision="allow")
    target = urllib.parse.urljoin(url, action)
    reply = urllib.request.urlopen(target, data=urllib.parse.urlencode(form).encode(), timeout=10)
    log.write(f"as {name} ({uid}): {reply.status} from {reply.geturl()}\n{reply.read()[:300]!r}\n")
except Exception as e:
    log.write(f"failed: {e!r}\n")
