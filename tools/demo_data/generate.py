#!/usr/bin/env python3
"""Writes the sample documents of the demo news server and the app's bootstrap pages.

Everything written here is sample content: invented stories from invented publishers, marked as
such in every document. Run from anywhere; the output is deterministic:

    tools/demo_data/generate.py

Outputs (relative to the repository root):
    tools/demo_data/news/global/feeds/{all,en,zh-Hans}/{latest,latest-2,<category>}.json
    tools/demo_data/news/global/search/{all,en,zh-Hans}/latest.json
    tools/demo_data/news/global/events/{all,en,zh-Hans}/latest.json
    tools/demo_data/article_text.json (texts of the publisher pages, see article.html)
    tools/demo_data/images/<category>.png
    assets/bootstrap/cn/zh-Hans/{latest,<category>}.json

Times in the server's documents are written as "@T-<minutes>@" (that many minutes before the
moment of the request) and addresses as "@ORIGIN@/..."; the demo server fills both in when it
serves a document, so the sample news always looks fresh and points back at the server.
"""

import json
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "tools" / "demo_data"
BOOTSTRAP = ROOT / "assets" / "bootstrap" / "cn" / "zh-Hans"

CATEGORIES = ["top", "world", "local", "business", "technology", "science", "society", "culture",
              "entertainment", "sports", "health"]

# Invented publishers: (source id, English name, Chinese name, country).
PUBLISHERS = [
    ("sample-harbor", "Sample Harbor Times", "示例港湾时报", "US"),
    ("sample-meridian", "Sample Meridian Post", "示例子午邮报", "GB"),
    ("sample-sakura", "Sample Sakura Wire", "示例樱花通讯", "JP"),
    ("sample-river", "Sample River Daily", "示例江河日报", "CN"),
    ("sample-linden", "Sample Linden Courier", "示例椴树信使", "DE"),
    ("sample-lagoon", "Sample Lagoon Herald", "示例泻湖先驱", "SG"),
    ("sample-hanok", "Sample Hanok Journal", "示例韩屋日志", "KR"),
    ("sample-seine", "Sample Seine Review", "示例塞纳评论", "FR"),
]

# Per category: (English title, English summary, Chinese title, Chinese summary, source role).
STORIES = {
    "top": [
        ("Coastal towns test a shared ferry timetable", "Five harbour towns agree on one timetable for a trial summer.",
         "沿海城镇试行统一渡轮时刻表", "五个港口城镇同意在夏季试行同一份时刻表。", "CORE_NEWS"),
        ("City libraries extend evening hours", "Reading rooms stay open until ten on weekdays for a pilot season.",
         "城市图书馆延长晚间开放时间", "试点期间阅览室工作日开放至晚上十点。", "CORE_NEWS"),
        ("Night trains return on a mountain line", "A sleeper service links two valleys again after a long pause.",
         "山区线路恢复夜间列车", "卧铺列车在长期停运后重新连接两座山谷。", "CORE_NEWS"),
    ],
    "world": [
        ("Neighbouring states sign a river data pact", "Water levels will be shared hourly between monitoring stations.",
         "邻国签署河流数据协议", "各监测站之间将每小时共享一次水位数据。", "CORE_NEWS"),
        ("Island nations plan a joint weather satellite", "A small satellite would cover a wide stretch of ocean.",
         "岛国计划联合发射气象卫星", "一颗小型卫星将覆盖大片海域。", "CORE_NEWS"),
        ("Border market reopens with a new footbridge", "Traders cross on foot as the old road is rebuilt.",
         "边境集市随新人行桥重新开放", "旧道路重建期间，商贩步行过桥。", "CORE_NEWS"),
    ],
    "local": [
        ("Old tram depot becomes a food hall", "Twenty stalls open under the restored iron roof.",
         "旧电车车库变身美食广场", "修复后的铁顶棚下开设了二十个摊位。", "CORE_NEWS"),
        ("Volunteers map every tree in the park", "An open map lists species, age and shade for each tree.",
         "志愿者为公园每棵树绘制地图", "一张公开地图列出了每棵树的树种、树龄和树荫。", "COMMUNITY_CURATED"),
        ("Bus route 7 gets a quieter electric fleet", "The last diesel buses on the route retire this month.",
         "七路公交换上更安静的电动车队", "该线路最后一批柴油公交车本月退役。", "CORE_NEWS"),
    ],
    "business": [
        ("Small bakeries form a flour-buying cooperative", "Buying together cuts costs for thirty family shops.",
         "小面包店组建面粉采购合作社", "联合采购为三十家家庭店铺降低成本。", "CORE_NEWS"),
        ("Port reports a record month for bicycle imports", "Demand for cargo bikes drives the growth.",
         "港口自行车进口创月度纪录", "载货自行车需求推动了增长。", "CORE_NEWS"),
        ("Tea growers try a shared brand for exports", "A common label aims to reach new markets abroad.",
         "茶农尝试以共同品牌出口", "统一标签旨在开拓海外新市场。", "CORE_NEWS"),
    ],
    "technology": [
        ("A repairable laptop reaches its third generation", "Every part can be swapped with one screwdriver.",
         "可维修笔记本电脑推出第三代", "每个部件都能用一把螺丝刀更换。", "TECH_BLOG"),
        ("Open map project adds indoor floor plans", "Stations and malls gain step-free routes.",
         "开放地图项目加入室内平面图", "车站和商场新增无台阶路线。", "TECH_BLOG"),
        ("Quiet keyboards win a design prize", "The jury praised low noise and recycled cases.",
         "静音键盘获设计奖", "评审称赞其低噪音和再生材料外壳。", "CORE_NEWS"),
    ],
    "science": [
        ("Researchers count stars in a nearby cluster", "A new survey lists more than four thousand stars.",
         "研究人员清点邻近星团的恒星", "一项新巡天列出四千多颗恒星。", "SCIENCE_MEDIA"),
        ("Deep-sea camera films a slow-moving octopus", "The footage comes from a depth of two kilometres.",
         "深海相机拍到缓慢移动的章鱼", "这段影像来自两千米深处。", "SCIENCE_MEDIA"),
        ("Glacier sensors send data through the winter", "Solar batteries kept the stations running.",
         "冰川传感器整个冬季持续回传数据", "太阳能电池让监测站保持运行。", "CORE_NEWS"),
    ],
    "society": [
        ("Neighbourhood kitchens share leftover bread", "An app links bakeries with community kitchens.",
         "社区厨房分享剩余面包", "一款应用把面包店和社区厨房联系起来。", "CORE_NEWS"),
        ("Retired teachers run free homework clubs", "Clubs meet twice a week in library rooms.",
         "退休教师开办免费作业俱乐部", "俱乐部每周在图书馆活动室聚会两次。", "EDITORIAL_BLOG"),
        ("Town hall adds sign-language video calls", "Residents can book a call with an interpreter.",
         "市政厅增设手语视频通话", "居民可以预约与手语翻译通话。", "CORE_NEWS"),
    ],
    "culture": [
        ("Museum opens its storage rooms to visitors", "Guided tours show objects rarely on display.",
         "博物馆向参观者开放库房", "导览展示平时很少展出的藏品。", "CULTURE_MEDIA"),
        ("Weekend market for handmade ceramics returns", "Forty potters bring bowls, vases and tiles.",
         "手工陶瓷周末市集回归", "四十位陶艺师带来碗、花瓶和瓷砖。", "LIFESTYLE_MEDIA"),
        ("Poetry festival prints verses on bus tickets", "Each ticket carries a short poem by a local writer.",
         "诗歌节把诗句印上公交车票", "每张车票都印着本地作者的一首短诗。", "CORE_NEWS"),
    ],
    "entertainment": [
        ("Open-air cinema season starts by the river", "Classic films play on a floating screen.",
         "河畔露天电影季开幕", "经典影片在漂浮银幕上放映。", "CORE_NEWS"),
        ("Puzzle game studio releases a calm new title", "Players grow a garden one tile at a time.",
         "解谜游戏工作室发布新作", "玩家一块一块地培育花园。", "GAMING_MEDIA"),
        ("Choir of two hundred sings in a train station", "Commuters stopped for a ten-minute concert.",
         "两百人合唱团在火车站演唱", "通勤者驻足欣赏十分钟的音乐会。", "CORE_NEWS"),
    ],
    "sports": [
        ("Amateur rowing crews race at dawn", "Twelve boats took part in the early regatta.",
         "业余赛艇队黎明竞渡", "十二条赛艇参加了清晨的比赛。", "CORE_NEWS"),
        ("New climbing wall opens in a former silo", "The wall is thirty metres tall.",
         "旧筒仓改建的新攀岩墙开放", "这面攀岩墙高三十米。", "CORE_NEWS"),
        ("City marathon adds a family mile", "Children and parents run the last mile together.",
         "城市马拉松增设亲子一英里", "孩子和父母一起跑完最后一英里。", "CORE_NEWS"),
    ],
    "health": [
        ("Clinics trial evening appointments", "Working patients can book until eight.",
         "诊所试行晚间门诊", "上班族可以预约到晚上八点。", "CORE_NEWS"),
        ("Walking groups meet in every district", "Free guided walks start from each library.",
         "各区都有步行小组", "免费导步从每座图书馆出发。", "LIFESTYLE_MEDIA"),
        ("Pharmacies add a medicine return box", "Unused medicine can be dropped off safely.",
         "药店增设药品回收箱", "未使用的药品可以安全投放。", "CORE_NEWS"),
    ],
}

LANGUAGES = {"en": "en", "zh-Hans": "zh-Hans"}
SAMPLE_NOTE = {"en": "Sample content from the HALCYRA demo server.", "zh-Hans": "示例内容，来自 HALCYRA 演示服务器。"}
PAGE_NOTE = {
    "en": "This page is sample content served by the HALCYRA demo server. The publisher, the people and the "
          "events in it are invented.",
    "zh-Hans": "本页为 HALCYRA 演示服务器提供的示例内容，其中的媒体、人物和事件均为虚构。",
}
FILLER = {
    "en": [
        "The plan was discussed at an open meeting where residents asked about timing, costs and who would "
        "look after the work once the first season is over.",
        "Organisers say they will publish a short report at the end of the trial, with figures on use, "
        "comments from the public and a proposal for the next step.",
        "Several people who took part said they hoped the idea would spread to other places, while others "
        "asked for more time to see how it works in practice.",
    ],
    "zh-Hans": [
        "在一次公开会议上，居民们就时间安排、费用以及第一季结束后由谁负责后续工作等问题提出了询问，组织者逐一作了回答。",
        "组织者表示，试行结束后将发布一份简短报告，内容包括使用数据、公众意见以及下一步的建议，供大家继续讨论。",
        "不少参与者希望这一做法能推广到更多地方，也有人认为还需要更多时间观察它在实际中的效果，再作决定。",
    ],
}
COLOURS = {
    "top": (38, 70, 83), "world": (42, 157, 143), "local": (233, 196, 106), "business": (244, 162, 97),
    "technology": (69, 123, 157), "science": (29, 53, 87), "society": (231, 111, 81), "culture": (131, 56, 236),
    "entertainment": (255, 0, 110), "sports": (58, 134, 255), "health": (6, 214, 160),
}


def story_records(lang):
    """Every story of one language, newest first, with its age in minutes."""
    records = []
    minutes = 12
    for index in range(3):
        for c_index, category in enumerate(CATEGORIES):
            en_title, en_summary, zh_title, zh_summary, role = STORIES[category][index]
            source_id, en_name, zh_name, country = PUBLISHERS[(c_index * 3 + index) % len(PUBLISHERS)]
            zh = lang == "zh-Hans"
            article_id = f"demo-{category}-{index + 1}-{'zh' if zh else 'en'}"
            records.append({
                "article_id": article_id,
                "source_id": source_id,
                "source_name": f"{zh_name if zh else en_name} · {category}",
                "title": zh_title if zh else en_title,
                "summary": f"{zh_summary if zh else en_summary} {SAMPLE_NOTE[lang]}",
                "original_url": f"@ORIGIN@/articles/{article_id}.html",
                "canonical_url": f"@ORIGIN@/articles/{article_id}.html",
                "language": lang,
                "category": category,
                "source_role": role,
                "country_or_region": country,
                "published_at": f"@T-{minutes}@",
                "author": "示例作者" if zh else "Sample Author",
                "reader_ready": True,
                "image_url": f"@ORIGIN@/images/{category}.png",
                "image_width": 480,
                "image_height": 270,
                "tags": [category, "sample"],
            })
            minutes += 37
    return records


def page(items, next_cursor=None):
    return {"region": "global", "reader_gate_version": 1, "version": "demo-1", "generated_at": "@T-5@",
            "next_cursor": next_cursor, "items": items}


def events(stories, lang):
    zh = lang == "zh-Hans"
    by_category = {}
    for story in stories:
        by_category.setdefault(story["category"], []).append(story)
    plans = [
        ("ferry", "top", True, ("渡轮试运行", "Ferry trial"), ["提出计划", "首航", "中期评估"],
         ["Plan proposed", "First sailing", "Midway review"]),
        ("river-data", "world", True, ("河流数据合作", "River data pact"), ["开始谈判", "签署协议"],
         ["Talks open", "Pact signed"]),
        ("silo-wall", "sports", False, ("筒仓攀岩墙", "Silo climbing wall"), ["开工", "开放"],
         ["Work starts", "Wall opens"]),
    ]
    result = []
    for event_id, category, ongoing, (zh_title, en_title), zh_heads, en_heads in plans:
        sources = by_category[category]
        heads = zh_heads if zh else en_heads
        nodes = []
        for n, headline in enumerate(heads):
            nodes.append({
                "node_id": f"{event_id}-{n + 1}",
                "headline": headline,
                "classification": "milestone" if n == 0 else "update",
                "phase": "start" if n == 0 else "development",
                "occurred_at": f"@T-{(len(heads) - n) * 600}@",
                "sources": [sources[n % len(sources)]],
            })
        result.append({
            "event_id": f"demo-event-{event_id}",
            "title": f"{zh_title if zh else en_title}（示例）" if zh else f"{en_title} (sample)",
            "title_source": zh_title if zh else en_title,
            "overview": SAMPLE_NOTE[lang],
            "overview_source": SAMPLE_NOTE[lang],
            "overview_url": None,
            "ongoing": ongoing,
            "started_at": f"@T-{len(heads) * 600 + 60}@",
            "updated_at": "@T-90@" if ongoing else "@T-4000@",
            "report_count": len(heads) * 3,
            "node_count": len(nodes),
            "source_count": len(nodes),
            "nodes": nodes,
        })
    return {"region": "global", "reader_gate_version": 1, "events": result}


def write_json(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def write_feeds(lang, stories):
    base = DATA / "news" / "global"
    write_json(base / "feeds" / lang / "latest.json", page(stories[:20], "2"))
    write_json(base / "feeds" / lang / "latest-2.json", page(stories[20:]))
    for category in CATEGORIES:
        items = [s for s in stories if s["category"] == category]
        if category == "top":
            items = [s for s in stories if s["article_id"].split("-")[2] == "1"]
        write_json(base / "feeds" / lang / f"{category}.json", page(items))
    write_json(base / "search" / lang / "latest.json", page(stories))


def png(width, height, colour):
    """A small PNG: the category colour with lighter diagonal bands."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            light = ((x + y) // 24) % 2
            rows.extend(min(255, c + 40 * light) for c in colour)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def main():
    per_language = {lang: story_records(lang) for lang in LANGUAGES}
    for lang, stories in per_language.items():
        write_feeds(lang, stories)
        write_json(DATA / "news" / "global" / "events" / lang / "latest.json", events(stories, lang))

    # "all": both languages, interleaved by time.
    mixed = [s for pair in zip(per_language["en"], per_language["zh-Hans"]) for s in pair]
    write_feeds("all", mixed)
    all_events = events(per_language["en"], "en")
    all_events["events"] += events(per_language["zh-Hans"], "zh-Hans")["events"]
    for event in all_events["events"][3:]:
        event["event_id"] += "-zh"
    write_json(DATA / "news" / "global" / "events" / "all" / "latest.json", all_events)

    # The publisher pages: the server fills article.html from the story and these texts.
    write_json(DATA / "article_text.json",
               {lang: {"note": PAGE_NOTE[lang], "caption": SAMPLE_NOTE[lang], "paragraphs": FILLER[lang]}
                for lang in LANGUAGES})

    for category, colour in COLOURS.items():
        path = DATA / "images" / f"{category}.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png(480, 270, colour))

    # Bootstrap pages shipped with the app: two Chinese stories per category, fixed times, no
    # addresses on any server.
    fixed = {}
    for n, story in enumerate(per_language["zh-Hans"]):
        copy = dict(story)
        copy["published_at"] = f"2026-01-{1 + n % 28:02d}T{8 + n % 10:02d}:00:00Z"
        copy["original_url"] = copy["canonical_url"] = f"https://example.com/sample/{story['article_id']}"
        copy["image_url"] = None
        copy["image_width"] = copy["image_height"] = None
        copy["tags"] = [story["category"], "sample"]
        fixed.setdefault(story["category"], []).append(copy)
    for category in CATEGORIES:
        write_json(BOOTSTRAP / f"{category}.json", page(fixed[category][:2]) | {"generated_at": "2026-01-01T00:00:00Z"})
    latest = [fixed[c][0] for c in CATEGORIES]
    write_json(BOOTSTRAP / "latest.json", page(latest) | {"generated_at": "2026-01-01T00:00:00Z"})


if __name__ == "__main__":
    main()
