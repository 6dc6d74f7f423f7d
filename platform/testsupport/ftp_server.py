#!/usr/bin/env python3
"""A small ftp server on 127.0.0.1 for the tests of ftp transfers.

Usage: ftp_server.py ROOT USER PASSWORD [--tls CERTDIR] [--tls-required]
Serves ROOT to USER with PASSWORD (every right) and to anonymous (every right as well, so a
test can upload without a login). With --tls a self-signed certificate for 127.0.0.1 is
written to CERTDIR/server.pem (certificate and key) and CERTDIR/ca.pem (certificate only) and
AUTH TLS is offered; --tls-required refuses a login without it. Prints "PORT <n>" once ready.
"""
import os
import sys
import logging

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def make_certificate(folder):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    certificate = crypto.dump_certificate(crypto.FILETYPE_PEM, cert)
    with open(os.path.join(folder, "ca.pem"), "wb") as f:
        f.write(certificate)
    with open(os.path.join(folder, "server.pem"), "wb") as f:
        f.write(certificate + crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return os.path.join(folder, "server.pem")


def main():
    root, user, password = sys.argv[1:4]
    rest = sys.argv[4:]
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    authorizer.add_anonymous(root, perm="elradfmwMT")
    handler = FTPHandler
    if "--tls" in rest:
        from pyftpdlib.handlers import TLS_FTPHandler
        handler = TLS_FTPHandler
        handler.certfile = make_certificate(rest[rest.index("--tls") + 1])
        handler.tls_control_required = "--tls-required" in rest
        handler.tls_data_required = "--tls-required" in rest
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
