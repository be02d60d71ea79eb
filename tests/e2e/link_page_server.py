"""Answers every address with one page that is a link all over, on 127.0.0.1 at a free port, which
it prints; an end-to-end run gives it to the web engine as its proxy, so that every browser box
shows that page with no network."""
import http.server
import sys

PAGE = ("<!doctype html><meta charset=utf-8><title>岚栖</title><body style='margin:0'>"
        "<a href='http://guild.test@lanqi.example/elsewhere' "
        "style='display:block;width:100vw;height:100vh'>岚栖公会</a>").encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(PAGE)))
        self.end_headers()
        self.wfile.write(PAGE)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
sys.stdout.close()
server.serve_forever()
