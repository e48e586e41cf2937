#!/usr/bin/env python3
"""Copies the demo content and lengthens one language's "latest" index for the feed benchmarks.

    long_feed.py SOURCE OUT [--language en] [--stories 330] [--page 40]

The demo has about 130 stories a language; scrolling the Today feed through 300 stories needs more.
The copy repeats the language's stories under new article ids, each repeat with its own image
address (and its own entry in images.json, so every image is fetched and decoded on its own), and
chains them into pages of --page stories.
"""

import argparse
import json
import shutil
from pathlib import Path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source", type=Path)
    parser.add_argument("out", type=Path)
    parser.add_argument("--language", default="en")
    parser.add_argument("--stories", type=int, default=330)
    parser.add_argument("--page", type=int, default=40)
    args = parser.parse_args()

    if args.out.exists():
        shutil.rmtree(args.out)
    shutil.copytree(args.source, args.out)
    feeds = args.out / "news" / "global" / "feeds" / args.language

    # The stories of the current chain, in order.
    originals, name = [], "latest"
    while name:
        document = json.loads((feeds / f"{name}.json").read_text(encoding="utf-8"))
        originals += document["items"]
        cursor = document.get("next_cursor")
        name = f"latest-{cursor}" if cursor else None
    for old in feeds.glob("latest-*.json"):
        old.unlink()

    images_file = args.out / "images.json"
    images = json.loads(images_file.read_text(encoding="utf-8"))
    stories = []
    for n in range(args.stories):
        story = dict(originals[n % len(originals)])
        round_ = n // len(originals)
        if round_:
            suffix = f"-r{round_ + 1}"
            story["article_id"] += suffix
            url = story.get("image_url")
            if url and "/images/" in url:
                origin, path = url[: url.index("/images/")], url[url.index("/images/"):]
                path, question, query = path.partition("?")
                stem, dot, extension = path.rpartition(".")
                copy = f"{stem}{suffix}{dot}{extension}"
                if path in images:
                    images[copy] = images[path]
                story["image_url"] = origin + copy + question + query
        stories.append(story)
    images_file.write_text(json.dumps(images), encoding="utf-8")

    template = json.loads((feeds / "top.json").read_text(encoding="utf-8"))
    chunks = [stories[i:i + args.page] for i in range(0, len(stories), args.page)]
    for n, chunk in enumerate(chunks):
        document = dict(template)
        document["items"] = chunk
        document["next_cursor"] = str(n + 2) if n + 1 < len(chunks) else None
        file = "latest" if n == 0 else f"latest-{n + 1}"
        (feeds / f"{file}.json").write_text(json.dumps(document, ensure_ascii=False), encoding="utf-8")


if __name__ == "__main__":
    main()
