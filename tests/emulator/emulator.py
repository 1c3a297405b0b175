#!/usr/bin/python3
"""Starts the Zorbel service emulator: the REST API over HTTP and HTTPS, a
recording forward proxy and the two Oracle object stores (HTTPS), each on an ephemeral port of 127.0.0.1. When all are
listening it writes <state-dir>/state.json with the ports, the test CA and its
own process id, then serves until SIGTERM or SIGINT.

Usage: emulator.py --state-dir DIR --cert SERVER.pem --key SERVER.key --ca CA.pem --oracle-key KEY.pem
"""

import argparse
import json
import os
import signal
import socket
import ssl
import sys
import threading
from http.server import ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from zemu import oracle, stores  # noqa: E402
from zemu.proxy import ProxyHandler, ProxyServer  # noqa: E402
from zemu.service import ServiceHandler  # noqa: E402


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128

    def get_request(self):
        # A reply leaves at once, as from a real service: without this, a kept
        # connection waits on the client's delayed acknowledgement before the
        # tail of each reply.
        connection, address = super().get_request()
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        return connection, address


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--state-dir", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ca", required=True)
    parser.add_argument("--oracle-key", required=True)
    args = parser.parse_args()

    http_server = Server(("127.0.0.1", 0), ServiceHandler)
    https_server = Server(("127.0.0.1", 0), ServiceHandler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    https_server.socket = context.wrap_socket(https_server.socket, server_side=True,
                                               do_handshake_on_connect=False)
    proxy_server = ProxyServer(("127.0.0.1", 0), ProxyHandler)
    # The two Oracle object stores, HTTPS only.
    oracle.load_key(args.oracle_key)
    bmc_server = Server(("127.0.0.1", 0), oracle.BmcHandler)
    opc_server = Server(("127.0.0.1", 0), oracle.OpcHandler)
    for server in (bmc_server, opc_server):
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    store_info = stores.start(args.state_dir, args.cert, args.key, args.ca)

    servers = [http_server, https_server, proxy_server, bmc_server, opc_server]
    threads = [threading.Thread(target=s.serve_forever, daemon=True) for s in servers]
    for thread in threads:
        thread.start()

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())

    info = {"pid": os.getpid(), "http_port": http_server.server_address[1],
            "https_port": https_server.server_address[1], "proxy_port": proxy_server.server_address[1],
            "ca_file": os.path.abspath(args.ca), "bmc_port": bmc_server.server_address[1],
            "opc_port": opc_server.server_address[1], "oracle_key_file": os.path.abspath(args.oracle_key)}
    info.update(store_info)
    target = os.path.join(args.state_dir, "state.json")
    with open(target + ".tmp", "w") as out:
        json.dump(info, out)
    os.replace(target + ".tmp", target)

    stop.wait()
    for server in servers:
        server.shutdown()
        server.server_close()
    stores.stop()
    try:
        os.remove(target)
    except OSError:
        pass


if __name__ == "__main__":
    main()
