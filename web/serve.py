#!/usr/bin/env python3
"""Serves the web game on 127.0.0.1 (scripts/web --serve runs it).

    serve.py [--port N] [--mount /PREFIX/=DIR ...] FOLDER

FOLDER is served at /, each mounted DIR at its prefix (scripts/web mounts the
repository's tests/e2e/ at /tests/e2e/, so index.html?script=tests/e2e/x.txt
runs an automation script). Files go out with their right types (application/wasm
for the game's code, which browsers insist on), gzip-compressed for a browser
that takes it, never cached (a rebuilt game is seen on the next reload), and
with the cross-origin isolation headers, so the page may use shared memory.
Port 0 takes any free port; the address is printed once the server listens.
"""
import argparse
import gzip
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".json": "application/json",
}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".txt", ".json"}


def make_handler(mounts):
    """A request handler serving `mounts`: (URL prefix, folder) pairs, longest prefix first."""
    gzipped = {}  # path -> (mtime, bytes)

    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "GlidepuckServe"

        def resolve(self):
            """The file a request names, or None; never a file outside the mounted folders."""
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            for prefix, folder in mounts:
                if path == prefix.rstrip("/") or path.startswith(prefix):
                    rest = path[len(prefix):].lstrip("/")
                    target = os.path.realpath(os.path.join(folder, rest))
                    if target != folder and not target.startswith(folder + os.sep):
                        return None
                    if os.path.isdir(target):
                        target = os.path.join(target, "index.html")
                    return target if os.path.isfile(target) else None
            return None

        def send_file(self, head_only):
            target = self.resolve()
            if target is None:
                self.send_error(404, "Not found")
                return
            extension = os.path.splitext(target)[1].lower()
            with open(target, "rb") as f:
                body = f.read()
            encoding = None
            if extension in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", ""):
                mtime = os.path.getmtime(target)
                kept = gzipped.get(target)
                if kept is None or kept[0] != mtime:
                    kept = (mtime, gzip.compress(body, 6))
                    gzipped[target] = kept
                body, encoding = kept[1], "gzip"
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
            self.end_headers()
            if not head_only:
                self.wfile.write(body)

        def do_GET(self):
            self.send_file(False)

        def do_HEAD(self):
            self.send_file(True)

        def log_message(self, format, *args):
            sys.stderr.write("serve: %s %s\n" % (self.address_string(), format % args))

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serves the web game on 127.0.0.1.")
    parser.add_argument("folder", help="the folder served at /")
    parser.add_argument("--port", type=int, default=8080, help="the port (0: any free one)")
    parser.add_argument("--mount", action="append", default=[], metavar="/PREFIX/=DIR",
                        help="also serve DIR at /PREFIX/")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error("--port needs a number from 0 to 65535, not %d" % args.port)
    mounts = []
    for mount in args.mount:
        prefix, sep, folder = mount.partition("=")
        if not sep or not prefix.startswith("/") or not os.path.isdir(folder):
            parser.error('--mount needs /PREFIX/=DIR with an existing DIR, not "%s"' % mount)
        mounts.append(("/" + prefix.strip("/") + "/", os.path.realpath(folder)))
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        parser.error("%s has no index.html: build the web game first (scripts/web)" % args.folder)
    mounts.sort(key=lambda m: len(m[0]), reverse=True)
    mounts.append(("/", os.path.realpath(args.folder)))

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), make_handler(mounts))
    print("serve: the game is at http://127.0.0.1:%d/ (Ctrl-C stops)" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
