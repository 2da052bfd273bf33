#!/usr/bin/env python3
"""make serve-web: serves build-web/ on 127.0.0.1 (a plain static server), compressed with gzip
where the browser takes it, as a web host would.

    scripts/web/serve.py [--port 8000] [--dir build-web]
"""
import argparse
import functools
import gzip
import http.server
import io
import os

COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".json", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    _cache = {}

    def send_head(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        if (ext not in COMPRESSIBLE or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        mtime = os.path.getmtime(path)
        key = (path, mtime)
        if key not in self._cache:
            with open(path, "rb") as f:
                self._cache[key] = gzip.compress(f.read(), 6)
        body = self._cache[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return io.BytesIO(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "..", "build-web"))
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "tessa.html")):
        raise SystemExit(f"serve-web: no tessa.html in {args.dir}: run `make web` first")
    handler = functools.partial(Handler, directory=args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"serve-web: http://127.0.0.1:{args.port}/tessa.html (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
