#!/usr/bin/python3
"""An HTTP server for tests, on 127.0.0.1 and a free port.

--root DIR serves the files of DIR; --status PATH=CODE answers PATH with that status and no body;
--hang accepts connections and never answers. Every request is appended to --record as one line:
method, path, then the User-Agent and Accept values, separated by tabs. The port goes to
--port-file once the server listens. The test stops it by its PID."""
import argparse
import os
import socket
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("--status", action="append", default=[])
    parser.add_argument("--hang", action="store_true")
    parser.add_argument("--record", required=True)
    parser.add_argument("--port-file", required=True)
    args = parser.parse_args()
    statuses = dict((p, int(c)) for p, c in (s.rsplit("=", 1) for s in args.status))
    record = open(args.record, "a", encoding="utf-8")
    lock = threading.Lock()

    def write_port(port):
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write(str(port))
        os.replace(tmp, args.port_file)

    if args.hang:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        write_port(listener.getsockname()[1])
        held = []
        while True:
            conn, _ = listener.accept()
            held.append(conn)
            with lock:
                record.write("ACCEPTED\n")
                record.flush()

    class Handler(BaseHTTPRequestHandler):
        def log_message(self, *a):
            pass

        def do_GET(self):
            with lock:
                record.write("\t".join([self.command, self.path, self.headers.get("User-Agent", ""),
                                        self.headers.get("Accept", "")]) + "\n")
                record.flush()
            if self.path in statuses:
                self.send_response(statuses[self.path])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            name = os.path.normpath(self.path.lstrip("/"))
            full = os.path.join(args.root or ".", name)
            if args.root is None or name.startswith("..") or not os.path.isfile(full):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            with open(full, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    write_port(server.server_address[1])
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
