"""The object stores behind the emulator: s3rver and azurite (from npm, run on
loopback while the emulator runs) and the emulator's S3 route.

s3rver checks only the key id of a request (it knows S3RVER), not its
signature. So the driver reaches S3 through the route /__s3/ of the emulator,
which checks every Signature Version 4 request against the keys that the
accounts hand out, records it in the account's request log, plays the faults
scripted for it, and forwards it to s3rver under the key id S3RVER. A key id
that no account handed out is forwarded as it is (s3rver refuses it with
InvalidAccessKeyId). Whatever s3rver answers passes back as it is: its
status, its headers (less those of its connection) and its body, streamed
as it arrives; only a scripted fault changes a reply. So every listing and
every range the driver reads is s3rver's own. Azure requests go straight to
azurite, which checks Shared Key signatures itself."""

import base64
import concurrent.futures
import ctypes
import email.utils
import hashlib
import hmac
import html
import http.client
import os
import re
import signal
import socket
import ssl
import subprocess
import threading
import time
from urllib.parse import parse_qs, parse_qsl, quote, unquote

from . import listings, state

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
BIN = os.path.join(ROOT, "node_modules", ".bin")
S3_PREFIX = "/__s3"
S3RVER_KEY = "S3RVER"
# The development account that azurite knows.
AZURITE_ACCOUNT = "devstoreaccount1"
AZURITE_KEY = "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw=="
AZURE_VERSION = "2021-08-06"

_processes = []
_info = {}
# What this emulator wrote into s3rver, which no one else writes: the buckets
# it made and a digest of each object's bytes. A result file written again
# with the same bytes (a command's scripted path that every run shares) is
# left as it stands, so a status reply does not wait on s3rver for nothing.
# A write through the route forgets the objects.
_written_lock = threading.Lock()
_buckets = set()
_written = {}
# The objects this emulator is writing into s3rver, (bucket, key), and when
# the recent writes ended: S3 lists an object once its write is complete,
# s3rver as soon as its first bytes are on disk, so the route leaves out of a
# listing every object whose write had not ended when the listing began.
_writing = set()
_ended = {}


def _free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def _die_with_parent():
    # The stores end with the emulator, however it ends.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _wait_for(port, process, seconds=60):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if process.poll() is not None:
            return False
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return True
        except OSError:
            time.sleep(0.1)
    return False


def _s3rver_environment():
    """s3rver seals the continuation tokens of its listings (list-type=2) with
    DES, which OpenSSL 3 keeps in its legacy provider: without it every
    listing cut into pages that way fails with InternalError. A Node that
    cannot load that provider runs s3rver as it is."""
    environment = dict(os.environ)
    option = "--openssl-legacy-provider"
    try:
        probe = subprocess.run(["node", option, "-e", "require('crypto').createCipheriv('des', Buffer.alloc(8), "
                                "Buffer.alloc(8))"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               stdin=subprocess.DEVNULL, check=False).returncode
    except OSError:
        probe = None
    if probe == 0:
        environment["NODE_OPTIONS"] = (environment.get("NODE_OPTIONS", "") + " " + option).strip()
    return environment


def start(state_dir, cert, key, ca):
    """Starts s3rver and azurite when npm installed them; returns what
    state.json tells about them."""
    if not os.path.exists(os.path.join(BIN, "s3rver")) or not os.path.exists(os.path.join(BIN, "azurite-blob")):
        return {"stores": False}
    log = open(os.path.join(state_dir, "stores.log"), "ab")
    s3_port = _free_port()
    s3_dir = os.path.join(state_dir, "s3rver-data")
    subprocess.run(["rm", "-rf", s3_dir], check=False)
    os.makedirs(s3_dir, exist_ok=True)
    s3 = subprocess.Popen([os.path.join(BIN, "s3rver"), "-d", s3_dir, "-a", "127.0.0.1", "-p", str(s3_port),
                           "--silent", "--no-vhost-buckets"],
                          stdout=log, stderr=log, stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent,
                          env=_s3rver_environment())
    _processes.append(s3)
    blob_port = _free_port()
    azurite_dir = os.path.join(state_dir, "azurite")
    os.makedirs(azurite_dir, exist_ok=True)
    azurite = subprocess.Popen([os.path.join(BIN, "azurite-blob"), "--blobHost", "127.0.0.1",
                                "--blobPort", str(blob_port), "--inMemoryPersistence", "--silent", "--cert", cert, "--key", key,
                                "--skipApiVersionCheck", "--disableTelemetry"],
                               stdout=log, stderr=log, stdin=subprocess.DEVNULL, preexec_fn=_die_with_parent,
                               cwd=azurite_dir)
    _processes.append(azurite)
    if not _wait_for(s3_port, s3) or not _wait_for(blob_port, azurite):
        stop()
        raise RuntimeError("the object stores did not start (see stores.log)")
    _info.update({"stores": True, "s3rver_port": s3_port, "azurite_port": blob_port, "ca": ca})
    return {"stores": True, "s3rver_port": s3_port, "azurite_port": blob_port,
            "azurite_account": AZURITE_ACCOUNT, "azurite_key": AZURITE_KEY}


def stop():
    for process in _processes:
        if process.poll() is None:
            process.terminate()
    for process in _processes:
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
    del _processes[:]


# ---- Signature Version 4

def _sha256(data):
    return hashlib.sha256(data).hexdigest()


def _hmac(key, text):
    return hmac.new(key, text.encode("utf-8"), hashlib.sha256).digest()


def _encode(text):
    return quote(text, safe="-_.~")


def canonical_query(raw_query):
    pairs = sorted((_encode(k), _encode(v)) for k, v in parse_qsl(raw_query, keep_blank_values=True))
    return "&".join("%s=%s" % pair for pair in pairs)


AUTH = re.compile(r"^AWS4-HMAC-SHA256 Credential=([^/]+)/(\d{8})/([^/]+)/s3/aws4_request,\s*"
                  r"SignedHeaders=([a-z0-9;-]+),\s*Signature=([0-9a-f]{64})$")


def sigv4_signature(method, raw_path, raw_query, headers, signed, amz_date, region, secret):
    canonical_headers = "".join("%s:%s\n" % (name, " ".join((headers.get(name) or "").split())) for name in signed)
    request = "\n".join([method, raw_path, canonical_query(raw_query), canonical_headers, ";".join(signed),
                         headers.get("x-amz-content-sha256") or ""])
    scope = "%s/%s/s3/aws4_request" % (amz_date[:8], region)
    to_sign = "AWS4-HMAC-SHA256\n%s\n%s\n%s" % (amz_date, scope, _sha256(request.encode("utf-8")))
    key = _hmac(("AWS4" + secret).encode("utf-8"), amz_date[:8])
    for part in (region, "s3", "aws4_request"):
        key = _hmac(key, part)
    return hmac.new(key, to_sign.encode("utf-8"), hashlib.sha256).hexdigest()


def _s3_error(code, message):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<Error><Code>%s</Code><Message>%s</Message></Error>'
            % (code, message)).encode("utf-8")


def check_signature(method, raw_path, raw_query, headers, secret):
    """None when the request is signed right with the secret, else the S3 error code."""
    match = AUTH.match(headers.get("Authorization") or "")
    if match is None:
        return "AuthorizationHeaderMalformed"
    _key, day, region, signed_text, signature = match.groups()
    signed = signed_text.split(";")
    amz_date = headers.get("x-amz-date") or ""
    if not amz_date.startswith(day):
        return "AuthorizationHeaderMalformed"
    # Every x-amz- header sent, the range and the host must be signed.
    for name in [n.lower() for n in headers.keys()]:
        if (name.startswith("x-amz-") or name in ("host", "range")) and name not in signed:
            return "AccessDenied"
    expected = sigv4_signature(method, raw_path, raw_query, headers, signed, amz_date, region, secret)
    return None if hmac.compare_digest(expected, signature) else "SignatureDoesNotMatch"


# ---- the S3 route

def handle_s3(handler, method, raw_path, raw_query):
    headers = handler.headers
    match = AUTH.match(headers.get("Authorization") or "")
    key_id = match.group(1) if match else None
    found = state.find_s3_key(key_id) if key_id else None
    # The route's own connection to s3rver names s3rver as the host.
    forward_headers = {k: v for k, v in headers.items() if k.lower() not in _HOP_BY_HOP + ("host",)}
    account = None
    if found is not None:
        account, key = found
        handler.record(account, {"method": method, "path": raw_path, "query": raw_query,
                                 "headers": {k: v for k, v in headers.items()}, "body": "", "body_hex": ""})
        problem = check_signature(method, raw_path, raw_query, headers, key["secret"])
        if problem is None and key.get("token") and headers.get("x-amz-security-token") != key["token"]:
            problem = "InvalidToken"
        if problem is None and key.get("expired"):
            return _reply(handler, method, 400, _s3_error("ExpiredToken", "The provided token has expired."))
        if problem is not None:
            return _reply(handler, method, 403, _s3_error(problem, "The request was refused."))
        forward_headers["Authorization"] = headers["Authorization"].replace("Credential=" + key_id + "/",
                                                                            "Credential=" + S3RVER_KEY + "/")
    if method not in ("GET", "HEAD"):
        forget_written()
    endless = listings.s3_listing(raw_path[len(S3_PREFIX):], parse_qs(raw_query)) if method == "GET" else None
    if endless is not None:
        return _reply(handler, method, 200, endless)
    fault = account.take_fault(method, raw_path + ("?" + raw_query if raw_query else "")) if account else None
    action = fault.get("action") if fault else None
    if action == "reset":
        return handler._reset()
    if action == "drop":
        return handler._drop()
    if action == "stall":
        return handler._stall(float(fault.get("seconds", 300)))
    if action == "slowdown":
        return _reply(handler, method, 503, _s3_error("SlowDown", "Please reduce your request rate."))
    if action == "expired_token":
        return _reply(handler, method, 400, _s3_error("ExpiredToken", "The provided token has expired."))
    target = raw_path[len(S3_PREFIX):] or "/"
    if action == "oversize":
        forward_headers = {k: v for k, v in forward_headers.items() if k.lower() != "range"}
        _status, _headers, whole = _forward(method, target, raw_query, forward_headers)
        return _oversize(handler, fault, whole)
    if action == "reply":
        return _reply(handler, method, int(fault.get("status", 200)), fault.get("body", "").encode("utf-8"),
                      [("Content-Type", fault.get("content_type", "application/xml"))] +
                      list(fault.get("headers", {}).items()))
    if action == "ignore_range":
        forward_headers = {k: v for k, v in forward_headers.items() if k.lower() != "range"}
    listing_began = time.time() if method == "GET" and "prefix=" in raw_query else None
    if action in (None, "ignore_range") and listing_began is None:
        # Nothing to change in the body: it passes through as s3rver sends it,
        # so a large range costs the emulator neither memory nor a wait.
        return _relay(handler, method, target, raw_query, forward_headers)
    status, reply_headers, body = _forward(method, target, raw_query, forward_headers)
    if listing_began is not None:
        body = _without_keys(body, _unfinished_at(target, listing_began))
    if action == "truncate" and body:
        return _reply(handler, method, status, body[:len(body) // 2], reply_headers, declared=len(body), close=True)
    if action == "shift_sizes":
        # The listing tells sizes that differ from the objects' by "by" bytes
        # (directory markers keep their 0).
        body = re.sub(rb"<Size>([1-9]\d*)</Size>",
                      lambda m: b"<Size>%d</Size>" % (int(m.group(1)) + int(fault.get("by", 0))), body)
    if action == "reset_mid_body" and body:
        return _reply(handler, method, status, body[:len(body) // 2], reply_headers, declared=len(body), reset=True)
    if action == "trickle" and method == "GET":
        content_type = dict((k.lower(), v) for k, v in reply_headers).get("content-type", "application/octet-stream")
        return handler._trickle(status, body, content_type, float(fault.get("rate", 5)), 0, reply_headers)
    return _reply(handler, method, status, body, reply_headers)


# Headers that belong to one connection, not to the reply (RFC 7230, 6.1),
# and the ones the route's own server writes (its Date and Server): s3rver's
# stay behind, every other header of its reply passes on.
_HOP_BY_HOP = ("connection", "keep-alive", "proxy-authenticate", "proxy-authorization", "te", "trailer",
               "transfer-encoding", "upgrade")
_OWN_HEADERS = _HOP_BY_HOP + ("date", "server")
# The most a relayed body's read takes at once. Each read takes what the
# socket holds, so a piece leaves as soon as it came and the client's first
# bytes wait for no more than s3rver sent; under load the pieces grow, and
# the route's cost per byte falls with them.
_RELAY_BUFFER = 1024 * 1024


def _ask_s3rver(method, target, raw_query, headers):
    """Sends the request to s3rver over a connection of its own, which s3rver
    closes after its reply: a reply whose body ends before its length ends
    with the connection, not with s3rver's idle time."""
    connection = http.client.HTTPConnection("127.0.0.1", _info["s3rver_port"], timeout=60)
    try:
        connection.request(method, target + ("?" + raw_query if raw_query else ""), None,
                           dict(headers, Connection="close"))
        response = connection.getresponse()
    except BaseException:
        connection.close()
        raise
    passed = [(k, v) for k, v in response.getheaders() if k.lower() not in _OWN_HEADERS]
    return connection, response, passed


def _forward(method, target, raw_query, headers):
    """s3rver's reply, its body read whole (what a fault changes)."""
    connection, response, passed = _ask_s3rver(method, target, raw_query, headers)
    try:
        try:
            body = response.read()
        except http.client.IncompleteRead as short:
            body = short.partial
        return response.status, passed, body
    finally:
        connection.close()


def _relay(handler, method, target, raw_query, headers):
    """Forwards the request and passes s3rver's reply on to the client as it
    arrives: its status, its headers and its body, byte for byte. A body that
    ends before its length ends the client's connection there too."""
    connection, response, passed = _ask_s3rver(method, target, raw_query, headers)
    try:
        length = response.getheader("Content-Length")
        if method == "HEAD" or length is None:
            return _reply(handler, method, response.status, response.read(), passed)
        _send_head(handler, response.status, passed)
        if not _relay_body(response.fp, handler.wfile, int(length)):
            # The client went away, or s3rver did mid-body: the client sees a
            # reply shorter than its length and the connection closed.
            handler.close_connection = True
    finally:
        connection.close()


def _send_head(handler, status, passed):
    handler.send_response(status)
    for name, value in passed:
        handler.send_header(name, value)
    handler.end_headers()


def _relay_body(source, sink, length):
    """Copies `length` bytes from the buffered reader `source` to `sink`
    through one buffer, each piece as it arrives (no copy of its own in
    between). False when either side ends first."""
    view = memoryview(bytearray(max(1, min(length, _RELAY_BUFFER))))
    try:
        while length > 0:
            got = source.readinto1(view[:length] if length < len(view) else view)
            if not got:
                return False
            sink.write(view[:got])
            length -= got
    except (OSError, ValueError, http.client.HTTPException):
        return False
    return True


def _oversize(handler, fault, whole):
    """Answers a ranged read as a store that ignores ranges does, with the
    whole object (status 200), here grown with blanks to fault["bytes"]
    bytes: a large result file. Notes in the fault's "sent" list how many
    bytes the client took before it closed the connection."""
    total = max(int(fault.get("bytes", 64 << 20)), len(whole))
    handler.close_connection = True
    handler.send_response(200)
    handler.send_header("Content-Type", "application/octet-stream")
    handler.send_header("Content-Length", str(total))
    handler.end_headers()
    sent = 0
    try:
        handler.wfile.write(whole)
        sent = len(whole)
        piece = b" " * (64 * 1024)
        while sent < total:
            handler.wfile.write(piece[:total - sent])
            sent += min(len(piece), total - sent)
        handler.wfile.flush()
    except (OSError, ValueError):
        pass
    fault.setdefault("sent", []).append(sent)


def _reply(handler, method, status, body, headers=None, declared=None, close=False, reset=False):
    handler.send_response(status)
    length_sent = False
    for name, value in headers or []:
        if name.lower() == "content-length":
            if method == "HEAD":
                handler.send_header(name, value)
                length_sent = True
            continue
        handler.send_header(name, value)
    if not length_sent:
        handler.send_header("Content-Length", str(len(body) if declared is None else declared))
    if not headers:
        handler.send_header("Content-Type", "application/xml")
    if close or reset:
        handler.send_header("Connection", "close")
        handler.close_connection = True
    handler.end_headers()
    try:
        if method != "HEAD":
            handler.wfile.write(body)
        handler.wfile.flush()
    except (BrokenPipeError, ConnectionResetError):
        handler.close_connection = True
    if reset:
        handler._reset()


# ---- writing objects (the service's result files, test data)

def _unfinished_at(target, moment):
    """The keys of the bucket that the listing's path names whose write had
    not ended at the moment."""
    bucket = unquote(target.strip("/").split("/")[0])
    with _written_lock:
        return {key for name, key in _writing if name == bucket} | \
            {key for (name, key), ended in _ended.items() if name == bucket and ended >= moment}


def _without_keys(listing, keys):
    """The listing's XML without the entries of the keys."""
    if not keys:
        return listing

    def entry(match):
        key = html.unescape(match.group(1).decode("utf-8"))
        return b"" if key in keys else match.group(0)
    return re.sub(rb"<Contents>(?:(?!</Contents>).)*?<Key>(.*?)</Key>.*?</Contents>", entry, listing, flags=re.S)


def _s3_put(connection, bucket, key, body):
    with _written_lock:
        _writing.add((bucket, key))
    try:
        _s3_put_now(connection, bucket, key, body)
    finally:
        now = time.time()
        with _written_lock:
            _writing.discard((bucket, key))
            _ended[(bucket, key)] = now
            # A listing takes far less than a minute.
            for old in [name for name, ended in _ended.items() if ended < now - 60]:
                del _ended[old]


def _s3_put_now(connection, bucket, key, body):
    path = "/%s/%s" % (quote(bucket, safe=""), quote(key, safe="/-_.~"))
    amz_date = time.strftime("%Y%m%dT%H%M%SZ", time.gmtime())
    headers = {"Host": "127.0.0.1", "x-amz-date": amz_date, "x-amz-content-sha256": "UNSIGNED-PAYLOAD",
               "Content-Length": str(len(body)), "Content-Type": "application/octet-stream"}
    lower = {k.lower(): v for k, v in headers.items()}
    signed = sorted(["host", "x-amz-content-sha256", "x-amz-date"])
    signature = sigv4_signature("PUT", path, "", lower, signed, amz_date, "us-east-1", S3RVER_KEY)
    headers["Authorization"] = ("AWS4-HMAC-SHA256 Credential=%s/%s/us-east-1/s3/aws4_request,SignedHeaders=%s,"
                                "Signature=%s" % (S3RVER_KEY, amz_date[:8], ";".join(signed), signature))
    connection.request("PUT", path, body, headers)
    response = connection.getresponse()
    response.read()
    if response.status not in (200, 204):
        raise RuntimeError("s3rver refused %s/%s: %d" % (bucket, key, response.status))



# An engine writes a command's result files one after another, so a reader that
# lists them while they are written (a streaming query) never sees a later file
# before an earlier one. A few files go up in that order; only the benchmark's
# hundreds of files go up on 8 connections at once.
PARALLEL_FROM = 32


def _put_in_name_order(items, put_slice):
    if len(items) < PARALLEL_FROM:
        put_slice(items)
        return
    slices = [items[i::8] for i in range(8)]
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        for outcome in pool.map(put_slice, [s for s in slices if s]):
            pass

def forget_written():
    """Objects may have changed behind the emulator: the next writes go to s3rver."""
    with _written_lock:
        _written.clear()


def s3_put_objects(bucket, objects):
    """objects: (key, bytes) pairs. Creates the bucket when needed."""
    if not _info.get("stores"):
        raise RuntimeError("the object stores are not running")
    port = _info["s3rver_port"]
    with _written_lock:
        made = bucket in _buckets
    if not made:
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
        try:
            _s3_put(connection, bucket, "", b"")  # PUT /bucket/ creates the bucket
        except RuntimeError:
            pass
        finally:
            connection.close()
        with _written_lock:
            _buckets.add(bucket)
    objects = list(objects)
    digests = [((bucket, key), hashlib.sha1(body).digest()) for key, body in objects]
    with _written_lock:
        objects = [pair for pair, (name, digest) in zip(objects, digests) if _written.get(name) != digest]
    if not objects:
        return

    def put_slice(part):
        connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
        try:
            for key, body in part:
                _s3_put(connection, bucket, key, body)
        finally:
            connection.close()

    _put_in_name_order(objects, put_slice)
    with _written_lock:
        _written.update(digests)


def _azure_request(method, path, raw_query, body=b"", extra=None):
    """One Shared Key request of the development account to azurite."""
    status, _headers, reply = _azure_exchange(method, path, raw_query, body, extra)
    return status, reply


def _azure_exchange(method, path, raw_query, body=b"", extra=None):
    """_azure_request, with the reply's headers (less those of its connection)."""
    headers = {"x-ms-date": email.utils.formatdate(usegmt=True), "x-ms-version": AZURE_VERSION}
    headers.update(extra or {})
    length = str(len(body)) if body else ""
    canonical_headers = "".join("%s:%s\n" % (k, headers[k]) for k in sorted(headers) if k.startswith("x-ms-"))
    resource = "/%s/%s%s" % (AZURITE_ACCOUNT, AZURITE_ACCOUNT, path)
    for name, value in sorted(parse_qsl(raw_query, keep_blank_values=True)):
        resource += "\n%s:%s" % (name.lower(), value)
    content_type = headers.get("Content-Type", "")
    to_sign = "\n".join([method, "", "", length, "", content_type, "", "", "", "", "", "", canonical_headers + resource])
    signature = base64.b64encode(hmac.new(base64.b64decode(AZURITE_KEY), to_sign.encode("utf-8"),
                                          hashlib.sha256).digest()).decode()
    headers["Authorization"] = "SharedKey %s:%s" % (AZURITE_ACCOUNT, signature)
    headers["Content-Length"] = str(len(body))
    context = ssl.create_default_context(cafile=_info["ca"])
    connection = http.client.HTTPSConnection("127.0.0.1", _info["azurite_port"], timeout=60, context=context)
    try:
        connection.request(method, "/%s%s%s" % (AZURITE_ACCOUNT, path, "?" + raw_query if raw_query else ""),
                           body, headers)
        response = connection.getresponse()
        passed = [(k, v) for k, v in response.getheaders() if k.lower() not in _OWN_HEADERS]
        return response.status, passed, response.read()
    finally:
        connection.close()


# ---- the Azure route

AZURE_PREFIX = "/__azure"


def handle_azure(handler, method, raw_path, raw_query):
    """/__azure/<account>/<container>[/<blob>]: a listing that a listing fault
    makes up (listings), else the request sent on to azurite as the
    development account's, signed anew (the route's path is not the one the
    driver signed; azurite checks the driver's own signatures where the
    driver talks to it straight), with the range the driver asked for. The
    reply passes back as azurite gave it."""
    resource = raw_path[len(AZURE_PREFIX) + len(AZURITE_ACCOUNT) + 1:]
    if not raw_path.startswith("%s/%s/" % (AZURE_PREFIX, AZURITE_ACCOUNT)) or method not in ("GET", "HEAD"):
        return _reply(handler, method, 404, b"")
    if method == "GET" and "/" not in resource[1:]:
        endless = listings.azure_listing(unquote(resource[1:]), parse_qs(raw_query, keep_blank_values=True))
        if endless is not None:
            return _reply(handler, method, 200, endless)
    ranged = {k.lower(): v for k, v in handler.headers.items() if k.lower() == "x-ms-range"}
    status, headers, body = _azure_exchange(method, resource, raw_query, extra=ranged)
    return _reply(handler, method, status, body, headers)


def azure_put_blobs(container, blobs):
    """blobs: (name, bytes) pairs. Creates the container when needed."""
    if not _info.get("stores"):
        raise RuntimeError("the object stores are not running")
    _azure_request("PUT", "/" + container, "restype=container")
    blobs = list(blobs)

    def put_slice(part):
        for name, body in part:
            status, reply = _azure_request("PUT", "/%s/%s" % (container, quote(name, safe="/-_.~")), "", body,
                                           {"x-ms-blob-type": "BlockBlob"})
            if status != 201:
                raise RuntimeError("azurite refused %s/%s: %d %s" % (container, name, status, reply[:200]))

    _put_in_name_order(blobs, put_slice)
