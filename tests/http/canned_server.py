#!/usr/bin/env python3
"""Canned-reply HTTP server for the HTTP layer's tests.

Usage: canned_server.py LOG_FILE
Listens on a free loopback port and prints it on the first line of standard
output. Every request is appended to LOG_FILE, before the reply is sent, as one
line: connection number, request line and header lines, separated by tabs.
The path says what to send (N: body size, AT: bytes sent before the fault):
  /size/N                 N bytes of the pattern, with Content-Length
  /chunked/N              the same in chunked transfer encoding
  /gzip/N                 the pattern gzip-encoded, with Content-Length
  /gzipnoise/N            N random bytes gzip-encoded: as long as the body
  /deflate/N              the pattern in HTTP's deflate (the zlib format)
  /rawdeflate/N           the pattern as bare deflate data, as some servers send
  /coded/NAME/N           N pattern bytes, labelled with Content-Encoding NAME
  /status/CODE            that status with the body "status CODE\\n"
  /redirect/K             302 to /redirect/K-1; /redirect/0 serves "landed\\n"
  /redirect-to/LOCATION   302 with LOCATION as given
  /moved-nowhere/N        302 with an empty Location and N pattern bytes
  /cuthead/AT             the first AT bytes of CUT_HEAD, then the connection closes
  /cut/N/AT               Content-Length N, AT bytes, then the connection closes
  /cutchunked/N/AT        chunked, breaks off after AT body bytes
  /stall-headers          no reply; waits until the client goes away
  /stall-body/N/AT        Content-Length N, AT bytes, then waits likewise
  /trickle/N/MS           Content-Length N, then one byte every MS milliseconds
  /interim/N              a 103 interim reply, then N bytes with Content-Length
  /interim-cut            a 103 interim reply, then the final reply's headers
                          cut short, then the connection closes
  /framing/NAME           the reply FRAMING[NAME]: 3000 pattern bytes framed
                          and coded as the name says
  /hold/N/AT              Content-Length N, AT bytes, then waits for the client
                          to close; if it has not within 2 s, logs the line
                          "CONNECTION\tHELD" and waits on
The server ends when its parent process does.
Byte i of the pattern is i % 251, so a lost or repeated byte shows anywhere.
A request line may carry an absolute URI, as a client sends it to a proxy.
"""
import gzip
import http
import socket
import sys
import os
import threading
import time
import zlib

CYCLE = bytes(range(251))
CUT_HEAD = b"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"
INTERIM = b"HTTP/1.1 103 Early Hints\r\nLink: </style.css>; rel=preload\r\n\r\n"
FRAMED_SIZE = 3000
log_lock = threading.Lock()
log_file = None


def pattern(size):
    return (CYCLE * (size // len(CYCLE) + 1))[:size]


def reason(code):
    try:
        return http.HTTPStatus(code).phrase
    except ValueError:
        return "Status"


def head(code, fields):
    lines = ["HTTP/1.1 %d %s" % (code, reason(code))] + fields
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


def plain(code, body, extra=()):
    return head(code, ["Content-Length: %d" % len(body)] + list(extra)) + body


def chunked(body, piece=4093):
    out = bytearray()
    for at in range(0, len(body), piece):
        part = body[at:at + piece]
        out += b"%x\r\n" % len(part) + part + b"\r\n"
    return bytes(out) + b"0\r\n\r\n"


def framing_replies():
    """Name -> (reply bytes, whether the connection ends after it). Header
    lines are given as sent: folds ("\\r\\n " inside a field) and repeated
    fields included."""
    body = pattern(FRAMED_SIZE)
    packed, squeezed = gzip.compress(body), zlib.compress(body)
    n, z = str(len(body)), str(len(packed))
    replies = {
        # Two lengths that differ, in each order, in two fields or one list.
        "lengths-true-first": ["Content-Length: " + n, "Content-Length: 1000"],
        "lengths-true-last": ["Content-Length: 1000", "Content-Length: " + n],
        "length-list-true-first": ["Content-Length: %s, 1000" % n],
        "length-list-true-last": ["Content-Length: 1000, " + n],
        "length-list-and-field": ["Content-Length: %s, %s" % (n, n), "Content-Length: 1000"],
        "length-not-a-number": ["Content-Length: %sx" % n],
        "length-signed": ["Content-Length: +" + n],
        # The same length twice is one length.
        "length-twice": ["Content-Length: " + n, "Content-Length: " + n],
        "length-list-same": ["Content-Length: %s, %s" % (n, n)],
        "length-list-same-and-field": ["Content-Length: %s,%s" % (n, n), "Content-Length: " + n],
        # A fold in each field that decides how the body is read.
        "fold-content-length": ["Content-Length:\r\n " + n],
        "fold-content-length-list": ["Content-Length: %s,\r\n 1000" % n],
        "fold-other-field": ["X-Note: one\r\n two", "Content-Length: " + n],
    }
    replies = {k: (head(200, v) + body, False) for k, v in replies.items()}
    coded = {
        # chunked frames the body whatever a Content-Length says.
        "length-beside-chunked": (["Content-Length: 1000", "Transfer-Encoding: chunked"],
                                  chunked(body)),
        "lengths-differ-beside-chunked": (["Content-Length: 1000", "Content-Length: 2000",
                                           "Transfer-Encoding: chunked"], chunked(body)),
        "fold-content-encoding": (["Content-Encoding:\r\n gzip", "Content-Length: " + z], packed),
        "fold-content-encoding-tab": (["Content-Encoding: \r\n\tgzip", "Content-Length: " + z],
                                      packed),
        "fold-content-encoding-list": (["Content-Encoding: identity,\r\n gzip",
                                        "Content-Length: " + z], packed),
        "fold-content-encoding-second": (["Content-Encoding: gzip,\r\n deflate",
                                          "Content-Length: " + z], packed),
        "fold-transfer-encoding": (["Transfer-Encoding:\r\n chunked"], chunked(body)),
        "fold-transfer-encoding-list": (["Transfer-Encoding: gzip,\r\n chunked"],
                                        chunked(packed)),
        # Transfer codings besides chunked.
        "transfer-gzip": (["Transfer-Encoding: gzip, chunked"], chunked(packed)),
        "transfer-x-gzip": (["Transfer-Encoding: x-gzip, chunked"], chunked(packed)),
        "transfer-deflate": (["Transfer-Encoding: deflate, chunked"], chunked(squeezed)),
        "transfer-gzip-two-fields": (["Transfer-Encoding: gzip", "Transfer-Encoding: chunked"],
                                     chunked(packed)),
        "transfer-gzip-beside-length": (["Transfer-Encoding: gzip", "Content-Length: " + z],
                                        packed),
        "transfer-br": (["Transfer-Encoding: br, chunked"], chunked(body)),
        "transfer-compress": (["Transfer-Encoding: compress, chunked"], chunked(body)),
        "transfer-chunked-not-last": (["Transfer-Encoding: chunked, gzip"], chunked(packed)),
        "transfer-chunked-twice": (["Transfer-Encoding: chunked, chunked"],
                                   chunked(chunked(body))),
        "transfer-and-content-coding": (["Transfer-Encoding: gzip, chunked",
                                         "Content-Encoding: gzip"],
                                        chunked(gzip.compress(packed))),
    }
    for name, (fields, data) in coded.items():
        replies[name] = (head(200, fields) + data, False)
    # Without chunked the body ends where the connection does.
    replies["transfer-gzip-until-close"] = (
        head(200, ["Transfer-Encoding: gzip", "Connection: close"]) + packed, True)
    replies["fold-location"] = (
        head(302, ["Location: /redirect/\r\n 0", "Content-Length: 6"]) + b"moved\n", False)
    return replies


FRAMING = framing_replies()


def broken_chunk_end(reply, body_bytes):
    """Offset in a chunked reply just after body_bytes bytes of body."""
    at = reply.index(b"\r\n\r\n") + 4
    while True:
        size_end = reply.index(b"\r\n", at)
        size = int(reply[at:size_end], 16)
        at = size_end + 2
        if body_bytes < size:
            return at + body_bytes
        body_bytes -= size
        at += size + 2


def wait_for_close(conn):
    try:
        while conn.recv(65536):
            pass
    except OSError:
        pass


def log_line(number, text):
    with log_lock:
        log_file.write("%d\t%s\n" % (number, text))
        log_file.flush()


def respond(conn, number, path):
    """Sends the reply; returns False when the connection must end."""
    parts = path.split("/")[1:]
    kind = parts[0] if parts else ""
    num = [int(p) for p in parts[1:3] if p.isdigit()]
    if kind == "size":
        conn.sendall(plain(200, pattern(num[0])))
    elif kind == "chunked":
        conn.sendall(head(200, ["Transfer-Encoding: chunked"]) + chunked(pattern(num[0])))
    elif kind == "gzip":
        conn.sendall(plain(200, gzip.compress(pattern(num[0])), ["Content-Encoding: gzip"]))
    elif kind == "gzipnoise":
        conn.sendall(plain(200, gzip.compress(os.urandom(num[0])), ["Content-Encoding: gzip"]))
    elif kind == "deflate":
        conn.sendall(plain(200, zlib.compress(pattern(num[0])), ["Content-Encoding: deflate"]))
    elif kind == "rawdeflate":
        packer = zlib.compressobj(wbits=-15)
        body = packer.compress(pattern(num[0])) + packer.flush()
        conn.sendall(plain(200, body, ["Content-Encoding: deflate"]))
    elif kind == "coded":
        size = int(parts[2])
        conn.sendall(plain(200, pattern(size), ["Content-Encoding: " + parts[1]]))
    elif kind == "status":
        conn.sendall(plain(num[0], b"status %d\n" % num[0]))
    elif kind == "redirect" and num and num[0] > 0:
        conn.sendall(plain(302, b"moved\n", ["Location: /redirect/%d" % (num[0] - 1)]))
    elif kind == "redirect":
        conn.sendall(plain(200, b"landed\n"))
    elif kind == "redirect-to":
        location = path[len("/redirect-to/"):]
        conn.sendall(plain(302, b"moved\n", ["Location: " + location]))
    elif kind == "moved-nowhere":
        conn.sendall(plain(302, pattern(num[0]), ["Location:"]))
    elif kind == "cuthead":
        conn.sendall(CUT_HEAD[:num[0]])
        return False
    elif kind == "cut":
        conn.sendall(head(200, ["Content-Length: %d" % num[0]]) + pattern(num[1]))
        return False
    elif kind == "cutchunked":
        reply = head(200, ["Transfer-Encoding: chunked"]) + chunked(pattern(num[0]))
        conn.sendall(reply[:broken_chunk_end(reply, num[1])])
        return False
    elif kind == "stall-headers":
        wait_for_close(conn)
        return False
    elif kind == "trickle":
        conn.sendall(head(200, ["Content-Length: %d" % num[0]]))
        for byte in pattern(num[0]):
            time.sleep(num[1] / 1000.0)
            conn.sendall(bytes([byte]))
    elif kind == "interim":
        conn.sendall(INTERIM + plain(200, pattern(num[0])))
    elif kind == "interim-cut":
        conn.sendall(INTERIM + CUT_HEAD[:20])
        return False
    elif kind == "framing":
        reply, close = FRAMING[parts[1]]
        conn.sendall(reply)
        if close:
            return False
    elif kind == "hold":
        conn.sendall(head(200, ["Content-Length: %d" % num[0]]) + pattern(num[1]))
        conn.settimeout(2)
        try:
            if conn.recv(65536):
                wait_for_close(conn)
            return False
        except socket.timeout:
            conn.settimeout(None)
        log_line(number, "HELD")
        wait_for_close(conn)
        return False
    elif kind == "stall-body":
        conn.sendall(head(200, ["Content-Length: %d" % num[0]]) + pattern(num[1]))
        wait_for_close(conn)
        return False
    else:
        conn.sendall(plain(404, b"unknown path\n"))
    return True


def serve(conn, number):
    reader = conn.makefile("rb")
    try:
        while True:
            request_line = reader.readline()
            if not request_line:
                return
            fields = []
            while True:
                line = reader.readline()
                if line in (b"\r\n", b"\n", b""):
                    break
                fields.append(line.rstrip(b"\r\n").decode("latin-1"))
            text = request_line.rstrip(b"\r\n").decode("latin-1")
            with log_lock:
                log_file.write("\t".join([str(number), text] + fields) + "\n")
                log_file.flush()
            target = text.split(" ")[1] if text.count(" ") >= 2 else "/"
            if target.startswith("http://"):
                target = "/" + target[len("http://"):].partition("/")[2]
            if not respond(conn, number, target):
                return
            if any(f.lower() == "connection: close" for f in fields):
                return
    except OSError:
        pass
    finally:
        reader.close()
        conn.close()


def exit_with_parent(parent):
    """A test that crashes cannot stop its server: then the server stops itself."""
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    global log_file
    threading.Thread(target=exit_with_parent, args=(os.getppid(),), daemon=True).start()
    log_file = open(sys.argv[1], "a", encoding="latin-1")
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print(listener.getsockname()[1], flush=True)
    number = 0
    while True:
        conn, _ = listener.accept()
        number += 1
        threading.Thread(target=serve, args=(conn, number), daemon=True).start()


if __name__ == "__main__":
    main()
