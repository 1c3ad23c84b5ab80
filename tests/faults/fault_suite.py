#!/usr/bin/env python3
"""Network faults end to end: the real zelm_fetch against fault_server.py.

Usage: fault_suite.py ZELM_FETCH EDITION [FaultSuite.test_NAME ...]

Every case walks all 8,700 codes through http_proxy pointed at a loopback
server that this script starts and stops by its process id. A good page must
come out exactly as when it is the only page of a walk; a page whose
download breaks off, stalls or cannot be decoded must come out as nothing.
"""
import concurrent.futures
import contextlib
import fcntl
import gzip
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fault_server  # noqa: E402
import portal_pages  # noqa: E402

FETCH = None
EDITION = None
FIRST_CODE, LAST_CODE = 1300, 9999
ALL_CODES = list(range(FIRST_CODE, LAST_CODE + 1))
URL_OPEN_ERROR = "URLオープンエラー".encode("cp932")
PROXY_VARIABLES = ("http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                   "ALL_PROXY", "no_proxy", "NO_PROXY")


def code_path(code):
    base = "/biz/independent/" if EDITION == "independent" else "/biz/consolidate/"
    return "%s%04d.html" % (base, code)


class Walk:
    """What one run of zelm_fetch did: its output and the server's request log."""

    def __init__(self, status, out, err, log):
        self.status, self.out, self.err = status, out, err
        self.requests = [line.split(" ") for line in log.splitlines()]

    def connections(self):
        return len({r[0] for r in self.requests})

    def codes_requested(self):
        codes = []
        for request in self.requests:
            match = re.search(r"/(\d{4})\.html$", request[1])
            if match and code_path(int(match.group(1))) in request[1]:
                codes.append(int(match.group(1)))
        return codes

    def open_errors(self):
        return self.err.count(URL_OPEN_ERROR)


@contextlib.contextmanager
def serving(plan, files):
    """Runs fault_server.py on plan (path -> action; files: name -> bytes) in
    a scratch folder; gives the folder, the server's port and its log's path."""
    folder = tempfile.mkdtemp(prefix="zelm-faults-")
    server = None
    try:
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        for action in plan.values():
            if "file" in action:
                action["file"] = os.path.join(folder, action["file"])
        plan_path, log_path = os.path.join(folder, "plan.json"), os.path.join(folder, "requests.log")
        with open(plan_path, "w") as f:
            json.dump(plan, f)
        server = subprocess.Popen([sys.executable, os.path.join(HERE, "fault_server.py"),
                                   plan_path, log_path], stdout=subprocess.PIPE)
        port = int(server.stdout.readline())
        yield folder, port, log_path
    finally:
        if server is not None:
            server.kill()  # by its pid, the one this walk started
            server.wait()
            server.stdout.close()
        shutil.rmtree(folder, ignore_errors=True)


def proxy_env(port):
    env = {k: v for k, v in os.environ.items() if k not in PROXY_VARIABLES}
    env["http_proxy"] = "http://127.0.0.1:%d" % port
    return env


def walk(plan, files):
    """Serves plan and runs one walk."""
    with serving(plan, files) as (folder, port, log_path):
        run = subprocess.run([FETCH], cwd=folder, env=proxy_env(port), capture_output=True,
                             timeout=600)
        with open(log_path) as f:
            log = f.read()
        w = Walk(run.returncode, run.stdout, run.stderr, log)
        w.plan = plan
        w.silent = silent_codes(plan, files)
        return w


def silent_codes(plan, files):
    """Codes whose first ask gets no byte at all before the server hangs up:
    the only ones that may be asked a second time, on a new connection."""
    silent = set()
    for path, action in plan.items():
        match = re.search(r"/(\d{4})\.html$", path)
        if not match or action.get("kind") != "break" or action["offset"] >= 0:
            continue
        data = files[os.path.basename(action["file"])]
        h, _ = fault_server.framed(200, "OK", data, action.get("chunked", False),
                                   action.get("encoding"), coding=action)
        if len(h) + action["offset"] <= 0:
            silent.add(int(match.group(1)))
    return silent


def plan_kind(w, code):
    return w.plan.get(code_path(code), {}).get("kind", "404")


def split_blocks(out):
    """Company blocks of a walk's output in order, as (code, bytes); a header
    line is the only kind of line that begins with two digits."""
    blocks = []
    for line in out.splitlines(keepends=True):
        if line[:2].isdigit():
            blocks.append([int(line.split(b",")[0]), line])
        elif blocks:
            blocks[-1][1] += line
        else:
            blocks.append([None, line])
    return [tuple(b) for b in blocks]


def table_end(page):
    """Byte offsets of the start of the table's end line and of the byte after
    its line end: a break before the first leaves the table unfinished, one
    at or after the second comes after the parser has all it needs."""
    at = page.index(portal_pages.TABLE_END.encode())
    return page.rindex(b"\n", 0, at) + 1, page.index(b"\n", at) + 1


def body_delivered(framed_body, cut):
    """Bytes of page text that a chunked reply cut after `cut` bytes delivers."""
    delivered, at = 0, 0
    while at < cut:
        line_end = framed_body.index(b"\r\n", at)
        size = int(framed_body[at:line_end], 16)
        start = line_end + 2
        if size == 0 or start >= cut:
            break
        delivered += min(size, cut - start)
        at = start + size + 2
    return delivered


class Page:
    """One synthetic page and its block as a walk with nothing else gives it."""

    def __init__(self, seed, **layout):
        self.data, self.name = portal_pages.make_page(seed, EDITION, FIRST_CODE, **layout)
        self.periods = layout.get("periods", 3)
        self.file = "page%d.html" % seed
        self.alone = None  # the block after its code: b",NAME,N\n" and the rows

    def block(self, code):
        return b"%d" % code + self.alone


def fetch_alone(test, pages):
    """Walks once per page with that page as the only one (in parallel) and
    keeps each block; checks what every clean walk must show."""
    def one(page):
        return page, walk({code_path(FIRST_CODE): {"kind": "page", "file": page.file}},
                          {page.file: page.data})
    with concurrent.futures.ThreadPoolExecutor(len(pages)) as pool:
        for page, w in pool.map(one, pages):
            test.assertEqual(w.status, 0)
            header = b"%d,%s,%d\n" % (FIRST_CODE, page.name.encode("cp932"), page.periods)
            test.assertTrue(w.out.startswith(header), w.out[:200])
            rows = len(portal_pages.labels_of(EDITION))
            test.assertEqual(w.out.count(b"\n"), 1 + rows)
            test.assertEqual(w.err, header)
            test.assertEqual(w.codes_requested(), ALL_CODES)
            test.assertEqual(w.connections(), 1, "a clean walk keeps its one connection")
            test.assertTrue(all(r[2] == "zelm_fetch" for r in w.requests))
            page.alone = w.out[len(b"%d" % FIRST_CODE):]


def fifo_writer(path):
    """The write end of the FIFO at path once some reader has it open."""
    try:
        return os.open(path, os.O_WRONLY | os.O_NONBLOCK)
    except OSError:  # no reader yet
        return None


def wait_for(check, seconds):
    """check()'s first true value within seconds, else None."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    return None


def pending_bytes(fd):
    return int.from_bytes(fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4), sys.byteorder)


def pipe_filled(fd, quiet=1.0):
    """True once the pipe holds bytes and has taken none for quiet seconds:
    its writer is blocked in a write."""
    before = pending_bytes(fd)
    time.sleep(quiet)
    return before > 0 and pending_bytes(fd) == before


def read_all(fd):
    out = bytearray()
    while True:
        piece = os.read(fd, 65536)
        if not piece:
            return bytes(out)
        out += piece


class FaultSuite(unittest.TestCase):
    def check_walk(self, w, good, maybe=None, silent=None):
        """good: code -> Page that must come out; maybe: code -> Page that may
        come out whole or not at all. Everything else must come out as
        nothing. silent: codes whose first ask may get no byte of a reply
        (besides the plan's own). Returns the codes that came out."""
        maybe = maybe or {}
        self.assertEqual(w.status, 0)
        asked = w.codes_requested()
        once = [c for i, c in enumerate(asked) if i == 0 or asked[i - 1] != c]
        self.assertEqual(once, ALL_CODES, "each code in order")
        # A request that got no byte of reply on a kept connection that died
        # is made once more on a new one; after any byte, never.
        again = [c for i, c in enumerate(asked) if i and asked[i - 1] == c]
        self.assertEqual(len(again), len(set(again)), "asked more than twice")
        allowed = w.silent | (silent or set())
        self.assertEqual([c for c in again if c not in allowed], [], "asked again after a reply began")
        blocks = split_blocks(w.out)
        codes = [code for code, _ in blocks]
        self.assertEqual(codes, sorted(codes))
        self.assertEqual(len(codes), len(set(codes)))
        for code, block in blocks:
            page = good.get(code) or maybe.get(code)
            self.assertIsNotNone(page, "code %s came out: %r" % (code, block[:120]))
            self.assertEqual(block, page.block(code), "code %d differs from its page alone" % code)
        missing = sorted(set(good) - set(codes))
        self.assertEqual(missing, [], "good pages that did not come out")
        progress = [line + b"\n" for line in w.err.split(b"\n") if line[:4].isdigit()]
        self.assertEqual(progress, [block.split(b"\n")[0] + b"\n" for _, block in blocks])
        return set(codes)

    def test_midbody_close(self):
        """The server closes the connection after every byte offset of a page."""
        page = Page(11, before=4, after=8)
        fetch_alone(self, [page])
        start, end = table_end(page.data)
        cuts = list(range(0, len(page.data) + 1))
        self.assertLessEqual(2 * len(cuts), len(ALL_CODES))
        plan, good, maybe, silent = {}, {}, {}, 0
        for i, cut in enumerate(cuts):
            broken, after = FIRST_CODE + 2 * i, FIRST_CODE + 2 * i + 1
            plan[code_path(broken)] = {"kind": "break", "file": page.file, "offset": cut}
            plan[code_path(after)] = {"kind": "page", "file": page.file}
            good[after] = page
            if cut >= end:
                good[broken] = page
            elif cut >= start:
                maybe[broken] = page
            else:
                silent += 1
        w = walk(plan, {page.file: page.data})
        out = self.check_walk(w, good, maybe)
        # Each broken page is reported once, as a page that cannot be had.
        self.assertEqual(w.open_errors(), silent + len(set(maybe) - out))

    def test_header_cut(self):
        """The server closes the connection inside the response headers, after
        every byte of them: there is no response, so the page cannot be had."""
        page = Page(16, before=2, after=2)
        fetch_alone(self, [page])
        head, _ = fault_server.framed(200, "OK", page.data)
        plan, good = {}, {}
        for i, cut in enumerate(range(-len(head), 0)):
            broken, after = FIRST_CODE + 2 * i, FIRST_CODE + 2 * i + 1
            plan[code_path(broken)] = {"kind": "break", "file": page.file, "offset": cut}
            plan[code_path(after)] = {"kind": "page", "file": page.file}
            good[after] = page
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), len(head), "each cut is reported as an open error")

    def test_midbody_close_chunked(self):
        """As above, for a chunked reply cut anywhere in its framing too."""
        page = Page(12, before=3, after=6)
        fetch_alone(self, [page])
        start, end = table_end(page.data)
        framed = fault_server.chunked(page.data)
        step = max(1, -(-2 * len(framed) // len(ALL_CODES)))
        plan, good, maybe, silent = {}, {}, {}, 0
        for i, cut in enumerate(range(0, len(framed), step)):
            broken, after = FIRST_CODE + 2 * i, FIRST_CODE + 2 * i + 1
            plan[code_path(broken)] = {"kind": "break", "file": page.file, "offset": cut,
                                       "chunked": True}
            plan[code_path(after)] = {"kind": "page", "file": page.file, "chunked": True}
            good[after] = page
            delivered = body_delivered(framed, cut)
            if delivered >= end:
                good[broken] = page
            elif delivered >= start:
                maybe[broken] = page
            else:
                silent += 1
        w = walk(plan, {page.file: page.data})
        out = self.check_walk(w, good, maybe)
        self.assertEqual(w.open_errors(), silent + len(set(maybe) - out))

    def test_stall(self):
        """A server that goes silent costs one short timeout and that page only."""
        page = Page(13)
        fetch_alone(self, [page])
        start, end = table_end(page.data)
        first = page.data.index(portal_pages.TABLE.encode())
        stalls = {1300: -1, 1302: 0, 1304: (first + start) // 2, 1306: end + 200}
        plan = {code_path(c): {"kind": "stall", "file": page.file, "offset": k}
                for c, k in stalls.items()}
        good = {c: page for c in (1301, 1303, 1305, 1307, 9999)}
        good[1306] = page  # the table was whole before the silence
        # Slow but never silent for long: no timeout may cut it.
        plan[code_path(1308)] = {"kind": "trickle", "file": page.file, "pieces": 12, "gap": 0.25}
        good[1308] = page
        for c in good:
            plan.setdefault(code_path(c), {"kind": "page", "file": page.file})
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), 3)

    def test_redirects(self):
        """Redirects of every kind are followed to the page; a loop gives up."""
        page = Page(14, periods=2)
        fetch_alone(self, [page])
        p = {"kind": "page", "file": page.file}
        plan = {
            code_path(1300): {"kind": "redirect", "status": 301, "location": "/moved/1300.html"},
            code_path(1301): {"kind": "redirect", "status": 302,
                              "location": "http://elsewhere.example/moved/1301.html"},
            code_path(1302): {"kind": "redirect", "status": 303, "location": "/moved/1302.html"},
            code_path(1303): {"kind": "redirect", "status": 307, "location": "../moved/1303.html"},
            code_path(1304): {"kind": "redirect", "status": 302, "location": "/hop/1"},
            "/hop/1": {"kind": "redirect", "status": 302, "location": "/hop/2"},
            "/hop/2": {"kind": "redirect", "status": 301, "location": "/moved/1304.html"},
            code_path(1305): {"kind": "redirect", "status": 302, "location": "/loop"},
            "/loop": {"kind": "redirect", "status": 302, "location": "/loop"},
            code_path(1306): {"kind": "redirect", "status": 302, "location": "/gone.html"},
            code_path(1307): dict(p),
        }
        for code in range(1300, 1305):
            plan["/moved/%d.html" % code] = dict(p)
        plan["/biz/moved/1303.html"] = dict(p)
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, {c: page for c in (1300, 1301, 1302, 1303, 1304, 1307)})
        self.assertEqual(w.open_errors(), 1, "only the endless loop is an open error")

    def test_compressed(self):
        """gzip and deflate bodies, whole or chunked, decode to the page; a
        cut or undecodable one gives nothing."""
        page = Page(15, before=40, after=80)
        fetch_alone(self, [page])
        f = page.file
        plan = {
            code_path(1300): {"kind": "page", "file": f, "encoding": "gzip"},
            code_path(1301): {"kind": "page", "file": f, "encoding": "deflate"},
            code_path(1302): {"kind": "page", "file": f, "encoding": "gzip", "chunked": True},
            code_path(1303): {"kind": "page", "file": f, "encoding": "deflate", "chunked": True},
            code_path(1304): {"kind": "break", "file": f, "encoding": "gzip", "offset": 40},
            code_path(1305): {"kind": "page", "file": f, "encoding": "gzip-corrupt"},
            code_path(1306): {"kind": "page", "file": f},
            code_path(1307): {"kind": "break", "file": f, "encoding": "deflate", "offset": 30,
                              "chunked": True},
            code_path(1308): {"kind": "page", "file": f, "encoding": "deflate"},
            code_path(1309): {"kind": "page", "file": f, "encoding": "deflate-raw"},
            code_path(1310): {"kind": "page", "file": f, "encoding": "br-unasked"},
            code_path(1311): {"kind": "page", "file": f, "encoding": "gzip", "chunked": True},
        }
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, {c: page for c in (1300, 1301, 1302, 1303, 1306, 1308, 1309, 1311)})
        self.assertEqual(w.open_errors(), 4)
        accepted = [r[3].split(",") for r in w.requests if r[1].endswith(code_path(1300))]
        self.assertEqual(len(accepted), 1)
        self.assertEqual(sorted(accepted[0]), ["deflate", "gzip"], "only what is decoded")

    def test_compressed_cut(self):
        """A gzip body cut after every byte: only a page whose table decoded
        whole may come out."""
        page = Page(17, before=10, after=20)
        fetch_alone(self, [page])
        start, end = table_end(page.data)
        packed = fault_server.encode(page.data, "gzip")
        plan, good, maybe, silent = {}, {}, {}, 0
        for i, cut in enumerate(range(0, len(packed) + 1)):
            broken, after = FIRST_CODE + 2 * i, FIRST_CODE + 2 * i + 1
            plan[code_path(broken)] = {"kind": "break", "file": page.file, "offset": cut,
                                       "encoding": "gzip"}
            plan[code_path(after)] = {"kind": "page", "file": page.file, "encoding": "gzip"}
            good[after] = page
            decoded = len(zlib.decompressobj(wbits=31).decompress(packed[:cut]))
            if decoded >= end and cut == len(packed):
                good[broken] = page
            elif decoded >= start:
                maybe[broken] = page  # the table may be whole before the cut shows
            else:
                silent += 1
        w = walk(plan, {page.file: page.data})
        out = self.check_walk(w, good, maybe)
        self.assertEqual(w.open_errors(), silent + len(set(maybe) - out))

    def test_gzip_members(self):
        """A gzip body of several members is read to its last member, the
        settlement table across members included; a body that goes on with
        anything but another member is refused."""
        page = Page(41, before=10, after=20)
        fetch_alone(self, [page])
        start, end = table_end(page.data)
        at_table = page.data.index(portal_pages.TABLE.encode())
        inside = (at_table + start) // 2
        name = page.data.index(portal_pages.NAME_LINE_PREFIX.encode())
        f = page.file
        good_cases = [
            {"members": [inside]},                 # a member starts inside the table
            {"members": [at_table]},               # one starts at the table
            {"members": [name, inside, start]},    # several
            {"members": [inside, inside]},         # an empty member between two
            {"members": [inside], "chunked": True},
            {"members": [at_table, start], "chunked": True},
        ]
        refused_cases = [
            {"upto": inside, "tail": "junk"},      # a member, then no gzip
            {"upto": inside, "tail": "zlib"},      # a member, then the zlib format
            {"members": [at_table], "cut": None},  # set below: cut inside member two
            {"upto": inside, "tail": "junk", "chunked": True},
        ]
        packed = fault_server.encode(page.data, "gzip", members=[at_table])
        second = len(gzip.compress(page.data[:at_table]))
        for cut in range(second, len(packed)):
            if len(gzip.decompress(packed[:second])) + len(
                    zlib.decompressobj(wbits=31).decompress(packed[second:cut])) >= inside:
                refused_cases[2]["cut"] = cut
                break
        self.assertIsNotNone(refused_cases[2]["cut"])
        plan, good = {}, {}
        code = FIRST_CODE
        for case in good_cases:
            plan[code_path(code)] = dict(case, kind="page", file=f, encoding="gzip")
            good[code] = page
            code += 1
        refused = []
        for case in refused_cases:
            plan[code_path(code)] = dict(case, kind="page", file=f, encoding="gzip")
            refused.append(code)
            code += 1
        plan[code_path(code)] = {"kind": "page", "file": f, "encoding": "gzip"}
        good[code] = page
        w = walk(plan, {f: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), len(refused), "each refused page is reported")

    def test_compressed_clean_cut(self):
        """A compressed body whose transfer ends cleanly (its length or its
        last chunk says so) before the compressed data ends is cut: mid-table
        it gives nothing and is reported, never a page with half its figures."""
        page = Page(42, before=10, after=20)
        fetch_alone(self, [page])
        start, end = table_end(page.data)
        middle = (page.data.index(portal_pages.TABLE.encode()) + start) // 2
        decoders = {"gzip": lambda: zlib.decompressobj(wbits=31),
                    "deflate": lambda: zlib.decompressobj(),
                    "deflate-raw": lambda: zlib.decompressobj(wbits=-15)}
        plan, code = {}, FIRST_CODE
        for encoding, decoder in decoders.items():
            packed = fault_server.encode(page.data, encoding)
            cut = next(k for k in range(len(packed))
                       if len(decoder().decompress(packed[:k])) >= middle)
            self.assertLess(len(decoder().decompress(packed[:cut])), start)
            for is_chunked in (False, True):
                plan[code_path(code)] = {"kind": "page", "file": page.file, "encoding": encoding,
                                         "cut": cut, "chunked": is_chunked}
                code += 1
        good = {code: page}
        plan[code_path(code)] = {"kind": "page", "file": page.file, "encoding": "gzip"}
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), 6)

    def test_trailers(self):
        """Trailer fields of a chunked reply never change how its body is
        read: Content-Encoding there says nothing about what came before."""
        page = Page(43, before=2, after=2)  # small: the trailer is in before the body is read
        fetch_alone(self, [page])
        f = page.file
        cases = [
            (None, [["Content-Encoding", "gzip"]]),
            (None, [["Content-Encoding", "br"]]),
            (None, [["Content-Encoding", "gzip"], ["Content-Encoding", "deflate"]]),
            ("gzip", [["Content-Encoding", "identity"]]),
            ("gzip", [["Content-Encoding", "deflate"], ["Transfer-Encoding", "chunked"]]),
            ("deflate", [["Content-Encoding", "gzip"], ["Location", "/elsewhere.html"]]),
        ]
        plan, good = {}, {}
        for i, (encoding, trailers) in enumerate(cases):
            plan[code_path(FIRST_CODE + i)] = {"kind": "page", "file": f, "encoding": encoding,
                                               "chunked": True, "trailers": trailers}
            good[FIRST_CODE + i] = page
        w = walk(plan, {f: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), 0)
        self.assertEqual(w.connections(), 1)

    def test_framing(self):
        """A reply is read only under a length and codings the layer is sure
        of: lengths that differ (in either order, in two fields or one list),
        a fold in each field that decides how the body is read, and transfer
        codings besides chunked. Each page comes out whole or is reported;
        none is read cut short or still compressed."""
        page, other = Page(47, before=6, after=12), Page(48, periods=2)
        fetch_alone(self, [page, other])
        whole = len(page.data)
        start, _ = table_end(page.data)
        short = (page.data.index(portal_pages.TABLE.encode()) + start) // 2  # mid-table
        packed = len(fault_server.coded(page.data, ["gzip"]))
        squeezed = len(fault_server.coded(page.data, ["deflate"]))
        n, s, z, d = str(whole), str(short), str(packed), str(squeezed)
        read_cases = [  # (fields, codings)
            (["Content-Length: " + n, "Content-Length: " + n], []),
            (["Content-Length: %s, %s" % (n, n)], []),
            (["Content-Length: " + s, "Transfer-Encoding: chunked"], ["chunked"]),
            (["Content-Length: " + s, "Content-Length: " + n, "Transfer-Encoding: chunked"],
             ["chunked"]),
            (["Content-Encoding:\r\n gzip", "Content-Length: " + z], ["gzip"]),
            (["Content-Encoding: \r\n\tdeflate", "Content-Length: " + d], ["deflate"]),
            (["Content-Encoding:\r\n gzip", "Transfer-Encoding: chunked"], ["gzip", "chunked"]),
            (["X-Note: one\r\n two", "Content-Length: " + n], []),
            (["Transfer-Encoding: gzip, chunked"], ["gzip", "chunked"]),
            (["Transfer-Encoding: x-gzip, chunked"], ["gzip", "chunked"]),
            (["Transfer-Encoding: deflate, chunked"], ["deflate", "chunked"]),
            (["Transfer-Encoding: gzip", "Transfer-Encoding: chunked"], ["gzip", "chunked"]),
        ]
        refused_cases = [
            (["Content-Length: " + n, "Content-Length: " + s], []),
            (["Content-Length: " + s, "Content-Length: " + n], []),
            (["Content-Length: %s, %s" % (n, s)], []),
            (["Content-Length: %s, %s" % (s, n)], []),
            (["Content-Length: %s, %s" % (n, n), "Content-Length: " + s], []),
            (["Content-Length:\r\n " + n], []),
            (["Content-Length: %s,\r\n %s" % (s, n)], []),
            (["Transfer-Encoding:\r\n chunked"], ["chunked"]),
            (["Transfer-Encoding: gzip,\r\n chunked"], ["gzip", "chunked"]),
            (["Transfer-Encoding: gzip", "Content-Length: " + z], ["gzip"]),
            (["Transfer-Encoding: br, chunked"], ["chunked"]),
            (["Transfer-Encoding: chunked, gzip"], ["gzip", "chunked"]),
            (["Transfer-Encoding: chunked, chunked"], ["chunked", "chunked"]),
            (["Transfer-Encoding: gzip, chunked", "Content-Encoding: gzip"],
             ["gzip", "gzip", "chunked"]),
        ]
        plan, good, refused = {}, {}, []
        code = FIRST_CODE
        for cases, comes_out in ((read_cases, True), (refused_cases, False)):
            for fields, codings in cases:
                # The case, then a good page on what is left of its connection.
                plan[code_path(code)] = {"kind": "framed", "file": page.file, "fields": fields,
                                         "codings": codings}
                plan[code_path(code + 1)] = {"kind": "page", "file": other.file}
                good[code + 1] = other
                if comes_out:
                    good[code] = page
                else:
                    refused.append(code)
                code += 2
        # Without chunked the body ends where the connection does.
        plan[code_path(code)] = {"kind": "framed", "file": page.file, "codings": ["gzip"],
                                 "fields": ["Transfer-Encoding: gzip"], "close": True}
        good[code] = page
        # A folded Location: libcurl would follow its first line, to another page.
        plan[code_path(code + 1)] = {"kind": "framed", "file": page.file, "status": 302,
                                     "fields": ["Location: /moved/\r\n %d.html" % (code + 1),
                                                "Content-Length: " + n]}
        plan["/moved/"] = {"kind": "page", "file": other.file}
        refused.append(code + 1)
        plan[code_path(code + 2)] = {"kind": "page", "file": page.file, "encoding": "gzip"}
        good[code + 2] = page
        w = walk(plan, {page.file: page.data, other.file: other.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), len(refused), "each refused page is reported")

    def test_error_status(self):
        """A final status other than 2xx gives no company, whatever its body
        holds, and is no fault to report: a 503 that sends a whole, stale
        profile page back is skipped like a 404."""
        page = Page(49)
        fetch_alone(self, [page])
        plan, good = {}, {}
        code = FIRST_CODE
        for status in (404, 410, 500, 502, 503, 302):  # the 302 has no Location to follow
            plan[code_path(code)] = {"kind": "status", "status": status, "file": page.file}
            plan[code_path(code + 1)] = {"kind": "page", "file": page.file}
            good[code + 1] = page
            code += 2
        plan[code_path(code)] = {"kind": "redirect", "status": 302, "location": "/moved/503.html"}
        plan["/moved/503.html"] = {"kind": "status", "status": 503, "file": page.file}
        plan[code_path(code + 1)] = {"kind": "status", "status": 203, "file": page.file}
        good[code + 1] = page
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), 0)
        self.assertEqual(w.connections(), 1)

    def test_hangup(self):
        """A server that closes a kept connection after every reply without
        saying so: a request that got no byte of reply is made once more on a
        new connection, so no page is lost; one that got a byte never is."""
        page = Page(44, before=4, after=8)
        fetch_alone(self, [page])
        good = {code: page for code in ALL_CODES[::25]}
        for how in ("reply", "next", "next-reset"):
            with self.subTest(hangup=how):
                plan = {"*": {"hangup": how}}
                for code in good:
                    plan[code_path(code)] = {"kind": "page", "file": page.file}
                w = walk(plan, {page.file: page.data})
                # Each first ask on a connection that was then closed got nothing.
                self.check_walk(w, good, silent=set(ALL_CODES))
                self.assertEqual(w.open_errors(), 0)
                if how != "reply":
                    self.assertGreaterEqual(w.connections(), len(ALL_CODES))
        # The ask after the hang-up gets the first K bytes of a status line.
        cases = (0, 1, 5, 12, 16, 17)
        plan, good, silent, broken = {}, {}, set(), []
        code = FIRST_CODE
        for _ in range(4):
            for sent in cases:
                plan[code_path(code)] = {"kind": "page", "file": page.file,
                                         "hangup": "next-partial:%d" % sent}
                plan[code_path(code + 1)] = {"kind": "page", "file": page.file}
                good[code] = page
                if sent == 0:
                    good[code + 1] = page
                    silent.add(code + 1)
                else:
                    broken.append(code + 1)
                code += 2
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, good, silent=silent)
        asked = w.codes_requested()
        self.assertEqual([c for c in broken if asked.count(c) != 1], [], "asked once only")
        self.assertEqual(w.open_errors(), len(broken))

    def test_signal_during_lookup(self):
        """Ctrl+C while a block is being written and a name lookup is still
        running in a thread of libcurl's own: the block is finished first,
        then the program ends by the signal. (A block is smaller than a
        pipe's atomic write, so a write that waits for room has written
        none of it yet: the signal must wait for all of it.) The lookup hangs because the
        walk runs in a mount namespace of its own where /etc/nsswitch.conf
        is a FIFO that this test holds open and never writes (and where the
        name server, should the lookup ever go on, is on loopback)."""
        page = Page(45)
        fetch_alone(self, [page])
        plan = {code_path(FIRST_CODE): {"kind": "redirect", "status": 302,
                                        "location": "http://lookup.invalid/page.html"}}
        good = list(range(FIRST_CODE + 1, FIRST_CODE + 41))
        for code in good:
            plan[code_path(code)] = {"kind": "page", "file": page.file}
        with serving(plan, {page.file: page.data}) as (folder, port, _):
            nsswitch, resolv = os.path.join(folder, "nsswitch"), os.path.join(folder, "resolv")
            os.mkfifo(nsswitch)
            with open(resolv, "w") as f:
                f.write("nameserver 127.0.0.1\n")
            env = proxy_env(port)
            env["no_proxy"] = "lookup.invalid"  # reached directly: its name is looked up
            unshare = ["unshare", "--mount"] if os.geteuid() == 0 else [
                "unshare", "--user", "--map-root-user", "--mount"]
            script = ('{ [ ! -e /etc/resolv.conf ] || mount --bind "$1" /etc/resolv.conf; } && '
                      'mount --bind "$0" /etc/nsswitch.conf && exec "$2"')
            command = unshare + ["sh", "-c", script, nsswitch, resolv, FETCH]
            out_read, out_write = os.pipe()
            fcntl.fcntl(out_write, fcntl.F_SETPIPE_SZ, 4096)  # a few blocks fill it
            with open(os.path.join(folder, "err"), "wb") as err:
                fetch = subprocess.Popen(command, cwd=folder, env=env, stdout=out_write,
                                         stderr=err)
            os.close(out_write)
            writer = None
            try:
                writer = wait_for(lambda: fifo_writer(nsswitch), 20)
                self.assertIsNotNone(writer, "the lookup never read /etc/nsswitch.conf")
                # The page behind the lookup is given up at the connect
                # timeout; the walk goes on while the lookup still hangs.
                self.assertTrue(wait_for(lambda: pipe_filled(out_read), 30),
                                "no block was written while the lookup hung")
                threads = len(os.listdir("/proc/%d/task" % fetch.pid))
                self.assertGreaterEqual(threads, 2, "the lookup's thread has ended")
                before = pending_bytes(out_read)
                os.kill(fetch.pid, signal.SIGINT)
                time.sleep(0.5)  # time enough for a signal that is not held
                out = read_all(out_read)
                status = fetch.wait(timeout=60)
            finally:
                if fetch.poll() is None:
                    fetch.kill()  # by its pid
                    fetch.wait()
                if writer is not None:
                    os.close(writer)
                os.close(out_read)
            with open(os.path.join(folder, "err"), "rb") as f:
                errors = f.read()
        self.assertEqual(status, -signal.SIGINT)
        self.assertEqual(errors.count(URL_OPEN_ERROR), 1, "the looked-up page is reported")
        blocks = split_blocks(out)
        written = len(split_blocks(out[:before]))
        self.assertGreaterEqual(written, 2)
        self.assertEqual(len(blocks), written + 1, "the block being written, then no more")
        for (code, block), expected in zip(blocks, good):
            self.assertEqual(code, expected)
            self.assertEqual(block, page.block(code), "block %d cut by the signal" % code)

    def test_ignored_signals(self):
        """A signal that whoever started the walk ignores (nohup; a script's
        background job ignores Ctrl+C and Ctrl+\\) stays ignored: the walk
        goes on to its end."""
        page = Page(46)
        fetch_alone(self, [page])
        good = {code: page for code in ALL_CODES[::400]}
        for number in (signal.SIGHUP, signal.SIGINT, signal.SIGQUIT):
            plan = {code_path(code): {"kind": "page", "file": page.file} for code in good}
            with self.subTest(signal=number.name), serving(plan, {page.file: page.data}) as (
                    folder, port, log_path):
                fetch = subprocess.Popen([FETCH], cwd=folder, env=proxy_env(port),
                                         stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                         preexec_fn=lambda: signal.signal(number, signal.SIG_IGN))
                try:
                    first = fetch.stderr.readline()  # the first block is out
                    fetch.send_signal(number)
                    out, err = fetch.communicate(timeout=120)
                finally:
                    if fetch.poll() is None:
                        fetch.kill()  # by its pid
                        fetch.wait()
                with open(log_path) as f:
                    log = f.read()
                w = Walk(fetch.returncode, out, first + err, log)
                w.plan, w.silent = plan, set()
                self.check_walk(w, good)

    def test_overrun(self):
        """Bytes after the end of a reply, read with it or left waiting on the
        kept connection: the connection ends there, the next code is asked on
        a new one, and no page is filed under another code."""
        # The short length counts characters: Japanese text after the table
        # keeps the table inside the counted bytes.
        page, other = Page(31, before=4, after=120), Page(32, periods=2)
        fetch_alone(self, [page, other])
        self.assertGreater(fault_server.characters(page.data), table_end(page.data)[1])
        cases = [(extra, align, chunked) for extra in ("junk", "reply", "short")
                 for align in (False, True) for chunked in (False, True)
                 if not (extra == "short" and chunked)]
        plan, good, faults = {}, {}, []
        code = FIRST_CODE
        for _ in range(20):
            for extra, align, chunked in cases:
                # The fault, a code without a page, then a different good page.
                plan[code_path(code)] = {"kind": "overrun", "file": page.file, "extra": extra,
                                         "align": align, "chunked": chunked}
                plan[code_path(code + 2)] = {"kind": "page", "file": other.file}
                good[code], good[code + 2] = page, other
                faults.append(code)
                code += 3
        w = walk(plan, {page.file: page.data, other.file: other.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), 0)
        connection = {}
        for request in w.requests:
            match = re.search(r"/(\d{4})\.html$", request[1])
            if match:
                connection[int(match.group(1))] = request[0]
        for code in faults:
            self.assertNotEqual(connection[code], connection[code + 1],
                                "code %d asked on the connection of the overrun before it" % (code + 1))
        self.assertEqual(w.connections(), 1 + len(faults), "a clean reply keeps its connection")

    def test_endless(self):
        """A page that never ends, fast or a byte at a time, is given up on
        once it passes the size or the time limit; the walk goes on."""
        page = Page(33)
        fetch_alone(self, [page])
        plan = {code_path(1300): {"kind": "endless", "file": page.file, "gap": 0},
                code_path(1302): {"kind": "endless", "file": page.file, "gap": 0.5},
                code_path(1304): {"kind": "endless", "file": page.file, "gap": 0, "chunked": False}}
        good = {c: page for c in (1301, 1303, 1305, 9999)}
        for c in good:
            plan[code_path(c)] = {"kind": "page", "file": page.file}
        w = walk(plan, {page.file: page.data})
        self.check_walk(w, good)
        self.assertEqual(w.open_errors(), 3)

    def test_random_walk(self):
        """All 8,700 codes with a seeded mix of good pages, errors and faults."""
        pages = [Page(21, periods=3), Page(22, periods=2, groups=(5,), before=150, after=220),
                 Page(23, periods=1, groups=(2, 9, 15)), Page(24, periods=3, groups=()),
                 Page(25, periods=2, groups=(11,), before=80, after=300)]
        fetch_alone(self, pages)
        rng = random.Random(8700)
        plan, files, good, faults = {}, {p.file: p.data for p in pages}, {}, 0
        for code in ALL_CODES:
            page = rng.choice(pages)
            start, end = table_end(page.data)
            roll = rng.random()
            path = code_path(code)
            if roll < 0.22:
                plan[path] = {"kind": "page", "file": page.file, "chunked": rng.random() < 0.3}
                good[code] = page
            elif roll < 0.28:
                plan[path] = {"kind": "page", "file": page.file,
                              "encoding": rng.choice(["gzip", "deflate"]),
                              "chunked": rng.random() < 0.5}
                good[code] = page
            elif roll < 0.31:
                plan[path] = {"kind": "redirect", "status": rng.choice([301, 302, 307]),
                              "location": "/moved/%d.html" % code}
                plan["/moved/%d.html" % code] = {"kind": "page", "file": page.file}
                good[code] = page
            elif roll < 0.32:
                plan[path] = {"kind": "unframed", "file": page.file}
                good[code] = page
                faults += 1  # its end closes the connection
            elif roll < 0.55:
                pass  # 404
            elif roll < 0.63:
                plan[path] = {"kind": "status", "status": rng.choice([500, 500, 503])}
            elif roll < 0.75:
                # Broken before the table is whole: nothing may come out.
                plan[path] = {"kind": "break", "file": page.file,
                              "offset": rng.randint(0, start - 1)}
                faults += 1
            elif roll < 0.78:
                # Broken after the table: the page is whole, and the next one
                # must not suffer from the broken rest.
                plan[path] = {"kind": "break", "file": page.file,
                              "offset": rng.randint(end, len(page.data) - 1)}
                good[code] = page
                faults += 1
        w = walk(plan, files)
        self.check_walk(w, good)
        self.assertLessEqual(w.connections(), 1 + faults)
        self.assertEqual(w.open_errors(), sum(1 for a in plan.values() if a["kind"] == "break")
                         - sum(1 for c in good if plan.get(code_path(c), {}).get("kind") == "break"))


def main():
    global FETCH, EDITION
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    FETCH, EDITION = os.path.abspath(sys.argv[1]), sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])


if __name__ == "__main__":
    main()
