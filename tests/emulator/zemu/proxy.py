"""A small recording forward proxy: plain HTTP requests in absolute form are
forwarded, CONNECT opens a tunnel. Each request is logged with what the proxy
saw of it: the target, the Proxy-Authorization header (decoded user name), and
for plain HTTP the X-AUTH-TOKEN header, so that tests find their own entries."""

import base64
import http.client
import select
import socket
import socketserver
from urllib.parse import urlsplit

from . import state


def _proxy_user(header):
    if not header or not header.lower().startswith("basic "):
        return None
    try:
        return base64.b64decode(header[6:].strip()).decode("utf-8").split(":", 1)[0]
    except (ValueError, UnicodeDecodeError):
        return None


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

    def handle(self):
        line, headers = self._read_head()
        if not line:
            return
        method, target, _version = (line.split(" ") + ["", ""])[:3]
        lookup = {name.lower(): value for name, value in headers}
        authorization = lookup.get("proxy-authorization")
        entry = {"method": method, "target": target, "proxy_authorization": authorization,
                 "user": _proxy_user(authorization), "token": lookup.get("x-auth-token")}
        state.log_proxy(entry)
        if method == "CONNECT":
            return self._tunnel(target)
        self._forward(method, target, headers)

    def _tunnel(self, target):
        host, _, port = target.rpartition(":")
        try:
            upstream = socket.create_connection((host, int(port)), timeout=10)
            upstream.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        except (OSError, ValueError):
            self.wfile.write(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            return
        self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
        self.wfile.flush()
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

    def _forward(self, method, target, headers):
        parts = urlsplit(target)
        lookup = {name.lower(): value for name, value in headers}
        length = int(lookup.get("content-length") or 0)
        body = self.rfile.read(length) if length else None
        forwarded = {name: value for name, value in headers
                     if name.lower() not in ("proxy-authorization", "proxy-connection", "connection")}
        try:
            upstream = http.client.HTTPConnection(parts.hostname, parts.port or 80, timeout=60)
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
