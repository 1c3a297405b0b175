"""The HTTP handler: the service's REST API (per API token), the control API
under /__control/ and the faults scripted through it."""

import binascii
import itertools
import json
import re
import select
import socket
import struct
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, unquote, urlsplit

from . import demo, listings, oracle, progress, results, state, stores


# A read of one of a command's result files: ".../<command id>.dir/<file>".
_RESULT_FILE_READ = re.compile(r"/(\d+)\.dir/[^/]+$")

class ServiceHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "ZorbelEmulator/1.0"
    _head_at = None

    def log_message(self, format, *args):  # quiet: the request log is the record
        pass

    # ---- plumbing
    def connection_name(self):
        """Which TCP connection carried the request: the server's port and the
        client's, so that a test can count the connections a client opened."""
        return "%d/%d" % (self.server.server_address[1], self.client_address[1])

    def record(self, account, entry):
        """Adds the request to the account's log. When its reply has ended the
        entry gets the times (seconds since the epoch) the request came
        ("received_at"), its reply's head left ("head_at") and its reply
        ended ("done_at"): a test or benchmark lays them beside its own."""
        entry["connection"] = self.connection_name()
        with account.lock:
            account.requests.append(entry)
            read = _RESULT_FILE_READ.search(entry.get("path", "")) if entry.get("method") == "GET" else None
            command = account.commands.get(int(read.group(1))) if read else None
            if command is not None and command.first_read_at is None:
                command.first_read_at = time.time()
        self._logged = (account, entry)

    def flush_headers(self):
        if self._head_at is None:
            self._head_at = time.time()
        super().flush_headers()

    def _read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def _send(self, status, body, content_type="application/json", declared_length=None, close=False, headers=()):
        data = body.encode("utf-8") if isinstance(body, str) else body
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data) if declared_length is None else declared_length))
        if close:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        try:
            self.wfile.write(data)
            self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def _json(self, status, value):
        self._send(status, state.dumps(value))

    def _error(self, status, code, message, extra=None):
        value = {"error": {"error_code": code, "error_message": message}}
        value.update(extra or {})
        self._json(status, value)

    def _reset(self):
        # SO_LINGER with a zero timeout: the peer sees a connection reset.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.close_connection = True
        self.connection.close()

    def _drop(self):
        """Takes the request and closes the connection without a reply, as a
        server does whose idle time for a kept connection ran out just as the
        request came: the client reads the end of the connection."""
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def _stall(self, seconds):
        """Takes the request and never answers: holds the connection until the
        client gives up (or the seconds pass)."""
        self.close_connection = True
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            readable, _, _ = select.select([self.connection], [], [], 0.2)
            if readable:
                try:
                    if not self.connection.recv(65536):
                        return
                except OSError:
                    return

    def _trickle(self, status, data, content_type, rate, declared, headers=()):
        """Sends the headers, then the body at `rate` bytes a second, padded with
        blanks up to `declared` bytes (a JSON reply stays valid), until the
        client gives up."""
        self.close_connection = True
        total = max(declared or 0, len(data))
        data = data + b" " * (total - len(data))
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(total))
        for name, value in headers:
            if name.lower() not in ("content-type", "content-length"):
                self.send_header(name, value)
        self.end_headers()
        step = max(1, int(rate) // 10)
        try:
            self.wfile.flush()
            for start in range(0, total, step):
                self.wfile.write(data[start:start + step])
                self.wfile.flush()
                time.sleep(step / float(rate))
        except (BrokenPipeError, ConnectionResetError, OSError):
            pass

    def _oversize(self, status, data, fault):
        """The reply grown with blanks to fault["bytes"] bytes (JSON stays
        valid), sent at full speed; chunked, or with its length declared when
        fault["declare"]. Notes in the fault's "sent" list how many bytes of
        body went before the client closed the connection."""
        total = max(int(fault.get("bytes", 64 << 20)), len(data))
        declare = fault.get("declare", False)
        self.close_connection = True
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header(*(("Content-Length", str(total)) if declare else ("Transfer-Encoding", "chunked")))
        self.end_headers()
        sent = 0
        blanks = b" " * (64 * 1024)
        try:
            while sent < total:
                piece = data[sent:sent + len(blanks)] if sent < len(data) else blanks[:total - sent]
                self.wfile.write(piece if declare else b"%x\r\n%s\r\n" % (len(piece), piece))
                sent += len(piece)
            self.wfile.write(b"" if declare else b"0\r\n\r\n")
            self.wfile.flush()
        except (OSError, ValueError):
            pass
        fault.setdefault("sent", []).append(sent)

    def _endless_headers(self, fault):
        """A reply whose header lines run to fault["bytes"] bytes before a small
        JSON body, each line fault["line_bytes"] long (1000 by default; one line
        of 100 MB, say), written in pieces of 64 KiB at most; notes in the
        fault's "sent" list the bytes of header lines that went before the
        client closed the connection."""
        total = int(fault.get("bytes", 64 << 20))
        width = int(fault.get("line_bytes", 1000))
        self.close_connection = True
        self.send_response(200)
        self.flush_headers()
        block = b"x" * min(64 * 1024, width)
        line = [b"X-Padding: "] + [block[:width - start] for start in range(0, width, len(block))] + [b"\r\n"]
        self._write_counted(fault, itertools.cycle(line), total,
                            b"Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}")

    def _endless_trailers(self, fault):
        """A chunked reply of a small JSON body followed by trailer lines of
        fault["line"] (a short "a:" by default) to fault["bytes"] bytes; notes
        in the fault's "sent" list the bytes of trailer lines that went before
        the client closed the connection."""
        line = fault.get("line", "a:").encode() + b"\r\n"
        self.close_connection = True
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        try:
            self.wfile.write(b"2\r\n{}\r\n0\r\n")
        except (OSError, ValueError):
            pass
        block = line * max(1, (64 * 1024) // len(line))
        self._write_counted(fault, itertools.repeat(block), int(fault.get("bytes", 64 << 20)), b"\r\n")

    def _write_counted(self, fault, pieces, total, end):
        """Writes the pieces until `total` bytes went, then `end`; notes in the
        fault's "sent" list the bytes of the pieces that went before the client
        closed the connection."""
        sent = 0
        try:
            for piece in pieces:
                if sent >= total:
                    break
                self.wfile.write(piece)
                sent += len(piece)
            self.wfile.write(end)
            self.wfile.flush()
        except (OSError, ValueError):
            pass
        fault.setdefault("sent", []).append(sent)

    def do_GET(self):
        self._dispatch("GET")

    def do_POST(self):
        self._dispatch("POST")

    def do_PUT(self):
        self._dispatch("PUT")

    def do_DELETE(self):
        self._dispatch("DELETE")

    def do_HEAD(self):
        self._dispatch("HEAD")

    def _dispatch(self, method):
        self._received_at, self._head_at, self._logged = time.time(), None, None
        try:
            self._route(method)
        finally:
            if self._logged is not None:
                account, entry = self._logged
                with account.lock:
                    entry.update(received_at=self._received_at, head_at=self._head_at, done_at=time.time())

    def _route(self, method):
        body = self._read_body()
        parts = urlsplit(self.path)
        path, query = parts.path, parse_qs(parts.query, keep_blank_values=True)
        if path.startswith("/__control/"):
            return self._control(method, path[len("/__control/"):], query, body)
        if path == stores.S3_PREFIX or path.startswith(stores.S3_PREFIX + "/"):
            return stores.handle_s3(self, method, path, parts.query)
        if path.startswith(stores.AZURE_PREFIX + "/"):
            return stores.handle_azure(self, method, path, parts.query)
        token = self.headers.get("X-AUTH-TOKEN")
        account = state.account(token) if token else None
        if account is None:
            return self._error(401, 401, "Invalid API token")
        self.record(account, {
            "method": method, "path": path, "query": parts.query,
            "headers": {k: v for k, v in self.headers.items()},
            "body": body.decode("utf-8", "replace"), "body_hex": binascii.hexlify(body).decode()})
        fault = account.take_fault(method, self.path)
        truncate = None
        self._trickle_fault = None
        if fault is not None:
            action = fault.get("action")
            if action == "delay":
                time.sleep(float(fault.get("seconds", 1)))
            elif action == "stall":
                return self._stall(float(fault.get("seconds", 300)))
            elif action == "trickle":
                truncate, self._trickle_fault = action, fault
            elif action == "reset":
                return self._reset()
            elif action == "drop":
                return self._drop()
            elif action == "close_after":
                truncate = action
            elif action == "error":
                value = {"error": fault.get("error")}
                value.update(fault.get("extra", {}))
                return self._json(int(fault.get("status", 200)), value)
            elif action == "status":
                return self._send(int(fault["status"]), fault.get("body", ""),
                                  fault.get("content_type", "application/json"),
                                  headers=list(fault.get("headers", {}).items()))
            elif action == "non_json_500":
                return self._send(500, "<html><body><h1>500 Internal Server Error</h1></body></html>",
                                  "text/html")
            elif action == "reply":
                return self._send(int(fault.get("status", 200)), fault.get("body", ""))
            elif action in ("truncated_json", "short_body"):
                truncate = action
            elif action == "oversize":
                truncate, self._oversize_fault = action, fault
            elif action == "endless_headers":
                return self._endless_headers(fault)
            elif action == "endless_trailers":
                return self._endless_trailers(fault)
        self._service(method, path, query, body, account, truncate)

    def _service_reply(self, status, value, truncate):
        text = value if isinstance(value, str) else state.dumps(value)
        if truncate == "trickle":
            fault = self._trickle_fault
            return self._trickle(status, text.encode("utf-8"), "application/json", float(fault.get("rate", 5)),
                                 int(fault.get("bytes", 0)))
        if truncate == "oversize":
            return self._oversize(status, text.encode("utf-8"), self._oversize_fault)
        if truncate == "truncated_json":
            return self._send(status, text[:len(text) // 2])
        if truncate == "short_body":
            return self._send(status, text[:len(text) // 2], declared_length=len(text.encode()), close=True)
        self._send(status, text)
        if truncate == "close_after":
            # The whole reply, then the connection closes without a word
            # (no "Connection: close"): the client learns it when it next uses it.
            self._drop()

    # ---- the service's REST API
    def _service(self, method, path, query, body, account, truncate):
        reply = lambda value, status=200: self._service_reply(status, value, truncate)
        canned = account.spec.get("replies", {}).get(path.lstrip("/"))
        if canned is not None and method == "GET":
            return reply(canned)
        if method == "GET" and path == "/api/v1.2/about":
            value = {"version": "1.2"}
            if "provider" in account.spec:
                value["provider"] = account.spec["provider"]
            return reply(value)
        if method == "GET" and path in ("/api/v1.2/account", "/api/v1.2/accounts/get_creds",
                                        "/api/v1.2/accounts/creds"):
            return reply(state.credentials_reply(account, path))
        if method == "POST" and path == "/api/v1.2/commands":
            return self._submit(query, body, account, reply)
        match = re.match(r"^/api/v1\.2/commands/(\d+)(/[a-z_]+)?$", path)
        if match:
            return self._command(method, int(match.group(1)), match.group(2), query, body, account, reply)
        match = re.match(r"^/api/v2/clusters/([^/]+)$", path)
        if method == "GET" and match:
            label = unquote(match.group(1))
            if label in account.clusters:
                return reply({"id": account.clusters[label], "label": [label], "state": "UP"})
            return self._error(404, 404, "Cluster not found")
        if method == "GET" and path == "/api/v1.2/clusters":
            return reply([{"cluster": {"id": i, "label": [l]}} for l, i in account.clusters.items()])
        if method == "GET" and path == "/api/v1.2/apps":
            return reply(account.spec.get("apps", []))
        match = re.match(r"^/api/v1\.2/hive(?:/([^/]+))?(?:/([^/]+))?$", path)
        if method == "GET" and match:
            schema, table = (unquote(g) if g else None for g in match.groups())
            with account.lock:
                if schema is None:
                    return reply(demo.schemas(account.db))
                found = demo.tables(account.db, schema) if table is None else demo.columns(account.db, schema, table)
            if found is None:
                return self._error(404, 404, "Not found")
            return reply(found)
        return self._error(404, 404, "No such path: %s" % path)

    def _submit(self, query, body, account, reply):
        command_type = (query.get("command_type") or [""])[0]
        try:
            document = json.loads(body.decode("utf-8"))
            field = "sql" if "sql" in document else "query"
            text = document[field]
        except (ValueError, KeyError, TypeError, UnicodeDecodeError) as error:
            return self._error(422, 422, "Bad command body: %s" % error)
        command = state.Command(account, command_type, field, text, (query.get("label") or [None])[0],
                                (query.get("app_id") or [None])[0], account.scenario_for(text))
        progress.submitted(command)
        results.execute(command)
        state.add_command(account, command)
        value = {"id": command.id, "status": "waiting", "command_type": command_type, "path": command.path}
        script = command.script
        if "id" in script:
            if script["id"] == "missing":
                del value["id"]
            else:
                value["id"] = script["id"]
        if script.get("no_path"):
            del value["path"]
        return reply(value)

    def _command(self, method, command_id, action, query, body, account, reply):
        with account.lock:
            command = account.commands.get(command_id)
        if command is None:
            return self._error(404, 404, "Command %d not found" % command_id)
        script = command.script
        if method == "PUT" and action is None:
            try:
                wanted = json.loads(body.decode("utf-8")).get("status")
            except (ValueError, AttributeError, UnicodeDecodeError):
                wanted = None
            if wanted != "kill":
                return self._error(422, 422, "Only kill is supported")
            command.killed = True
            return reply({"kill_succeeded": "true"})
        if method != "GET":
            return self._error(405, 405, "Method not allowed")
        if action == "/error_logs":
            return reply({"error_log": script.get("error_log", command.error or "")})
        if action == "/logs":
            return self._send(200, "Command %d\nstatus log\n" % command.id, "text/plain")
        if action != "/status_with_results":
            return self._error(404, 404, "No such path")
        return reply(self._status(command, query))

    def _status(self, command, query):
        script = command.script
        poll = command.polls
        command.polls += 1
        final = script.get("final", "error" if command.error else "done")
        wants_inline = (query.get("raw") or [""])[0] == "true"
        if "run_ms" in script and not command.error and not (wants_inline and script.get("inline", True)):
            # The files are written while the command runs (progress.py).
            location = account_location(command)
            progress.start_writing(command, lambda: results.result_files(command),
                                   lambda index, name, body: results.write_one_result_file(command, location,
                                                                                           index, name, body))
        if command.killed:
            status = "cancelled"
        elif poll < int(script.get("polls", 0)) or ("run_ms" in script and progress.still_running(command)):
            status = script.get("running_status", "running")
        else:
            status = final
            if command.ended_at is None:
                command.ended_at = time.time()
        value = {"id": command.id, "status": status}
        if script.get("status_missing"):
            del value["status"]
        if not script.get("qlog_missing"):
            qlog_ready = not script.get("qlog_null") and poll >= int(script.get("qlog_after", 0))
            value["qlog"] = results.qlog_text(command) if qlog_ready else None
        if status == "done":
            if wants_inline and script.get("inline", True):
                value["inline"] = True
                value["results"] = script["results"] if "results" in script else results.inline_text(command)
                if script.get("results_missing"):
                    del value["results"]
            else:
                value["inline"] = False
                location = account_location(command)
                results.write_result_files(command, location)
                value["result_location"] = script.get("result_location", [location, location + ".dir/"])
        return value

    # ---- the control API
    def _control(self, method, path, query, body):
        try:
            payload = json.loads(body.decode("utf-8")) if body else {}
        except ValueError as error:
            return self._json(400, {"problem": "bad JSON: %s" % error})
        if path.startswith("oracle/"):
            return self._json(*oracle.control(method, path[len("oracle/"):], payload, query))
        if path.startswith("listings/"):
            return self._json(*listings.control(method, path[len("listings/"):], payload))
        if method == "POST" and path == "reset":
            state.reset()
            listings.reset()
            return self._json(200, {"reset": True})
        if method == "POST" and path in ("s3/objects", "azure/blobs"):
            try:
                objects = [(o["key"], o.get("body", "").encode("latin-1")) for o in payload.get("objects", [])]
                count = int(payload.get("count", 0))
                objects += [("%s%05d" % (payload.get("prefix", ""), i), b"x" * int(payload.get("size", 1)))
                            for i in range(count)]
                if path == "s3/objects":
                    stores.s3_put_objects(payload["bucket"], objects)
                else:
                    stores.azure_put_blobs(payload["container"], objects)
            except (RuntimeError, KeyError, OSError) as error:
                return self._json(500, {"problem": str(error)})
            return self._json(200, {"written": len(objects)})
        if method == "POST" and path == "accounts":
            state.create_account(payload)
            return self._json(200, {"token": payload.get("token")})
        if method == "GET" and path == "proxy/requests":
            token = (query.get("token") or [None])[0]
            user = (query.get("user") or [None])[0]
            return self._json(200, state.proxy_log(token, user))
        match = re.match(r"^accounts/([^/]+)/(scenarios|faults|requests|commands|catalog)$", path)
        if not match:
            return self._json(404, {"problem": "no such control path"})
        account = state.account(unquote(match.group(1)))
        if account is None:
            return self._json(404, {"problem": "no such account"})
        what = match.group(2)
        with account.lock:
            if what == "scenarios" and method == "POST":
                account.scenarios.append(state.Scenario(payload))
            elif what == "faults" and method == "POST":
                account.faults.append(state.Fault(payload))
            elif what == "faults" and method == "GET":
                # Each fault with the plays it has left.
                return self._json(200, [dict(f.spec, times=f.times) for f in account.faults])
            elif what == "requests" and method == "GET":
                return self._json(200, account.requests)
            elif what == "requests" and method == "DELETE":
                del account.requests[:]
            elif what == "catalog" and method == "GET":
                # The account's own catalog: [schema, table, [[column, type], ...]] per table.
                with account.lock:
                    tables = demo.catalog(account.db)
                return self._json(200, [[schema, table, [[c["name"], c["type"]] for c in columns]]
                                        for schema, table, columns in tables])
            elif what == "commands" and method == "GET":
                # With what each command gave: its columns and its rows as the service's texts.
                return self._json(200, [dict(c.describe(), columns=[list(k) for k in c.columns],
                                             cells=results.cells(c)) for c in account.commands.values()])
            else:
                return self._json(405, {"problem": "not supported"})
        return self._json(200, {"ok": True})


def account_location(command):
    base = command.account.spec.get("storage_location", "zorbel-results/defloc")
    scheme = {"aws": "s3://", "azure": "wasb://", "oracle_bmc": "oraclebmc://",
              "oracle_opc": "swift://"}.get(command.account.provider, "s3://")
    return "%s%s/%s" % (scheme, base.rstrip("/"), command.path)
