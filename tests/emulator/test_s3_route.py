"""The emulator's S3 route against s3rver itself: every request of the table
goes once through the route (signed with an account's key) and once
straight to s3rver (under s3rver's own key id), and both replies must be the
same: status, every header but those of the connection and the date, and
the body byte for byte (a body that ends before its length ends the same
way). Then the route's own refusals: requests that s3rver would answer and
the route must not pass on.

Needs the running emulator (ZORBEL_EMULATOR_STATE names its state file)."""

import hashlib
import http.client
import json
import os
import re
import sys
import time
import uuid
from urllib.parse import quote

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from zemu import stores  # noqa: E402

STATE = json.load(open(os.environ["ZORBEL_EMULATOR_STATE"]))
# Headers that differ between two replies of the same bytes: the time, the
# server, and how each connection goes on.
PER_REPLY = {"date", "server", "connection", "keep-alive"}
HUNDRED = b"0123456789" * 10
EVERY_BYTE = bytes(range(256))
# Larger than the route's relay buffer, in pieces that never repeat.
LARGE = b"".join(hashlib.sha256(b"%d" % i).digest() for i in range(3 * (1 << 20) // 32 + 1))
OBJECTS = {"r/hundred": HUNDRED, "r/empty": b"", "r/every byte \u00e9": EVERY_BYTE, "r/sub/x": b"x",
           "r/sub/y": b"yy", "r/large": LARGE, "s/other": b"other"}
OBJECTS.update(("p/f%05d" % i, b"%d" % i) for i in range(7))


class Reply:
    def __init__(self, status, headers, body, whole):
        self.status = status
        self.headers = headers
        self.body = body
        self.whole = whole

    def same_as(self):
        """What must agree between the route's reply and s3rver's."""
        return self.status, sorted(self.headers), self.body, self.whole

    def __repr__(self):
        return "Reply(%d, %r, %r%s)" % (self.status, self.headers, self.body[:300],
                                        "" if self.whole else ", cut short")


def signed_request(method, path, query, key_id, secret, extra=None, signed=None):
    """The headers of a Signature Version 4 request; `signed` names the
    headers that the signature covers (all by default)."""
    amz_date = time.strftime("%Y%m%dT%H%M%SZ", time.gmtime())
    headers = {"host": "127.0.0.1", "x-amz-date": amz_date, "x-amz-content-sha256": "UNSIGNED-PAYLOAD"}
    headers.update(extra or {})
    names = sorted(signed if signed is not None else headers)
    signature = stores.sigv4_signature(method, path, query, headers, names, amz_date, "us-east-1", secret)
    headers["Authorization"] = ("AWS4-HMAC-SHA256 Credential=%s/%s/us-east-1/s3/aws4_request, SignedHeaders=%s, "
                                "Signature=%s" % (key_id, amz_date[:8], ";".join(names), signature))
    return headers


def exchange(port, method, path, query, headers, body=None):
    # One connection a request, closed after the reply: a reply cut short
    # ends with its connection rather than with the server's idle time.
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    try:
        connection.request(method, path + ("?" + query if query else ""), body, dict(headers, Connection="close"))
        response = connection.getresponse()
        try:
            data, whole = response.read(), True
        except http.client.IncompleteRead as short:
            data, whole = short.partial, False
        headers = [(k.lower(), v) for k, v in response.getheaders() if k.lower() not in PER_REPLY]
        return Reply(response.status, headers, data, whole)
    finally:
        connection.close()


class Sides:
    """The two ways to the same bucket: the route with the account's key,
    s3rver with its own."""

    def __init__(self, bucket, key_id, secret):
        self.bucket = bucket
        self.key_id = key_id
        self.secret = secret

    def route(self, method, path, query="", extra=None, key=None):
        key_id, secret = key or (self.key_id, self.secret)
        path = stores.S3_PREFIX + path
        return exchange(STATE["http_port"], method, path, query,
                        signed_request(method, path, query, key_id, secret, extra))

    def s3rver(self, method, path, query="", extra=None, key=None):
        key_id, secret = key or (stores.S3RVER_KEY, stores.S3RVER_KEY)
        return exchange(STATE["s3rver_port"], method, path, query,
                        signed_request(method, path, query, key_id, secret, extra))


@pytest.fixture(scope="module")
def sides():
    if not STATE.get("stores"):
        if os.environ.get("KELVRA_TESTS_STRICT") == "1":
            pytest.fail("s3rver is not installed (KELVRA_TESTS_STRICT=1: a check that cannot run fails)")
        pytest.skip("s3rver is not installed (scripts/setup-deps.sh runs npm ci)")
    token = "route-" + uuid.uuid4().hex
    key_id = "AKROUTE" + uuid.uuid4().hex[:12].upper()
    request = {"token": token, "provider": "aws",
               "s3": {"fixed": {"id": key_id, "secret": "secret-" + key_id},
                      "temporary": {"id": key_id + "T", "secret": "temporary-" + key_id, "token": "session-" + token}}}
    connection = http.client.HTTPConnection("127.0.0.1", STATE["http_port"], timeout=60)
    connection.request("POST", "/__control/accounts", json.dumps(request), {"Content-Type": "application/json"})
    assert connection.getresponse().status == 200
    connection.close()
    result = Sides("route-" + uuid.uuid4().hex[:20], key_id, "secret-" + key_id)
    # The objects go straight into s3rver, the bucket first.
    for key, body in [("", b"")] + sorted(OBJECTS.items()):
        path = "/%s/%s" % (result.bucket, quote(key, safe="/-_.~"))
        reply = exchange(STATE["s3rver_port"], "PUT", path, "",
                         dict(signed_request("PUT", path, "", stores.S3RVER_KEY, stores.S3RVER_KEY),
                              **{"Content-Length": str(len(body))}), body)
        assert reply.status == 200, (key, reply)
    return result


def key_path(sides, key):
    return "/%s/%s" % (sides.bucket, quote(key, safe="/-_.~"))


# One request each: (name, method, object key or None for the bucket, query, extra headers).
SINGLE = [
    ("listing-of-the-bucket", "GET", None, "", {}),
    ("listing-with-a-prefix", "GET", None, "prefix=r%2F", {}),
    ("listing-with-a-prefix-and-delimiter", "GET", None, "delimiter=%2F&prefix=r%2F", {}),
    ("listing-with-a-prefix-of-encoded-text", "GET", None, "prefix=r%2Fevery%20byte%20%C3%A9", {}),
    ("listing-with-a-prefix-that-matches-nothing", "GET", None, "prefix=none%2F", {}),
    ("listing-after-a-marker", "GET", None, "marker=p%2Ff00004&prefix=p%2F", {}),
    ("listing-version-2-after-a-key", "GET", None, "list-type=2&prefix=p%2F&start-after=p%2Ff00003", {}),
    ("listing-with-a-bad-max-keys", "GET", None, "max-keys=many", {}),
    ("whole-object", "GET", "r/hundred", "", {}),
    ("range-at-the-start", "GET", "r/hundred", "", {"range": "bytes=0-9"}),
    ("range-in-the-middle", "GET", "r/hundred", "", {"range": "bytes=40-59"}),
    ("range-to-the-last-byte", "GET", "r/hundred", "", {"range": "bytes=99-99"}),
    ("range-past-the-end", "GET", "r/hundred", "", {"range": "bytes=95-200"}),
    ("range-without-an-end", "GET", "r/hundred", "", {"range": "bytes=90-"}),
    ("range-starting-at-the-end", "GET", "r/hundred", "", {"range": "bytes=100-200"}),
    ("range-starting-far-past-the-end", "GET", "r/hundred", "", {"range": "bytes=5000-"}),
    ("every-byte-value-under-an-encoded-key", "GET", "r/every byte \u00e9", "", {}),
    ("range-of-every-byte-value", "GET", "r/every byte \u00e9", "", {"range": "bytes=250-300"}),
    ("whole-empty-object", "GET", "r/empty", "", {}),
    # s3rver 3.7.1 declares one byte here and sends none: the route must cut
    # the reply short just as it does.
    ("range-of-an-empty-object", "GET", "r/empty", "", {"range": "bytes=0-9"}),
    ("large-object-in-many-pieces", "GET", "r/large", "", {}),
    ("range-across-relay-buffers", "GET", "r/large", "", {"range": "bytes=1000001-2999999"}),
    ("missing-object", "GET", "r/none", "", {}),
    ("head-of-an-object", "HEAD", "r/hundred", "", {}),
    ("head-of-a-missing-object", "HEAD", "r/none", "", {}),
]


@pytest.mark.parametrize("name,method,key,query,extra", SINGLE, ids=[c[0] for c in SINGLE])
def test_the_route_answers_as_s3rver(sides, name, method, key, query, extra):
    path = "/" + sides.bucket if key is None else key_path(sides, key)
    direct = sides.s3rver(method, path, query, extra)
    routed = sides.route(method, path, query, extra)
    assert routed.same_as() == direct.same_as()


def test_a_missing_bucket_and_an_unknown_key_id_are_s3rvers_answers(sides):
    stranger = ("AKNOONE" + uuid.uuid4().hex[:8].upper(), "any")
    cases = [("/no-such-bucket-" + uuid.uuid4().hex[:8], "prefix=x", None),
             (key_path(sides, "r/hundred"), "", stranger), ("/" + sides.bucket, "prefix=r%2F", stranger)]
    for path, query, key in cases:
        direct = sides.s3rver("GET", path, query, key=key)
        assert direct.status in (403, 404), direct
        assert sides.route("GET", path, query, key=key).same_as() == direct.same_as(), path


# Listings cut into pages of two: (name, first query, where the next page starts).
def next_marker(body, query):
    """Version 1: NextMarker when there is one, else the page's last key."""
    found = re.search(rb"<NextMarker>([^<]*)</NextMarker>", body) or list(re.finditer(rb"<Key>([^<]*)</Key>", body))[-1]
    return re.sub(r"(^|&)marker=[^&]*", "", query) + "&marker=" + quote(found.group(1).decode(), safe="")


def next_token(body, query):
    token = re.search(rb"<NextContinuationToken>([^<]*)</NextContinuationToken>", body).group(1).decode()
    return re.sub(r"(^|&)continuation-token=[^&]*", "", query) + "&continuation-token=" + quote(token, safe="")


PAGED = [
    ("version-1-by-last-key", "max-keys=2&prefix=p%2F", next_marker),
    ("version-1-by-next-marker", "delimiter=%2F&max-keys=2&prefix=r%2F", next_marker),
    ("version-2-by-continuation-token", "list-type=2&max-keys=2&prefix=p%2F", next_token),
]
# s3rver seals each continuation token anew (a random start): two replies of
# the same page differ there and nowhere else.
TOKENS = re.compile(rb"<(Next)?ContinuationToken>[^<]*</(Next)?ContinuationToken>")


@pytest.mark.parametrize("name,first,following", PAGED, ids=[c[0] for c in PAGED])
def test_paged_listings_agree_page_by_page(sides, name, first, following):
    path = "/" + sides.bucket
    pages = {"s3rver": [], "route": []}
    for side, ask in (("s3rver", sides.s3rver), ("route", sides.route)):
        query = first
        while len(pages[side]) < 20:
            reply = ask("GET", path, query)
            assert reply.status == 200, (side, query, reply)
            pages[side].append(reply)
            if b"<IsTruncated>true</IsTruncated>" not in reply.body:
                break
            query = following(reply.body, query)
    assert len(pages["s3rver"]) >= 2, pages["s3rver"]
    for direct, routed in zip(pages["s3rver"], pages["route"]):
        direct.body, routed.body = TOKENS.sub(b"<token/>", direct.body), TOKENS.sub(b"<token/>", routed.body)
        assert routed.same_as() == direct.same_as()
    assert len(pages["route"]) == len(pages["s3rver"])


# Requests that s3rver would answer but the route refuses, made from a
# request the route takes: (name, change, expected status, expected code).
def unsigned_range(sides, path):
    return signed_request("GET", path, "", sides.key_id, sides.secret, {"range": "bytes=0-9"},
                          signed=["host", "x-amz-content-sha256", "x-amz-date"])


def wrong_secret(sides, path):
    return signed_request("GET", path, "", sides.key_id, "not-" + sides.secret)


def signed_for_another_object(sides, path):
    return signed_request("GET", path + "x", "", sides.key_id, sides.secret)


def temporary_key_without_its_token(sides, path):
    return signed_request("GET", path, "", sides.key_id + "T", "temporary-" + sides.key_id)


def scope_of_another_day(sides, path):
    headers = signed_request("GET", path, "", sides.key_id, sides.secret)
    headers["Authorization"] = re.sub(r"Credential=([^/]+)/\d{8}/", r"Credential=\1/19990101/",
                                      headers["Authorization"])
    return headers


REFUSED = [
    ("unsigned-range", unsigned_range, 403, "AccessDenied"),
    ("wrong-secret", wrong_secret, 403, "SignatureDoesNotMatch"),
    ("signature-of-another-path", signed_for_another_object, 403, "SignatureDoesNotMatch"),
    ("temporary-key-without-its-session-token", temporary_key_without_its_token, 403, "InvalidToken"),
    ("scope-of-another-day", scope_of_another_day, 403, "AuthorizationHeaderMalformed"),
]


@pytest.mark.parametrize("name,headers_of,status,code", REFUSED, ids=[c[0] for c in REFUSED])
def test_the_route_refuses_what_the_keys_do_not_sign(sides, name, headers_of, status, code):
    path = stores.S3_PREFIX + key_path(sides, "r/hundred")
    reply = exchange(STATE["http_port"], "GET", path, "", headers_of(sides, path))
    assert (reply.status, re.search(rb"<Code>([^<]*)</Code>", reply.body).group(1).decode()) == (status, code)
    assert b"0123456789" not in reply.body
