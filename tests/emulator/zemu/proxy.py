"""A small recording forward proxy on one port, speaking what a client opens
with: HTTP (plain requests in absolute form are forwarded, CONNECT opens a
tunnel), SOCKS4 and SOCKS4a (first byte 4) and SOCKS5 with or without a user
name and password (first byte 5). It takes any credentials.

Each request or tunnel is logged with what the proxy saw of it: the protocol,
the target as the client named it (a host name or an address), the
credentials as they arrived (for HTTP also the Proxy-Authorization header
itself), for plain HTTP the X-AUTH-TOKEN header, and the local port of the
proxy's own connection onward ("upstream_port"). The emulator logs the
client port of every request it serves ("connection"), so a test ties each
request the service or a store saw to the proxy that carried it, and to the
credentials the proxy got, even inside a TLS tunnel."""

import base64
import http.client
import select
import socket
import socketserver
import struct
from urllib.parse import urlsplit

from . import state


def _text(data):
    return data.decode("utf-8", "replace")


def _basic_credentials(header):
    """(user, password) of a Basic Proxy-Authorization header; (None, None)
    without one. The user ends at the first ':' (as Basic has it)."""
    if not header or not header.lower().startswith("basic "):
        return None, None
    try:
        user, _, password = _text(base64.b64decode(header[6:].strip())).partition(":")
    except ValueError:
        return None, None
    return user, password


# The most a tunnel's read takes at once: a large body crosses in few pieces.
_TUNNEL_PIECE = 1024 * 1024


class ProxyHandler(socketserver.StreamRequestHandler):
    def _read_head(self):
        line = self.rfile.readline(65537).decode("latin-1").rstrip("\r\n")
        headers = []
        while True:
            header = self.rfile.readline(65537).decode("latin-1").rstrip("\r\n")
            if not header:
                break
            name, _, value = header.partition(":")
            headers.append((name.strip(), value.strip()))
        return line, headers

    def _read_exactly(self, count):
        data = self.rfile.read(count)
        if len(data) != count:
            raise EOFError("the client closed the connection")
        return data

    def _read_until_nul(self):
        data = bytearray()
        while True:
            byte = self._read_exactly(1)
            if byte == b"\0":
                return bytes(data)
            data += byte
            if len(data) > 1024:
                raise EOFError("no end to a SOCKS text")

    def handle(self):
        first = self.rfile.peek(1)[:1]
        try:
            if first == b"\x04":
                return self._socks4()
            if first == b"\x05":
                return self._socks5()
        except (EOFError, OSError):
            return
        line, headers = self._read_head()
        if not line:
            return
        method, target, _version = (line.split(" ") + ["", ""])[:3]
        lookup = {name.lower(): value for name, value in headers}
        authorization = lookup.get("proxy-authorization")
        user, password = _basic_credentials(authorization)
        entry = {"protocol": "http", "method": method, "target": target, "proxy_authorization": authorization,
                 "user": user, "password": password, "token": lookup.get("x-auth-token")}
        if method == "CONNECT":
            host, _, port = target.rpartition(":")
            upstream = self._open(host, port, entry)
            if upstream is None:
                self.wfile.write(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
                return
            self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
            self.wfile.flush()
            return self._relay(upstream)
        self._forward(method, target, headers, entry)

    # ---- SOCKS
    def _socks4(self):
        _version, command, port = struct.unpack("!BBH", self._read_exactly(4))
        address = self._read_exactly(4)
        user = _text(self._read_until_nul())
        # SOCKS4a: an address 0.0.0.x (x not 0) means a host name follows.
        named = address[:3] == b"\0\0\0" and address[3] != 0
        host = _text(self._read_until_nul()) if named else socket.inet_ntoa(address)
        entry = {"protocol": "socks4a" if named else "socks4", "method": "CONNECT",
                 "target": "%s:%d" % (host, port), "user": user, "password": None}
        upstream = self._open(host, port, entry) if command == 1 else None
        self.wfile.write(struct.pack("!BBH", 0, 0x5A if upstream else 0x5B, 0) + b"\0\0\0\0")
        self.wfile.flush()
        if upstream is not None:
            self._relay(upstream)

    def _socks5(self):
        _version, count = struct.unpack("!BB", self._read_exactly(2))
        methods = self._read_exactly(count)
        # With credentials offered, take them: the log shows what arrived.
        chosen = 2 if 2 in methods else 0 if 0 in methods else 0xFF
        self.wfile.write(bytes([5, chosen]))
        self.wfile.flush()
        if chosen == 0xFF:
            return
        user = password = None
        if chosen == 2:
            _subversion, length = struct.unpack("!BB", self._read_exactly(2))
            user = _text(self._read_exactly(length))
            password = _text(self._read_exactly(struct.unpack("!B", self._read_exactly(1))[0]))
            self.wfile.write(b"\x01\x00")
            self.wfile.flush()
        _version, command, _reserved, kind = struct.unpack("!BBBB", self._read_exactly(4))
        if kind == 1:
            host = socket.inet_ntoa(self._read_exactly(4))
        elif kind == 3:
            host = _text(self._read_exactly(self._read_exactly(1)[0]))
        elif kind == 4:
            host = socket.inet_ntop(socket.AF_INET6, self._read_exactly(16))
        else:
            return
        port = struct.unpack("!H", self._read_exactly(2))[0]
        entry = {"protocol": "socks5", "method": "CONNECT", "target": "%s:%d" % (host, port),
                 "by_name": kind == 3, "user": user, "password": password}
        upstream = self._open(host, port, entry) if command == 1 else None
        self.wfile.write(bytes([5, 0 if upstream else 1, 0, 1]) + b"\0\0\0\0\0\0")
        self.wfile.flush()
        if upstream is not None:
            self._relay(upstream)

    # ---- tunnels
    def _open(self, host, port, entry):
        """The connection onward, logged with the entry; None when it fails."""
        try:
            upstream = socket.create_connection((host, int(port)), timeout=10)
            upstream.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            entry["upstream_port"] = upstream.getsockname()[1]
        except (OSError, ValueError):
            upstream = None
        state.log_proxy(entry)
        return upstream

    def _relay(self, upstream):
        sockets = [self.connection, upstream]
        piece = memoryview(bytearray(_TUNNEL_PIECE))
        try:
            while True:
                readable, _, _ = select.select(sockets, [], [], 30)
                if not readable:
                    break
                for sock in readable:
                    got = sock.recv_into(piece)
                    if not got:
                        return
                    (upstream if sock is self.connection else self.connection).sendall(piece[:got])
        except OSError:
            pass
        finally:
            upstream.close()

    def _forward(self, method, target, headers, entry):
        parts = urlsplit(target)
        lookup = {name.lower(): value for name, value in headers}
        length = int(lookup.get("content-length") or 0)
        body = self.rfile.read(length) if length else None
        forwarded = {name: value for name, value in headers
                     if name.lower() not in ("proxy-authorization", "proxy-connection", "connection")}
        upstream = http.client.HTTPConnection(parts.hostname, parts.port or 80, timeout=60)
        try:
            upstream.connect()
            entry["upstream_port"] = upstream.sock.getsockname()[1]
        except OSError:
            pass
        state.log_proxy(entry)
        try:
            upstream.request(method, parts.path + ("?" + parts.query if parts.query else ""), body, forwarded)
            response = upstream.getresponse()
            data = response.read()
        except (OSError, http.client.HTTPException):
            self.wfile.write(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            return
        head = ["HTTP/1.1 %d %s" % (response.status, response.reason)]
        for name, value in response.getheaders():
            if name.lower() not in ("content-length", "connection", "transfer-encoding"):
                head.append("%s: %s" % (name, value))
        head += ["Content-Length: %d" % len(data), "Connection: close", "", ""]
        self.wfile.write("\r\n".join(head).encode("latin-1") + data)
        upstream.close()


class ProxyServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def get_request(self):
        # Each piece passes on at once, as through a real proxy, not after the
        # client's delayed acknowledgement.
        connection, address = super().get_request()
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return connection, address
