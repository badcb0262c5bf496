# SPDX-License-Identifier: MIT
# The local web server of web/check.sh and web/audit.sh: serves a folder on 127.0.0.1 as a web host
# should serve the site: the game's code, data and page gzipped to any browser that accepts it (the
# code shrinks to under half), each file compressed once and kept. Pictures are already
# compressed and go as they are.
#   python3 web/serve.py PORT DIR
import gzip
import http.server
import io
import os
import sys
from functools import partial

COMPRESSED_KINDS = ('.png', '.ico')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}
    gzipped = {}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts or not os.path.isfile(path) or path.endswith(COMPRESSED_KINDS):
            return super().send_head()
        stamp = os.stat(path).st_mtime_ns
        kept = self.gzipped.get(path)
        if kept is None or kept[0] != stamp:
            with open(path, 'rb') as f:
                kept = (stamp, gzip.compress(f.read(), 9, mtime=0))
            self.gzipped[path] = kept
        body = kept[1]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


if __name__ == '__main__':
    port, folder = int(sys.argv[1]), sys.argv[2]
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), partial(Handler, directory=folder))
    server.serve_forever()
