#!/usr/bin/env python3
"""Loopback portal that answers proxy requests by a plan, faults included.

Usage: fault_server.py PLAN_JSON LOG_FILE
Binds a free port on 127.0.0.1, prints it on the first line of standard
output and serves until it is killed. The plan maps a request path (host
dropped from the absolute URI) to an action; every other path gets a 404:
  {"kind": "page", "file": F, "encoding": E, "chunked": bool}
      E is null, "gzip", "deflate", "deflate-raw" (bare deflate data),
      "gzip-corrupt" (undecodable) or "br-unasked" (the page as it is,
      labelled br). Optional, for any encoding:
        "members": [K, ...]  gzip only: the page cut at these offsets, each
                             piece a gzip member of its own, in order
        "tail": T            bytes after the encoded body: "junk" or "zlib"
                             (a second page in the zlib format)
        "cut": K             the encoded body ends after K bytes, framed as
                             if that were all: a clean end of the transfer
        "upto": K            only the page's first K bytes are encoded
        "trailers": [[NAME, VALUE], ...]  chunked only: trailer fields
  {"kind": "unframed", "file": F}            no length, no chunks: the body
      ends where the server closes the connection
  {"kind": "trickle", "file": F, "pieces": N, "gap": S}  the page in N
      pieces, S seconds apart
  {"kind": "status", "status": N, "file": F}  that status; the body is the
      page F, or without "file" a short error page
  {"kind": "framed", "file": F, "fields": [LINE, ...], "codings": [C, ...],
   "status": N, "close": bool}  the page with each of codings ("gzip",
      "deflate", "chunked") applied in turn, under the header lines given
      as sent (folds and repeated fields included; no framing field is
      added); status 200 unless given; with close the connection ends
      after the reply
  {"kind": "break", "file": F, "offset": K, "chunked": bool, "encoding": ...}
      the body (after any encoding) cut after K bytes, then the connection
      closes; K < 0 closes inside the response headers
  {"kind": "stall", "file": F, "offset": K}  K body bytes, then silence;
      K < 0 sends nothing at all
  {"kind": "redirect", "status": N, "location": L}
  {"kind": "overrun", "file": F, "extra": X, "align": bool, "chunked": bool}
      the page, then more bytes in the same write: X "junk" (64 bytes of
      nonsense), "reply" (a second complete reply of the same page) or
      "short" (no extra bytes, but a Content-Length that counts the
      page's characters, so the rest of its bytes follow the body). With
      align the page is padded at its end so that the reply up to the end
      of its body fills whole 16 KB reads: a client reading 16 KB at a time
      finds the body complete and the extra bytes still waiting unread.
  {"kind": "endless", "file": F, "gap": S, "chunked": bool}   the page up
      to its table's end line, then for ever: with S 0 filler rows as fast
      as the client takes them, else one byte every S seconds; chunked, or
      with a Content-Length of a terabyte
Any action may add "hangup": H, what the server does with the connection
after its reply, without a word in the reply's header: "reply" closes it
right away; "next" waits for the next request on it, reads it (and logs
it) and closes; "next-reset" waits for the next request and resets the
connection without reading it; "next-partial:K" reads the next request,
sends the first K bytes of a status line and closes. A plan's "*" entry
gives fields every action gets (the 404s too).
Each request adds a line "CONNECTION TARGET USER-AGENT ACCEPT-ENCODING" to
LOG_FILE, CONNECTION numbering the TCP connections from 1.
"""
import gzip
import itertools
import json
import os
import select
import socket
import socketserver
import struct
import sys
import threading
import time
import zlib

CHUNK = 700  # chunk size of chunked replies: several chunks per page
READ_SIZE = 16384  # what libcurl asks of a socket at a time
TABLE_END = b"</TABLE>"


class Plan:
    def __init__(self, path):
        with open(path) as f:
            self.actions = json.load(f)
        self.defaults = self.actions.pop("*", {})
        self.bodies = {}

    def action(self, path):
        return dict(self.defaults, **self.actions.get(path, {"kind": "status", "status": 404}))

    def body(self, name):
        if name not in self.bodies:
            with open(name, "rb") as f:
                self.bodies[name] = f.read()
        return self.bodies[name]


def encode(body, encoding, members=None, tail=None, cut=None, upto=None):
    """The body in an encoding; members, tail, cut and upto as in the plan."""
    if upto is not None:
        body = body[:upto]
    if members:
        edges = [0] + list(members) + [len(body)]
        out = b"".join(gzip.compress(body[a:b]) for a, b in zip(edges, edges[1:]))
    else:
        out = encode_whole(body, encoding)
    if tail == "junk":
        out += b"junk after the compressed data"
    elif tail == "zlib":
        out += zlib.compress(body)
    return out if cut is None else out[:cut]


def encode_whole(body, encoding):
    if encoding == "gzip-corrupt":
        # A gzip header, then a deflate block of the reserved type: undecodable.
        return gzip.compress(b"")[:10] + b"\xff" * 64
    if encoding == "gzip":
        return gzip.compress(body)
    if encoding == "deflate":
        return zlib.compress(body)  # the zlib format HTTP's deflate means
    if encoding == "deflate-raw":
        packer = zlib.compressobj(wbits=-15)  # bare deflate data, as some servers send
        return packer.compress(body) + packer.flush()
    return body


def chunked(body, trailers=()):
    out = bytearray()
    for at in range(0, len(body), CHUNK):
        piece = body[at:at + CHUNK]
        out += b"%x\r\n" % len(piece) + piece + b"\r\n"
    fields = b"".join(b"%s: %s\r\n" % (n.encode("ascii"), v.encode("ascii")) for n, v in trailers)
    return bytes(out) + b"0\r\n" + fields + b"\r\n"


def head(status, reason, fields):
    return raw_head(status, reason, ["%s: %s" % f for f in fields])


def raw_head(status, reason, lines):
    lines = ["HTTP/1.1 %d %s" % (status, reason)] + list(lines)
    return ("\r\n".join(lines) + "\r\n\r\n").encode("ascii")


def coded(body, codings):
    """The body with each of codings applied in turn: gzip, deflate or chunked."""
    for coding in codings:
        body = chunked(body) if coding == "chunked" else encode_whole(body, coding)
    return body


def framed(status, reason, body, is_chunked=False, encoding=None, extra=(), length=None,
           coding=None):
    """Header bytes and body bytes of a whole reply; length overrides the
    Content-Length field; coding: the plan's members, tail, cut, trailers."""
    coding = coding or {}
    fields = [("Content-Type", "text/html; charset=EUC-JP")] + list(extra)
    body = encode(body, encoding, coding.get("members"), coding.get("tail"), coding.get("cut"),
                  coding.get("upto"))
    if encoding:
        fields.append(("Content-Encoding", encoding.split("-")[0]))
    if is_chunked:
        fields.append(("Transfer-Encoding", "chunked"))
        return head(status, reason, fields), chunked(body, coding.get("trailers", ()))
    fields.append(("Content-Length", str(len(body) if length is None else length)))
    return head(status, reason, fields), body


def characters(body):
    """Characters of an EUC-JP text: a Content-Length a careless server sends."""
    return len(body.decode("euc_jp", errors="replace"))


def reply_end(body, short, is_chunked):
    """Offset of the end of the body in the reply, as its framing says."""
    h, b = framed(200, "OK", body, is_chunked)
    return len(h) + (characters(body) if short else len(b))


def aligning_pad(body, short, is_chunked):
    """Spaces to append so that the reply's body ends on a 16 KB boundary;
    the end grows with the padding, by more than one at a chunk's edge."""
    target = -(-reply_end(body, short, is_chunked) // READ_SIZE) * READ_SIZE
    while True:
        low, high = 0, target
        while low < high:  # smallest pad whose end reaches the target
            middle = (low + high) // 2
            if reply_end(body + b" " * middle, short, is_chunked) < target:
                low = middle + 1
            else:
                high = middle
        if reply_end(body + b" " * low, short, is_chunked) == target:
            return low
        target += READ_SIZE


def overrun(body, extra, align, is_chunked):
    """The bytes of a reply followed by what should not be there."""
    if align:
        body += b" " * aligning_pad(body, extra == "short", is_chunked)
    if extra == "short":
        h, _ = framed(200, "OK", body, length=characters(body))
        return h + body
    h, b = framed(200, "OK", body, is_chunked)
    if extra == "reply":
        return h + b + h + b
    return h + b + b"HTTP/1.1 200 OK junk that no request asked for\r\n" + b"x" * 16


ERROR_PAGE = b"<HTML><HEAD><TITLE>%d</TITLE></HEAD><BODY><H1>%d</H1></BODY></HTML>\n"
REASONS = {203: "Non-Authoritative Information", 301: "Moved Permanently", 302: "Found",
           303: "See Other", 307: "Temporary Redirect", 404: "Not Found", 410: "Gone",
           500: "Internal Server Error", 502: "Bad Gateway", 503: "Service Unavailable"}


class Handler(socketserver.StreamRequestHandler):
    def handle(self):
        self.connection_number = next(self.server.counter)
        try:
            while True:
                request = self.read_request()
                if request is None:
                    return
                if not self.answer(*request):
                    return
        except (ConnectionResetError, BrokenPipeError):
            pass  # the client ended the connection: that is what some faults ask

    def read_request(self):
        line = self.rfile.readline(65537)
        if not line:
            return None
        parts = line.decode("latin-1").split()
        if len(parts) != 3:
            return None
        headers = {}
        while True:
            field = self.rfile.readline(65537)
            if field in (b"\r\n", b"\n", b""):
                break
            name, _, value = field.decode("latin-1").partition(":")
            headers[name.strip().lower()] = value.strip()
        return parts[1], headers

    def log(self, target, headers):
        with self.server.log_lock:
            self.server.log.write("%d %s %s %s\n" % (
                self.connection_number, target, headers.get("user-agent", "-").replace(" ", "_"),
                headers.get("accept-encoding", "-").replace(" ", "")))
            self.server.log.flush()

    def answer(self, target, headers):
        """Sends the planned reply; False when the connection is to end."""
        self.log(target, headers)
        path = target
        if path.startswith("http://"):
            slash = path.find("/", len("http://"))
            path = path[slash:] if slash >= 0 else "/"
        action = self.server.plan.action(path)
        kind = action["kind"]
        out = self.wfile
        if kind == "page":
            h, b = framed(200, "OK", self.server.plan.body(action["file"]),
                          action.get("chunked", False), action.get("encoding"), coding=action)
            out.write(h + b)
        elif kind == "unframed":
            out.write(head(200, "OK", [("Content-Type", "text/html"), ("Connection", "close")]) +
                      self.server.plan.body(action["file"]))
            out.flush()
            return False
        elif kind == "trickle":
            h, b = framed(200, "OK", self.server.plan.body(action["file"]))
            out.write(h)
            pieces = action["pieces"]
            for i in range(pieces):
                out.flush()
                time.sleep(action["gap"])
                out.write(b[len(b) * i // pieces:len(b) * (i + 1) // pieces])
        elif kind == "status":
            status = action["status"]
            body = (self.server.plan.body(action["file"]) if "file" in action
                    else ERROR_PAGE % (status, status))
            h, b = framed(status, REASONS.get(status, "Error"), body)
            out.write(h + b)
        elif kind == "framed":
            status = action.get("status", 200)
            lines = ["Content-Type: text/html; charset=EUC-JP"] + action["fields"]
            out.write(raw_head(status, REASONS.get(status, "OK"), lines) +
                      coded(self.server.plan.body(action["file"]), action.get("codings", ())))
            if action.get("close"):
                out.flush()
                return False
        elif kind == "redirect":
            status = action.get("status", 302)
            h, b = framed(status, REASONS.get(status, "Redirect"), ERROR_PAGE % (status, status),
                          extra=[("Location", action["location"])])
            out.write(h + b)
        elif kind == "break":
            h, b = framed(200, "OK", self.server.plan.body(action["file"]),
                          action.get("chunked", False), action.get("encoding"))
            offset = action["offset"]
            out.write(h[:len(h) + offset] if offset < 0 else h + b[:offset])
            out.flush()
            return False
        elif kind == "overrun":
            out.write(overrun(self.server.plan.body(action["file"]), action["extra"],
                              action.get("align", False), action.get("chunked", False)))
        elif kind == "endless":
            body = self.server.plan.body(action["file"])
            is_chunked = action.get("chunked", True)
            h, _ = framed(200, "OK", b"", is_chunked, length=10 ** 12)
            start = body.index(TABLE_END)
            start = body.rindex(b"\n", 0, start) + 1
            gap = action.get("gap", 0)
            piece = b" " if gap else b"<TR><TD>-</TD></TR>\n" * 50
            if is_chunked:
                h += b"%x\r\n" % start + body[:start] + b"\r\n"
                piece = b"%x\r\n" % len(piece) + piece + b"\r\n"
            else:
                h += body[:start]
            try:
                out.write(h)
                while True:
                    out.write(piece)
                    if gap:
                        time.sleep(gap)
            except OSError:
                return False
        elif kind == "stall":
            h, b = framed(200, "OK", self.server.plan.body(action["file"]))
            offset = action["offset"]
            if offset >= 0:
                out.write(h + b[:offset])
                out.flush()
            self.wait_for_hangup()
            return False
        out.flush()
        return self.hang_up(action.get("hangup"))

    def hang_up(self, how):
        """Ends the connection after a reply as the plan says; True when it
        stays open."""
        if not how:
            return True
        if how.startswith("next"):
            readable, _, _ = select.select([self.connection], [], [], 60)
            if not readable:
                return False
            if how == "next-reset":
                # Unread bytes make close() reset; a zero linger makes sure.
                self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                           struct.pack("ii", 1, 0))
                self.connection.close()
                return False
            request = self.read_request()
            if request is not None:
                self.log(*request)
                if how.startswith("next-partial:"):
                    self.wfile.write(b"HTTP/1.1 200 OK\r\n"[:int(how.split(":")[1])])
                    self.wfile.flush()
        return False

    def wait_for_hangup(self):
        """Stays silent until the client gives up (or a minute passes)."""
        try:
            readable, _, _ = select.select([self.connection], [], [], 60)
            if readable:
                self.connection.recv(65536)
        except OSError:
            pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def leave_with_parent():
    """Ends the server when the process that started it is gone, so a test
    that was killed leaves no server behind."""
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    plan_path, log_path = sys.argv[1], sys.argv[2]
    threading.Thread(target=leave_with_parent, daemon=True).start()
    server = Server(("127.0.0.1", 0), Handler)
    server.plan = Plan(plan_path)
    server.counter = itertools.count(1)
    server.log = open(log_path, "w")
    server.log_lock = threading.Lock()
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
