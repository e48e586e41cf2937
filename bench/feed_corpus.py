#!/usr/bin/env python3
"""A generated corpus of news feeds served on loopback, for the indexer's whole-program figures.

    bench/feed_corpus.py --feeds 500 --items 50 --sources FILE

writes a sources file that lists FEEDS feeds, each an RSS 2.0 feed of ITEMS stories with the elements
real feeds use (guid, dc:creator, media:content, categories, HTML descriptions), serves them over HTTP on
a free port of 127.0.0.1 with ETag and Last-Modified (a request that sends either validator back gets
304), and each story's page as an article of a few paragraphs; prints the base address on the first
line of standard output and serves until it is stopped.
Every story and text is invented; the dates count back from the last full hour.
"""

import argparse
import email.utils
import hashlib
import http.server
import json
import sys
import time

CATEGORIES = ["world", "business", "technology", "science", "society", "culture", "entertainment",
              "sports", "health", "local"]
LANGUAGES = [("en", "US"), ("en", "GB"), ("de", "DE"), ("fr", "FR"), ("ja", "JP")]
WORDS = ("council river harbour market festival engineers tunnel orchard library census museum "
         "satellite vaccine wetland budget railway archive glacier stadium reservoir").split()
EPOCH = int(time.time()) // 3600 * 3600  # the last full hour: the stories are all current


def feed_xml(number, items, base):
    stories = []
    for i in range(items):
        words = [WORDS[(number * 7 + i * 3 + k) % len(WORDS)] for k in range(6)]
        published = email.utils.formatdate(EPOCH - number * 97 - i * 1800, usegmt=True)
        link = f"{base}/story/{number}/{i}.html?utm_source=rss"
        stories.append(f"""  <item>
    <title>{' '.join(words).capitalize()} in district {number}</title>
    <link>{link}</link>
    <guid isPermaLink="false">feed-{number}-story-{i}</guid>
    <pubDate>{published}</pubDate>
    <dc:creator>Reporter {i % 9}</dc:creator>
    <category>{CATEGORIES[number % len(CATEGORIES)]}</category>
    <media:content url="{base}/image/{number}/{i}.jpg" medium="image" width="1200" height="800"/>
    <description><![CDATA[<p>The {words[0]} of district {number} met on {published[:16]} to talk about the
    {words[1]} and the {words[2]}. <a href="{link}">Read more</a> about the {words[3]}.</p>]]></description>
  </item>""")
    body = "\n".join(stories)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:media="http://search.yahoo.com/mrss/">
<channel>
  <title>Generated source {number}</title>
  <link>{base}/site/{number}/</link>
  <language>{'-'.join(LANGUAGES[number % len(LANGUAGES)])}</language>
{body}
</channel>
</rss>
""".encode()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--feeds", type=int, default=500)
    parser.add_argument("--items", type=int, default=50)
    parser.add_argument("--sources", required=True, help="the sources file to write")
    options = parser.parse_args()

    feeds = {}

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        # Headers and body go out in two writes: without this, Nagle's algorithm holds the body back
        # until the client's delayed acknowledgement of the headers (some 40 ms an answer).
        disable_nagle_algorithm = True

        def log_message(self, *args):
            pass

        def do_GET(self):
            if self.path.startswith("/story/"):
                self.story()
                return
            number = self.path.removeprefix("/feed/").removesuffix(".xml")
            if not number.isdigit() or int(number) >= options.feeds:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            number = int(number)
            if number not in feeds:
                feeds[number] = feed_xml(number, options.items, base)
            body = feeds[number]
            etag = '"' + hashlib.sha1(body).hexdigest()[:16] + '"'
            modified = email.utils.formatdate(EPOCH, usegmt=True)
            if self.headers.get("If-None-Match") == etag or self.headers.get("If-Modified-Since") == modified:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/rss+xml; charset=utf-8")
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", modified)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def story(self):
            parts = self.path.split("?")[0].removeprefix("/story/").removesuffix(".html").split("/")
            number, item = (int(p) if p.isdigit() else 0 for p in (parts + ["0", "0"])[:2])
            words = [WORDS[(number * 7 + item * 3 + k) % len(WORDS)] for k in range(6)]
            title = f"{' '.join(words).capitalize()} in district {number}"
            paragraphs = "".join(
                f"<p>Paragraph {p + 1}: the {words[p % 6]} of district {number} was the subject of a long "
                f"meeting, where residents asked about the {words[(p + 1) % 6]}, the {words[(p + 2) % 6]} "
                f"and what the {words[(p + 3) % 6]} will cost over the next years. Officials answered "
                f"each question in turn and promised a written report before the end of the month.</p>"
                for p in range(6))
            body = (f"<!doctype html><html><head><meta charset=\"utf-8\"><title>{title}</title></head>"
                    f"<body><header><nav><a href=\"/\">Home</a></nav></header><main><article>"
                    f"<h1>{title}</h1>{paragraphs}</article></main><footer>Generated</footer></body></html>"
                    ).encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    sources = []
    for number in range(options.feeds):
        language, country = LANGUAGES[number % len(LANGUAGES)]
        sources.append({"url": f"{base}/feed/{number}.xml", "name": f"Generated source {number}",
                        "source_id": f"generated-{number}", "language": language,
                        "country_or_region": country, "category": CATEGORIES[number % len(CATEGORIES)],
                        "source_role": "CORE_NEWS"})
    with open(options.sources, "w", encoding="utf-8") as out:
        json.dump({"version": 1, "sources": sources}, out, indent=2)
    print(base, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
