"""Serves the browser build on 127.0.0.1 as any static host does: the files as they are, with their
types, gzip for a client that takes it, and no special headers (the page needs none).

    serve.py FOLDER [PORT]
"""
import email.utils
import functools
import gzip
import http.server
import io
import mimetypes
import os
import sys

# What a host compresses; PNG and Ogg are compressed already.
COMPRESSED_TYPES = ("text/", "application/javascript", "application/wasm", "application/json",
                    "application/manifest+json", "application/octet-stream")


# A host compresses a file once, not at every request.
@functools.lru_cache(maxsize=64)
def compressed_version(path, mtime_ns, size):
    with open(path, "rb") as f:
        return gzip.compress(f.read(), compresslevel=6)


def compressed(path):
    status = os.stat(path)
    return compressed_version(path, status.st_mtime_ns, status.st_size)


class StaticHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".data": "application/octet-stream"}

    def end_headers(self):
        # The browser asks again each time (an unchanged file is a 304), so a new build shows at once.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants_gzip or not os.path.isfile(path) or not self.guess_type(path).startswith(COMPRESSED_TYPES):
            return super().send_head()
        try:
            body = compressed(path)
            modified = email.utils.formatdate(int(os.stat(path).st_mtime), usegmt=True)
        except OSError:
            return super().send_head()
        # An unchanged file is a 304, as a host answers a browser (or the service worker) that asks again.
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Last-Modified", modified)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        pass


def type_of(path):
    return StaticHandler.extensions_map.get(os.path.splitext(path)[1]) or mimetypes.guess_type(path)[0] or ""


def serve(folder, port):
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isfile(path) and type_of(path).startswith(COMPRESSED_TYPES):
            compressed(path)
    handler = functools.partial(StaticHandler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py FOLDER [PORT]")
    with serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 8000) as server:
        print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
