#!/usr/bin/env python3
"""Writes the demo server's content: invented news in the formats of the news data server, the
publisher pages behind every story, the images, and a phrasebook for the demo's translations.

    tools/demo_data/generate.py --out DIR      the demo content (the build writes build/tools/demo_data)
    tools/demo_data/generate.py --bootstrap    the app's bootstrap pages in assets/bootstrap/cn/zh-Hans

The output is deterministic (one fixed seed). Everything in it is sample content: invented stories
from invented publishers. What DIR holds:

    news/global/feeds/<lang>/{latest,latest-2,...,top,<category>,<category>-2,...}.json
    news/global/search/<lang>/latest.json
    news/global/events/<lang>/latest.json      (for "en", "zh-Hans" and "all")
    pages/<article id>.<html|pdf>              publisher pages, each in its own character set
    pages.json     request path -> how the page is served and whether the reader should find an article
    images.json    request path -> the image to draw (size, gradient, shapes, label) or the failure to serve
    phrasebook.json    {"en": {"zh-Hans": {text: translation}}, "zh-Hans": {"en": {...}}}

Documents carry two placeholders that the server fills in for every request: "@T-<minutes>@" is the
UTC time that many minutes before the request, "@ORIGIN@" the server's own https origin.
"""

import argparse
import json
import pathlib
import random
import shutil
import tempfile

import page_layouts
import sample_body as body
import sample_events
import sample_foreign
import sample_stories

ROOT = pathlib.Path(__file__).resolve().parents[2]
BOOTSTRAP = ROOT / "assets" / "bootstrap" / "cn" / "zh-Hans"
SEED = 20261215

CATEGORIES = ["world", "local", "business", "technology", "science", "society", "culture", "entertainment",
              "sports", "health"]
FEED_CATEGORIES = ["top"] + CATEGORIES
MAIN_LANGUAGES = ["en", "zh-Hans"]
FOREIGN_LANGUAGES = list(sample_foreign.LANGUAGES)

# Invented publishers by region slot: (source id, English name, Chinese name, country or None).
PUBLISHERS = {
    "us": [("sample-harbor", "Sample Harbor Times", "示例港湾时报", "US"),
           ("sample-prairie", "Sample Prairie Ledger", "示例草原纪事报", "US")],
    "europe": [("sample-meridian", "Sample Meridian Post", "示例子午邮报", "GB"),
               ("sample-linden", "Sample Linden Courier", "示例椴树信使", "DE"),
               ("sample-seine", "Sample Seine Review", "示例塞纳评论", "FR"),
               ("sample-polder", "Sample Polder Gazette", "示例圩田公报", "NL"),
               ("sample-fjord", "Sample Fjord Tidings", "示例峡湾消息", "NO")],
    "china": [("sample-river", "Sample River Daily", "示例江河日报", "CN"),
              ("sample-jade", "Sample Jade Evening News", "示例翡翠晚报", "CN")],
    "japan": [("sample-sakura", "Sample Sakura Wire", "示例樱花通讯", "JP")],
    "korea": [("sample-hanok", "Sample Hanok Journal", "示例韩屋日志", "KR")],
    "southeast_asia": [("sample-lagoon", "Sample Lagoon Herald", "示例泻湖先驱", "SG"),
                       ("sample-lotus", "Sample Lotus Bulletin", "示例莲花快报", "TH"),
                       ("sample-delta", "Sample Delta Observer", "示例三角洲观察", "VN")],
    "elsewhere": [("sample-wattle", "Sample Wattle Weekly", "示例金合欢周刊", "AU"),
                  ("sample-commons", "Sample Commons Digest", "示例公共文摘", None)],
}
SLOTS = list(PUBLISHERS)

SECTIONS = {
    "world": ("World", "国际"), "local": ("Local news", "本地"), "business": ("Business", "财经"),
    "technology": ("Tech", "科技"), "science": ("Science", "科学"), "society": ("Society", "社会"),
    "culture": ("Culture", "文化"), "entertainment": ("Arts & Entertainment", "娱乐"), "sports": ("Sport", "体育"),
    "health": ("Health", "健康"),
}
ROLES = {
    "technology": ["TECH_BLOG"], "science": ["SCIENCE_MEDIA"], "culture": ["CULTURE_MEDIA", "LIFESTYLE_MEDIA"],
    "entertainment": ["GAMING_MEDIA", "CULTURE_MEDIA"], "society": ["EDITORIAL_BLOG", "COMMUNITY_CURATED"],
    "health": ["LIFESTYLE_MEDIA"], "local": ["COMMUNITY_CURATED"],
}
TAGS = {
    "world": [("borders", "边境"), ("rivers", "河流"), ("trade", "贸易")],
    "local": [("transport", "交通"), ("parks", "公园"), ("libraries", "图书馆")],
    "business": [("cooperatives", "合作社"), ("small business", "小企业"), ("exports", "出口")],
    "technology": [("repair", "维修"), ("open source", "开源"), ("open data", "开放数据")],
    "science": [("astronomy", "天文"), ("oceans", "海洋"), ("climate", "气候")],
    "society": [("volunteers", "志愿者"), ("housing", "住房"), ("food", "食物")],
    "culture": [("museums", "博物馆"), ("books", "图书"), ("music", "音乐")],
    "entertainment": [("film", "电影"), ("games", "游戏"), ("theatre", "戏剧")],
    "sports": [("rowing", "赛艇"), ("running", "跑步"), ("clubs", "俱乐部")],
    "health": [("clinics", "诊所"), ("walking", "步行"), ("care", "护理")],
}
# Gradient colours of the drawn images, per category.
COLOURS = {
    "world": ["#1d3557", "#457b9d", "#a8dadc"], "local": ["#e9c46a", "#f4a261", "#2a9d8f"],
    "business": ["#264653", "#e76f51", "#f4a261"], "technology": ["#3a0ca3", "#4361ee", "#4cc9f0"],
    "science": ["#03045e", "#0077b6", "#90e0ef"], "society": ["#6d597a", "#b56576", "#eaac8b"],
    "culture": ["#5f0f40", "#9a031e", "#fb8b24"], "entertainment": ["#ff006e", "#8338ec", "#3a86ff"],
    "sports": ["#006d77", "#83c5be", "#e29578"], "health": ["#2d6a4f", "#52b788", "#b7e4c7"],
}

STORIES_PER_CATEGORY = 13
LATEST_PAGE = {"en": 40, "zh-Hans": 40, "all": 60}
CATEGORY_PAGE = {"en": 8, "zh-Hans": 8, "all": 14}
TOP_SIZE = 20


def curly(text):
    """English text with typographic double quotes, as publishers set them."""
    out, opening = [], True
    for c in text:
        if c == '"':
            out.append("\u201c" if opening else "\u201d")
            opening = not opening
        else:
            out.append(c)
    return "".join(out)


class Phrasebook:
    def __init__(self):
        self.pairs = {"en": {"zh-Hans": {}}, "zh-Hans": {"en": {}}}

    def add(self, en, zh):
        en, zh = " ".join(en.split()), " ".join(zh.split())
        self.pairs["en"]["zh-Hans"].setdefault(en, zh)
        self.pairs["zh-Hans"]["en"].setdefault(zh, en)


# ---------------------------------------------------------------------------------------------------
# Images


def image_size(rng, kind):
    """A (width, height) for an image of the given kind, aspect 0.5 to 3.0 and 80 to 1600 px wide."""
    if kind == "big":
        width, aspect = rng.randint(1200, 1600), rng.choice([4 / 3, 3 / 2, 16 / 9, 16 / 9, 2.0])
    elif kind == "medium":
        width, aspect = rng.randint(600, 1100), rng.choice([4 / 3, 3 / 2, 16 / 9, 1.0])
    elif kind == "small":
        width, aspect = rng.randint(80, 480), rng.choice([1.0, 4 / 3, 16 / 9, 0.5, 3.0])
    elif kind == "portrait":
        width, aspect = rng.randint(300, 1000), rng.choice([0.5, 0.6, 2 / 3, 0.75])
    else:  # panorama
        width, aspect = rng.randint(900, 1600), rng.choice([2.5, 2.75, 3.0])
    # Rounded so that the aspect stays within 0.5 to 3.0.
    return width, min(width * 2, max(-(-width // 3), round(width / aspect)))


def drawn_image(rng, category, width, height, fmt):
    palette = COLOURS[category]
    shapes = []
    for _ in range(rng.randint(3, 7)):
        colour = rng.choice(palette + ["#ffffff", "#000000"])
        alpha = rng.randint(60, 150)
        kind = rng.choice(["circle", "rect", "triangle"])
        if kind == "circle":
            shapes.append({"kind": "circle", "x": round(rng.random(), 3), "y": round(rng.random(), 3),
                           "r": round(rng.uniform(0.08, 0.45), 3), "color": f"{colour}{alpha:02x}"})
        elif kind == "rect":
            shapes.append({"kind": "rect", "x": round(rng.uniform(-0.1, 0.8), 3), "y": round(rng.uniform(-0.1, 0.8), 3),
                           "w": round(rng.uniform(0.1, 0.6), 3), "h": round(rng.uniform(0.1, 0.6), 3),
                           "angle": rng.randint(-30, 30), "color": f"{colour}{alpha:02x}"})
        else:
            shapes.append({"kind": "triangle",
                           "points": [round(rng.uniform(-0.1, 1.1), 3) for _ in range(6)],
                           "color": f"{colour}{alpha:02x}"})
    first, second = rng.sample(palette, 2)
    return {"status": 200, "content_type": "image/png" if fmt == "png" else "image/jpeg", "format": fmt,
            "width": width, "height": height, "gradient": [first, second], "angle": rng.randint(0, 359),
            "shapes": shapes, "label": category.upper(), "note": f"Sample image · {width}×{height}"}


# How the stories of one language show their image: counts per kind (130 stories).
IMAGE_KINDS = ([("declared", 62), ("query", 12), ("standard", 10), ("wcolon", 6), ("square3x", 5), ("thumbnail", 8),
                ("nohint", 8), ("missing", 5), ("notimage", 4), ("plainhttp", 3), ("none", 4), ("lying", 3)])


def story_image(rng, story, kind, images):
    """Sets the story's image fields and registers the image; returns nothing."""
    article_id, category = story["article_id"], story["category"]
    size_kind = rng.choices(["big", "medium", "small", "portrait", "panorama"], [45, 20, 15, 10, 10])[0]
    width, height = image_size(rng, size_kind)
    fmt = "png" if kind == "nohint" or rng.random() < 0.2 else "jpeg"
    ext = "png" if fmt == "png" else "jpg"
    declared = None
    if kind in ("query", "standard", "wcolon") and width < 120:  # hints need three digits
        width, height = 120, round(height * 120 / width)
    if kind == "declared":
        path, declared = f"/images/{article_id}.{ext}", (width, height)
    elif kind == "query":
        path = f"/images/{article_id}.{ext}"
        story["image_url"] = f"@ORIGIN@{path}?width={width}&quality=80"
    elif kind == "standard":
        path = f"/images/standard/{width}/{article_id}.{ext}"
    elif kind == "wcolon":
        path = f"/images/w:{width}/{article_id}.{ext}"
    elif kind == "square3x":
        width = height = rng.choice([600, 1200, 1500])
        path = f"/images/{article_id}/mediumSquareAt3X.{ext}"
    elif kind == "thumbnail":
        width, height = image_size(rng, "big")
        path, declared = f"/images/thumbnail/{article_id}.{ext}", (width, height)
    elif kind == "nohint":
        path = f"/images/{article_id}.{ext}"
    elif kind == "lying":
        width, height = image_size(rng, "small")
        path, declared = f"/images/{article_id}.{ext}", (1600, 900)
    elif kind == "missing":
        path, declared = f"/images/{article_id}.jpg", (1600, 900)
        images[path] = {"status": 404}
    elif kind == "notimage":
        path, declared = f"/images/{article_id}.jpg", (1200, 800)
        if rng.random() < 0.5:
            images[path] = {"status": 200, "content_type": "text/html; charset=utf-8",
                            "body": "<!DOCTYPE html><title>Not found</title><p>This is a web page, not an image.</p>"}
        else:
            images[path] = {"status": 200, "content_type": "image/jpeg",
                            "body": "This is not a JPEG file, only text that claims to be one."}
    elif kind == "plainhttp":
        path, declared = f"/images/{article_id}.jpg", (width, height)
        story["image_url"] = f"http://127.0.0.1/images/{article_id}.jpg"
    elif kind == "none":
        story["image_url"] = None
        story["image_width"] = story["image_height"] = None
        return
    if path not in images:
        images[path] = drawn_image(rng, category, width, height, fmt)
    if "image_url" not in story:
        story["image_url"] = f"@ORIGIN@{path}"
    story["image_width"], story["image_height"] = declared if declared else (None, None)
    story["_image_path"] = path if kind not in ("plainhttp",) else None


# ---------------------------------------------------------------------------------------------------
# Stories


def article(fields):
    """A story in the key order of the news data server's documents, without the generator's own notes."""
    order = ["article_id", "source_id", "source_name", "publisher", "title", "summary", "original_url",
             "canonical_url", "language", "category", "source_role", "country_or_region", "published_at",
             "author", "reader_ready", "image_url", "image_width", "image_height", "tags"]
    return {key: fields[key] for key in order if key in fields}


def story_ages(rng, count):
    """Minutes since publication, newest first: some minutes ago, many hours ago, some days ago."""
    ages = sorted([rng.randint(3, 180) for _ in range(count // 6)] +
                  [rng.randint(180, 2880) for _ in range(count // 2)] +
                  [rng.randint(2880, 17280) for _ in range(count - count // 6 - count // 2)])
    return ages


def main_language_stories(rng, lang, images):
    zh = lang == "zh-Hans"
    stories = []
    for c_index, category in enumerate(CATEGORIES):
        for index, (en_title, en_summary, zh_title, zh_summary) in enumerate(sample_stories.STORIES[category]):
            slot = SLOTS[(index + c_index) % len(SLOTS)]
            source_id, en_name, zh_name, country = PUBLISHERS[slot][(index // len(SLOTS) + c_index) % len(PUBLISHERS[slot])]
            article_id = f"demo-{'zh' if zh else 'en'}-{category}-{index + 1:02d}"
            name = zh_name if zh else en_name
            section = SECTIONS[category][1 if zh else 0]
            fields = {
                "article_id": article_id, "source_id": source_id,
                "title": zh_title if zh else curly(en_title), "summary": zh_summary if zh else curly(en_summary),
                "language": lang, "category": category,
                "_en": (curly(en_title), curly(en_summary)), "_zh": (zh_title, zh_summary), "_index": index,
                "_publisher": name, "_section": section,
            }
            name_form = rng.random()
            if name_form < 0.4:
                fields["source_name"] = f"{name} · {section}"
            elif name_form < 0.9:
                fields["source_name"] = name
            else:
                fields["publisher"] = name  # older documents name the publisher under this key
            path = f"/{source_id}/{category}/{article_id}.html"
            fields["original_url"] = f"@ORIGIN@{path}" + ("?utm_source=demo" if rng.random() < 0.15 else "")
            fields["canonical_url"] = f"@ORIGIN@{path}"
            fields["_page_path"] = path
            role = rng.random()
            if role < 0.3 and category in ROLES:
                fields["source_role"] = rng.choice(ROLES[category])
            elif role < 0.9:
                fields["source_role"] = "CORE_NEWS"
            if country is not None:
                fields["country_or_region"] = country
            author = rng.random()
            if author < 0.7:
                fields["author"] = rng.choice(body.PEOPLE)[1 if zh else 0]
            elif author < 0.85:
                fields["author"] = None
            fields["reader_ready"] = True
            tags = rng.random()
            if tags < 0.6:
                picked = rng.sample(TAGS[category], rng.randint(1, 3))
                fields["tags"] = [t[1 if zh else 0] for t in picked]
            elif tags < 0.75:
                fields["tags"] = []
            elif tags < 0.85:
                fields["tags"] = None
            stories.append(fields)
    # Images: each story its own, in every form the app's image rules distinguish.
    kinds = [kind for kind, count in IMAGE_KINDS for _ in range(count)]
    assert len(kinds) == len(stories), (len(kinds), len(stories))
    rng.shuffle(kinds)
    for story, kind in zip(stories, kinds):
        story["_image_kind"] = kind
        story_image(rng, story, kind, images)
    # Publication times: shuffled so that the latest pages mix the categories.
    order = list(range(len(stories)))
    rng.shuffle(order)
    for age, position in zip(story_ages(rng, len(stories)), order):
        stories[position]["_age"] = age
        stories[position]["published_at"] = f"@T-{age}@"
    return stories


def drafts(lang):
    """A few stories that are not ready for the reader: documents list them, the app leaves them out."""
    zh = lang == "zh-Hans"
    out = []
    forms = [False, "true", None]  # false, a string instead of a boolean, and no mark at all
    for n, ready in enumerate(forms):
        category = CATEGORIES[(n * 3) % len(CATEGORIES)]
        fields = {
            "article_id": f"demo-{'zh' if zh else 'en'}-draft-{n + 1}", "source_id": "sample-harbor",
            "source_name": "示例港湾时报" if zh else "Sample Harbor Times",
            "title": f"草稿：尚未审核的报道 {n + 1}" if zh else f"Draft: a story not yet cleared for reading {n + 1}",
            "summary": "这条报道还不能在阅读器中显示。" if zh else "This story is not yet ready for the reader.",
            "original_url": f"@ORIGIN@/drafts/{lang}-{n + 1}.html", "canonical_url": f"@ORIGIN@/drafts/{lang}-{n + 1}.html",
            "language": lang, "category": category, "source_role": "CORE_NEWS", "country_or_region": "US",
            "published_at": f"@T-{20 + n * 90}@", "author": None, "image_url": None, "image_width": None,
            "image_height": None, "tags": [], "_age": 20 + n * 90,
        }
        if ready is not None:
            fields["reader_ready"] = ready
        out.append(fields)
    return out


def foreign_stories(rng, lang, images):
    data = sample_foreign.LANGUAGES[lang]
    source_id, name, country = data["publisher"]
    stories = []
    for c_index, category in enumerate(CATEGORIES):
        title, summary = data["stories"][category]
        article_id = f"demo-{lang.lower()}-{category}"
        path = f"/{source_id}/{category}/{article_id}.html"
        age = 30 + c_index * 211 + rng.randint(0, 60)
        fields = {
            "article_id": article_id, "source_id": source_id, "source_name": name, "title": title,
            "summary": summary, "original_url": f"@ORIGIN@{path}", "canonical_url": f"@ORIGIN@{path}",
            "language": lang, "category": category, "source_role": "CORE_NEWS", "country_or_region": country,
            "published_at": f"@T-{age}@", "author": None, "reader_ready": True,
            "tags": [], "_age": age, "_page_path": path, "_publisher": name,
            "_section": data["furniture"]["sections"][min(c_index, len(data["furniture"]["sections"]) - 1)],
        }
        story_image(rng, fields, "declared", images)
        stories.append(fields)
    return stories


# ---------------------------------------------------------------------------------------------------
# Publisher pages


def fill(text, slots):
    for key, value in slots.items():
        text = text.replace("{" + key + "}", value)
    return text


def charset_plan(rng, lang):
    """(charset name as declared, Python codec, how it is declared)."""
    if lang in sample_foreign.LANGUAGES:
        declared = sample_foreign.LANGUAGES[lang]["charset"]
        if lang == "fr" and rng.random() < 0.3:
            declared = "iso-8859-1"  # what many such pages say; browsers read it as windows-1252
        codec = {"Shift_JIS": "shift_jis", "EUC-KR": "euc_kr", "Big5": "cp950", "windows-1252": "cp1252",
                 "iso-8859-1": "cp1252"}[declared]
        how = rng.choice(["header", "meta", "http-equiv", "header-over-meta"])
        return declared, codec, how
    roll = rng.random()
    if lang == "en":
        if roll < 0.2:
            return "windows-1252", "cp1252", rng.choice(["meta", "http-equiv", "header"])
        return "utf-8", "utf-8", "header" if roll < 0.75 else "meta"
    if roll < 0.3:
        return rng.choice(["GBK", "gbk"]), "gbk", rng.choice(["header", "meta", "http-equiv"])
    return "utf-8", "utf-8", "header" if roll < 0.8 else "meta"


def declaration(declared, how):
    """(content-type header, meta element)."""
    if how == "header":
        return f"text/html; charset={declared}", ""
    if how == "meta":
        return "text/html", f'<meta charset="{declared}">'
    if how == "http-equiv":
        return "text/html", f'<meta http-equiv="Content-Type" content="text/html; charset={declared}">'
    # A header and a meta element that disagree: the header is the one that counts.
    return f"text/html; charset={declared}", '<meta charset="utf-8">'


def main_blocks(rng, story, book, images):
    """The article body of an English or Chinese story, both languages at once, and the probe paragraph."""
    zh = story["language"] == "zh-Hans"
    category = story["category"]
    place = rng.choice(body.PLACES)
    person, expert = rng.sample(body.PEOPLE, 2)
    day, month = rng.choice(body.DAYS), rng.choice(body.MONTHS)
    n = str(rng.randint(12, 480))
    slots = [{"place": place[i], "person": person[i], "expert": expert[i], "day": day[i], "month": month[i],
              "n": n, "publisher": story["_publisher"]} for i in (0, 1)]
    material = body.BY_CATEGORY[category]

    def pair(texts):
        en, zh_text = curly(fill(texts[0], slots[0])), fill(texts[1], slots[1])
        book.add(en, zh_text)
        return zh_text if zh else en

    paragraphs = rng.sample(material["paragraphs"], 3)
    general = rng.sample(body.GENERAL, 3)
    blocks = []
    figures = []
    for k in range(rng.randint(1, 2)):
        width, height = image_size(rng, rng.choice(["big", "medium", "portrait"]))
        path = f"/media/{story['article_id']}/figure-{k + 1}.jpg"
        images[path] = drawn_image(rng, category, width, height, "jpeg")
        figures.append(path)
    if story.get("_image_path") and story["_image_kind"] not in ("missing", "notimage"):
        figures.insert(0, story["_image_path"])
    summary = story["_zh"][1] if zh else story["_en"][1]
    book.add(story["_en"][0], story["_zh"][0])
    book.add(story["_en"][1], story["_zh"][1])
    blocks.append(("p", summary))
    blocks.append(("figure", figures[0], pair(rng.choice(body.CAPTIONS))))
    probe = pair(paragraphs[0])
    blocks.append(("p", probe))
    blocks.append(("p", pair(general[0])))
    blocks.append(("quote", pair(material["quote"])))
    blocks.append(("h", pair(rng.choice(material["headings"]))))
    blocks.append(("p", pair(paragraphs[1])))
    items = rng.sample(material["items"], 3)
    blocks.append(("list", [pair(i) for i in items]))
    if len(figures) > 1:
        blocks.append(("credit_image", figures[1], pair(body.CREDITS[0])))
    blocks.append(("p", pair(general[1])))
    header_en, header_zh, rows = material["table"]
    cells = [[fill(c[i], slots[i]) for c in row] for i in (0, 1) for row in rows]
    en_rows, zh_rows = cells[:len(rows)], cells[len(rows):]
    book.add(" ".join(list(header_en) + [c for row in en_rows for c in row]),
             " ".join(list(header_zh) + [c for row in zh_rows for c in row]))
    blocks.append(("table", header_zh if zh else header_en, zh_rows if zh else en_rows))
    blocks.append(("p", pair(paragraphs[2])))
    blocks.append(("p", pair(general[2])))
    if len(figures) > 2:
        blocks.append(("figure", figures[2], pair(rng.choice(body.CAPTIONS))))
    blocks.append(("p", pair(body.SAMPLE_NOTICE)))
    return blocks, probe


def foreign_blocks(story):
    data = sample_foreign.LANGUAGES[story["language"]]
    p = data["paragraphs"]
    header, rows = data["table"]
    blocks = [("p", story["summary"]), ("figure", story["_image_path"], data["caption"]), ("p", p[0]), ("p", p[1]),
              ("h", data["heading"]), ("quote", data["quote"]), ("p", p[2]), ("list", data["items"]),
              ("table", header, rows), ("p", p[3]), ("p", data["notice"])]
    return blocks, p[0]


def build_page(rng, story, related, layout, book, images):
    lang = story["language"]
    zh = lang == "zh-Hans"
    foreign = lang in sample_foreign.LANGUAGES
    furniture = sample_foreign.LANGUAGES[lang]["furniture"] if foreign else body.FURNITURE[lang]
    notice = sample_foreign.LANGUAGES[lang]["notice"] if foreign else body.SAMPLE_NOTICE[1 if zh else 0]
    if foreign:
        blocks, probe = foreign_blocks(story)
    else:
        blocks, probe = main_blocks(rng, story, book, images)
    declared, codec, how = charset_plan(rng, lang)
    content_type, meta = declaration(declared, how)
    image_url = story.get("image_url")
    page = {
        "lang": lang, "title": story["title"], "summary": story["summary"], "publisher": story["_publisher"],
        "author": story.get("author"), "section": story["_section"], "published": story["published_at"],
        "charset_meta": meta, "og_image": image_url if image_url and image_url.startswith("@ORIGIN@") else None,
        "canonical": story["canonical_url"], "blocks": blocks, "related": related, "furniture": furniture,
        "notice": notice, "hero": story.get("_image_path"), "slug": story["article_id"],
        "teaser": story["summary"] if len(story["summary"]) < 56 else story["summary"][:40] + "…",
    }
    render = page_layouts.FULL_LAYOUTS.get(layout) or page_layouts.EMPTY_LAYOUTS[layout]
    html = render(page)
    return html.encode(codec), {
        "status": 200, "content_type": content_type, "charset": declared, "declared_by": how,
        "layout": layout, "reader": layout in page_layouts.FULL_LAYOUTS, "probe": probe,
    }


def write_pages(rng, out, stories_by_language, book, images):
    pages = {}
    (out / "pages").mkdir(parents=True)
    for lang, stories in stories_by_language.items():
        ready = [s for s in stories if s.get("reader_ready") is True]
        # A few pages that a reader cannot use: two videos, two paywalled teasers, one page that is gone
        # and one that is not a web page. The first stories of the top page keep full articles.
        special = {}
        if lang in MAIN_LANGUAGES:
            candidates = [s for s in ready if not s.get("_top")]
            for kind, story in zip(["video", "video", "paywall", "paywall", "gone", "pdf"], rng.sample(candidates, 6)):
                special[story["article_id"]] = kind
        else:
            special[ready[3]["article_id"]] = "video"
        layouts = list(page_layouts.FULL_LAYOUTS)
        for index, story in enumerate(ready):
            path = story["_page_path"]
            kind = special.get(story["article_id"])
            if kind == "gone":
                pages[path] = {"status": 404, "article_id": story["article_id"], "language": lang, "reader": False}
                continue
            if kind == "pdf":
                file = f"pages/{story['article_id']}.pdf"
                (out / file).write_bytes(b"%PDF-1.4\n% Sample document of the HALCYRA demo server.\n%%EOF\n")
                pages[path] = {"status": 200, "file": file, "content_type": "application/pdf",
                               "article_id": story["article_id"], "language": lang, "reader": False}
                continue
            related = [(s["title"], s["_page_path"]) for s in ready if s is not story and
                       s["category"] == story["category"]][:3]
            layout = kind or layouts[index % len(layouts)]
            html, entry = build_page(rng, story, related, layout, book, images)
            file = f"pages/{story['article_id']}.html"
            (out / file).write_bytes(html)
            entry.update({"file": file, "article_id": story["article_id"], "language": lang})
            pages[path] = entry
    return pages


# ---------------------------------------------------------------------------------------------------
# Events


def events_document(rng, lang, stories, book):
    zh = lang == "zh-Hans"
    ready = [s for s in stories if s.get("reader_ready") is True]
    events = []
    for key, category, en_title, zh_title, en_overview, zh_overview, state, nodes in sample_events.EVENTS:
        book.add(en_title, zh_title)
        book.add(en_overview, zh_overview)
        pool = [s for s in ready if s["category"] == category]
        if key == "glacier-sensors":  # reported only by Japanese and Korean publishers
            pool = [s for s in ready if s.get("country_or_region") in ("JP", "KR")]
        newest = 45 if state == "ongoing" else (2900 if state == "stale" else 7000 + len(events) * 900)
        spacing = rng.randint(300, 900)
        node_objects, reports, sources_used = [], 0, set()
        for n, (en_head, zh_head, classification, phase, source_count) in enumerate(nodes):
            book.add(en_head, zh_head)
            sources = [article(s) for s in rng.sample(pool, min(source_count, len(pool)))]
            sources_used.update(s["article_id"] for s in sources)
            reports += len(sources) + rng.randint(0, 3)
            node_objects.append({
                "node_id": f"{key}-{n + 1}", "headline": zh_head if zh else en_head,
                "classification": classification, "phase": phase,
                "occurred_at": f"@T-{newest + (len(nodes) - 1 - n) * spacing}@", "sources": sources,
            })
        publisher = node_objects[0]["sources"][0]
        name = publisher.get("source_name") or publisher.get("publisher")
        events.append({
            "event_id": f"demo-event-{key}" + ("-zh" if zh else ""),
            "title": f"{zh_title}（示例）" if zh else f"{en_title} (sample)",
            "title_source": name.split(" · ")[0], "overview": zh_overview if zh else en_overview,
            "overview_source": name.split(" · ")[0], "overview_url": None,
            "ongoing": state in ("ongoing", "stale"),
            "started_at": f"@T-{newest + len(nodes) * spacing}@", "updated_at": f"@T-{newest}@",
            "report_count": reports, "node_count": len(node_objects), "source_count": len(sources_used),
            "nodes": node_objects,
        })
    return events


# ---------------------------------------------------------------------------------------------------
# Documents


def page_document(items, next_cursor=None):
    return {"region": "global", "reader_gate_version": 1, "version": "demo-2", "generated_at": "@T-5@",
            "next_cursor": next_cursor, "items": [article(s) for s in items]}


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def write_paged(folder, name, items, size):
    """One index as pages of `size` stories, chained by next_cursor "2", "3", ..."""
    chunks = [items[i:i + size] for i in range(0, len(items), size)] or [[]]
    for n, chunk in enumerate(chunks):
        file = name if n == 0 else f"{name}-{n + 1}"
        write_json(folder / f"{file}.json", page_document(chunk, str(n + 2) if n + 1 < len(chunks) else None))


def write_language(out, lang, stories, top):
    base = out / "news" / "global"
    newest_first = sorted(stories, key=lambda s: s["_age"])
    write_paged(base / "feeds" / lang, "latest", newest_first, LATEST_PAGE.get(lang, 50))
    for category in CATEGORIES:
        write_paged(base / "feeds" / lang, category, [s for s in newest_first if s["category"] == category],
                    CATEGORY_PAGE.get(lang, 50))
    write_json(base / "feeds" / lang / "top.json", page_document(top))
    write_json(base / "search" / lang / "latest.json", page_document(newest_first))


def top_stories(rng, stories):
    """The curated lead stories: first a thumbnail, then a mid-sized image, then a large one, then a mix."""
    ready = [s for s in stories if s.get("reader_ready") is True]
    thumbnail = next(s for s in ready if s.get("_image_kind") == "thumbnail")
    medium = next(s for s in ready if s.get("_image_kind") == "declared" and 600 <= (s["image_width"] or 0) < 900
                  and s["image_height"] >= 350)
    large = next(s for s in ready if s.get("_image_kind") == "declared" and (s["image_width"] or 0) >= 1200
                 and s["image_height"] >= 350)
    chosen = [thumbnail, medium, large]
    rest = [s for s in ready if s not in chosen]
    chosen += rng.sample(rest, TOP_SIZE - len(chosen))
    for s in chosen:
        s["_top"] = True
    return chosen


def bootstrap(zh_stories):
    """The app's own first pages for Simplified Chinese: two stories a category, no server addresses."""
    fixed = {}
    ready = [s for s in zh_stories if s.get("reader_ready") is True]
    for n, story in enumerate(ready):
        copy = dict(story)
        copy["published_at"] = f"2026-01-{1 + n % 28:02d}T{8 + n % 10:02d}:00:00Z"
        copy["original_url"] = copy["canonical_url"] = f"https://example.com/sample/{story['article_id']}"
        copy["image_url"] = copy["image_width"] = copy["image_height"] = None
        fixed.setdefault(story["category"], []).append(copy)
    documents = {category: fixed[category][:2] for category in CATEGORIES}
    documents["top"] = [fixed[c][0] for c in CATEGORIES]
    documents["latest"] = [fixed[c][1] for c in CATEGORIES]
    for name, items in documents.items():
        write_json(BOOTSTRAP / f"{name}.json", page_document(items) | {"generated_at": "2026-01-01T00:00:00Z"})


def generate(out):
    rng = random.Random(SEED)
    images, book = {}, Phrasebook()
    stories = {lang: main_language_stories(rng, lang, images) for lang in MAIN_LANGUAGES}
    for lang in FOREIGN_LANGUAGES:
        stories[lang] = foreign_stories(rng, lang, images)
    tops = {lang: top_stories(rng, stories[lang]) for lang in MAIN_LANGUAGES}
    for lang in FOREIGN_LANGUAGES:
        tops[lang] = list(stories[lang])
    for lang in MAIN_LANGUAGES:
        stories[lang] += drafts(lang)

    for folder in ("news", "pages"):
        shutil.rmtree(out / folder, ignore_errors=True)
    out.mkdir(parents=True, exist_ok=True)
    pages = write_pages(rng, out, stories, book, images)

    for lang, items in stories.items():
        write_language(out, lang, items, tops[lang])
    everything = [s for items in stories.values() for s in items]
    mixed_top = [s for pair in zip(tops["en"], tops["zh-Hans"]) for s in pair] + \
                [tops[lang][0] for lang in FOREIGN_LANGUAGES]
    write_language(out, "all", everything, mixed_top)

    events = {lang: events_document(rng, lang, stories[lang], book) for lang in MAIN_LANGUAGES}
    base = out / "news" / "global" / "events"
    for lang, items in events.items():
        write_json(base / lang / "latest.json", {"region": "global", "reader_gate_version": 1, "events": items})
    write_json(base / "all" / "latest.json",
               {"region": "global", "reader_gate_version": 1, "events": events["en"] + events["zh-Hans"]})

    write_json(out / "pages.json", pages)
    write_json(out / "images.json", images)
    write_json(out / "phrasebook.json", book.pairs)
    return stories


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=pathlib.Path, help="folder for the demo server's content")
    parser.add_argument("--bootstrap", action="store_true", help="rewrite the app's bootstrap pages")
    arguments = parser.parse_args()
    if not arguments.out and not arguments.bootstrap:
        parser.error("give --out DIR, --bootstrap or both")
    if arguments.out:
        stories = generate(arguments.out)
    else:
        with tempfile.TemporaryDirectory() as scratch:
            stories = generate(pathlib.Path(scratch))
    if arguments.bootstrap:
        bootstrap(stories["zh-Hans"])


if __name__ == "__main__":
    main()
