#!/usr/bin/env python3
"""Loopback HTTP/1.1 server for the fetcher's end-to-end tests.

Usage: page_server.py ROOT LOG

Serves the files under ROOT by the request's path; absolute URIs, as a
proxy receives them, are accepted. Anything else gets 404. A suffix on the
file's name picks another behaviour:
  PAGE.truncate  Content-Length promises the whole page, half is sent, then close
  PAGE.500       status 500 with the file as body
  PAGE.slow      the page in ten pieces a twentieth of a second apart
  PAGE.stall     half the page, then six seconds of silence, then close
Prints the port it listens on as the first line of standard output and logs
one line "CONNECTION TARGET USER-AGENT" per request to LOG.
"""
import http.server
import itertools
import os
import sys
import threading
import time
import urllib.parse

NOT_FOUND = b"<HTML><BODY>Not Found</BODY></HTML>\n"
STALL_SECONDS = 6


class PageHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def setup(self):
        super().setup()
        self.connection_id = next(self.server.connection_ids)

    def log_message(self, format, *args):
        pass

    def head(self, status, body, length=None, close=False):
        head = "HTTP/1.1 %d %s\r\n" % (status, self.responses[status][0])
        head += "Content-Type: text/html; charset=EUC-JP\r\n"
        head += "Content-Length: %d\r\n" % (len(body) if length is None else length)
        if close:
            head += "Connection: close\r\n"
        return (head + "\r\n").encode("ascii")

    def do_GET(self):
        agent = self.headers.get("User-Agent", "")
        with self.server.log_lock:
            self.server.log.write("%d %s %s\n" % (self.connection_id, self.path, agent))
        path = urllib.parse.urlsplit(self.path).path
        base = os.path.realpath(os.path.join(self.server.root, path.lstrip("/")))
        if not base.startswith(self.server.root + os.sep):
            base = None
        for suffix in ("", ".500", ".slow", ".truncate", ".stall"):
            if base and os.path.isfile(base + suffix):
                with open(base + suffix, "rb") as f:
                    self.send_page(suffix, f.read())
                return
        self.wfile.write(self.head(404, NOT_FOUND) + NOT_FOUND)

    def send_page(self, suffix, body):
        if suffix == "":
            self.wfile.write(self.head(200, body) + body)
        elif suffix == ".500":
            self.wfile.write(self.head(500, body) + body)
        elif suffix == ".slow":
            self.wfile.write(self.head(200, body))
            step = len(body) // 10 + 1
            for at in range(0, len(body), step):
                time.sleep(0.05)
                self.wfile.write(body[at:at + step])
        else:
            self.wfile.write(self.head(200, body, close=True) + body[:len(body) // 2])
            if suffix == ".stall":
                time.sleep(STALL_SECONDS)
            self.close_connection = True


def main():
    root, log_path = sys.argv[1], sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), PageHandler)
    server.daemon_threads = True
    server.root = os.path.realpath(root)
    server.log = open(log_path, "a", buffering=1)
    server.log_lock = threading.Lock()
    server.connection_ids = itertools.count(1)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
