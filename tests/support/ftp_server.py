#!/usr/bin/python3
"""An FTP server for tests, on 127.0.0.1 and a free port: one user in a given root folder.

It writes its port to --port-file once it listens and appends every command it receives to
--record, one line each ("PASS" without its argument). --refuse NAME-ENDING (repeatable) answers
STOR of a name with that ending with 553 and stores nothing. The test stops it by its PID."""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--record", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--refuse", action="append", default=[])
    args = parser.parse_args()

    record = open(args.record, "a", encoding="utf-8")
    logging.basicConfig(level=logging.WARNING)

    class Handler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            record.write(("PASS" if cmd == "PASS" else line) + "\n")
            record.flush()
            if cmd == "STOR" and arg and any(arg.endswith(e) for e in args.refuse):
                self.respond("553 Refused by the test server.")
                return
            return super().pre_process_command(line, cmd, arg)

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.banner = "test server ready"
    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.replace(tmp, args.port_file)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
