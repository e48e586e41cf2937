"""HTML layouts of the demo's publisher pages.

Each layout turns one page description into a whole HTML document with the furniture of a real news
site around the article: header, navigation, breadcrumbs, share bar, newsletter box, related links,
comments and footer. Four layouts carry a full article; "video" and "paywall" carry too little text
for a reader view, on purpose.

A page description is a dict:
    lang, title, summary, publisher, author (or None), section, published (a time placeholder),
    charset_meta (the <meta> that declares the character set, or ""), og_image (or None),
    canonical, blocks, related [(title, path)], furniture (texts of sample_body.FURNITURE), notice.
Blocks are tuples: ("p", text), ("h", text), ("quote", text), ("list", [items]),
("table", header, rows), ("figure", src, caption), ("credit_image", src, credit).
"""

from html import escape

# A transparent pixel: lazily loaded images carry it in src and their real address in data-src.
PIXEL = "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"


def _head(page, extra=""):
    meta = [page["charset_meta"]] if page["charset_meta"] else []
    meta.append(f'<title>{escape(page["title"])} | {escape(page["publisher"])}</title>')
    meta.append('<meta name="viewport" content="width=device-width, initial-scale=1">')
    meta.append(f'<meta name="description" content="{escape(page["summary"])}">')
    if page["author"]:
        meta.append(f'<meta name="author" content="{escape(page["author"])}">')
    if page["og_image"]:
        meta.append(f'<meta property="og:image" content="{escape(page["og_image"])}">')
        meta.append(f'<meta name="twitter:image" content="{escape(page["og_image"])}">')
    meta.append(f'<link rel="canonical" href="{escape(page["canonical"])}">')
    meta.append('<style>body{font-family:serif;max-width:60em;margin:auto}</style>')
    meta.append('<script>window.dataLayer=window.dataLayer||[];</script>')
    return (f'<!DOCTYPE html>\n<html lang="{page["lang"]}">\n<head>\n  ' + "\n  ".join(meta) + extra +
            "\n</head>\n")


def _nav_links(page, css):
    f = page["furniture"]
    links = "".join(f'<li><a href="/section/{n}">{escape(s)}</a></li>' for n, s in enumerate(f["sections"]))
    return f'<ul class="{css}"><li><a href="/">{escape(f["home"])}</a></li>{links}</ul>'


def _share(page, css):
    buttons = "".join(f'<a href="#" class="share-{n}">{escape(s)}</a>' for n, s in enumerate(page["furniture"]["share"]))
    return f'<div class="{css}">{buttons}</div>'


def _newsletter(page, css):
    f = page["furniture"]
    return (f'<div class="{css}"><h3>{escape(f["newsletter"])}</h3><form action="/newsletter" method="post">'
            f'<input type="email" name="email"><button type="submit">{escape(f["subscribe"])}</button></form></div>')


def _related(page, css, heading_tag="h3"):
    f = page["furniture"]
    items = "".join(f'<li><a href="{escape(path)}">{escape(title)}</a></li>' for title, path in page["related"])
    return f'<{heading_tag}>{escape(f["related"])}</{heading_tag}><ul class="{css}">{items}</ul>'


def _comments(page):
    f = page["furniture"]
    lines = "".join(f'<li><p class="comment-author">reader{n + 1}</p><p>{escape(t)}</p></li>'
                    for n, t in enumerate(f["comment_lines"]))
    return f'<h3>{escape(f["comments"])} ({len(f["comment_lines"])})</h3><ol>{lines}</ol>'


def _table(header, rows, css="data-table"):
    # One cell per line, so that the text of the table reads as its cells separated by blanks.
    head = "\n".join(f"<th>{escape(c)}</th>" for c in header)
    body = "\n".join("<tr>\n" + "\n".join(f"<td>{escape(c)}</td>" for c in row) + "\n</tr>" for row in rows)
    return f'<table class="{css}">\n<thead>\n<tr>\n{head}\n</tr>\n</thead>\n<tbody>\n{body}\n</tbody>\n</table>'


def _blocks(page, style):
    """The article body in one of the markup habits of the layouts."""
    out = []
    for block in page["blocks"]:
        kind = block[0]
        if kind == "p":
            text = escape(block[1])
            if style == "portal":
                out.append(f"<p>\u3000\u3000{text}</p>" if page["lang"].startswith("zh") else f"<p>{text}</p>")
            elif style == "wire":
                out.append(f"<section><span>{text}</span></section>")
            else:
                out.append(f"<p>{text}</p>")
        elif kind == "h":
            tag = {"broadsheet": "h2", "magazine": "h2", "portal": "h3", "wire": "h3"}[style]
            out.append(f"<{tag}>{escape(block[1])}</{tag}>")
        elif kind == "quote":
            css = ' class="pull-quote"' if style == "magazine" else ""
            out.append(f"<blockquote{css}><p>{escape(block[1])}</p></blockquote>")
        elif kind == "list":
            tag = "ol" if style == "magazine" else "ul"
            out.append(f"<{tag}>" + "".join(f"<li>{escape(i)}</li>" for i in block[1]) + f"</{tag}>")
        elif kind == "table":
            out.append(_table(block[1], block[2]))
        elif kind == "figure":
            src, caption = escape(block[1]), escape(block[2])
            if style == "broadsheet":
                out.append(f'<figure><img src="{PIXEL}" data-src="{src}" alt="" loading="lazy">'
                           f"<figcaption>{caption}</figcaption></figure>")
            elif style == "magazine":
                out.append(f'<div class="photo"><img src="{src}" alt=""></div><p class="image-desc">{caption}</p>')
            elif style == "wire":
                out.append(f'<figure><img src="{PIXEL}" data-original="{src}" alt=""><figcaption>{caption}'
                           f"</figcaption></figure>")
            else:
                out.append(f'<p style="text-align:center"><img src="{src}" alt=""></p>'
                           f'<p class="img-caption">{caption}</p>')
        elif kind == "credit_image":
            out.append(f'<div class="photo"><img src="{escape(block[1])}" alt=""></div><p>{escape(block[2])}</p>')
    return "\n".join(out)


def _footer_text(page):
    return escape(page["furniture"]["footer"])


def broadsheet(page):
    f = page["furniture"]
    author = f'{escape(f["by"])} {escape(page["author"])} · ' if page["author"] else ""
    return _head(page) + f"""<body class="article-page">
<div class="cookie-banner"><p>{escape(f["cookie"])}</p><button>OK</button></div>
<header class="masthead"><a class="logo" href="/">{escape(page["publisher"])}</a>
<nav class="sections">{_nav_links(page, "menu")}</nav></header>
<nav class="breadcrumbs" aria-label="breadcrumbs"><ol><li><a href="/">{escape(f["home"])}</a></li>
<li><a href="/section/{escape(page["section"])}">{escape(page["section"])}</a></li></ol></nav>
<main id="main">
<article class="story">
<header class="story-header"><h1>{escape(page["title"])}</h1>
<p class="standfirst">{escape(page["summary"])}</p>
<p class="byline">{author}<time datetime="{page["published"]}">{escape(f["updated"])} {page["published"]}</time></p></header>
{_share(page, "share-bar")}
<div class="article-body">
{_blocks(page, "broadsheet")}
</div>
{_newsletter(page, "newsletter-box")}
<aside class="related-links">{_related(page, "links")}</aside>
<section id="comments" class="comments">{_comments(page)}</section>
</article>
</main>
<div class="advert-slot">{escape(f["advert"])}</div>
<footer class="site-footer"><p>{_footer_text(page)}</p>{_nav_links(page, "footer-links")}</footer>
</body>
</html>
"""


def magazine(page):
    f = page["furniture"]
    hero = page["hero"]
    hero_html = (f'<div class="hero"><picture><img src="{PIXEL}" data-src="{escape(hero)}" alt=""></picture></div>'
                 if hero else "")
    return _head(page) + f"""<body>
<div class="top-bar"><a href="/" class="brand">{escape(page["publisher"])}</a>
<nav>{_nav_links(page, "nav-list")}</nav><a class="subscribe-button" href="/subscribe">{escape(f["subscribe"])}</a></div>
<div class="crumbs"><a href="/">{escape(f["home"])}</a> / <a href="/section/x">{escape(page["section"])}</a></div>
<div class="layout">
<div class="main-column">
<h1 class="headline">{escape(page["title"])}</h1>
<div class="dek">{escape(page["summary"])}</div>
<div class="meta">{escape(page["author"] or page["publisher"])} | {page["published"]}</div>
{hero_html}
{_share(page, "social-share")}
<div class="post-content">
{_blocks(page, "magazine")}
</div>
<div class="tags"><a href="/tag/1">#{escape(page["section"])}</a></div>
<div id="comment-thread">{_comments(page)}</div>
</div>
<div class="sidebar most-read"><h3>{escape(f["most_read"])}</h3>{_related(page, "most-read-list", "h4")}</div>
</div>
{_newsletter(page, "newsletter-signup")}
<footer><p>{_footer_text(page)}</p></footer>
</body>
</html>
"""


def portal(page):
    f = page["furniture"]
    return _head(page) + f"""<body>
<div id="topbar">{_nav_links(page, "channel-nav")}</div>
<table width="100%" class="page-layout" cellpadding="0" cellspacing="0">
<tr>
<td class="main-col" valign="top">
<div class="position">{escape(f["home"])} &gt; {escape(page["section"])} &gt; {escape(f["read_more"])}</div>
<h1 class="main-title">{escape(page["title"])}</h1>
<div class="info">{page["published"]}&nbsp;&nbsp;{escape(page["publisher"])}&nbsp;&nbsp;{escape(page["author"] or "")}</div>
<div id="artibody" class="article-content">
{_blocks(page, "portal")}
</div>
{_share(page, "page-share")}
<div class="article-editor">{escape(f["by"])}: {escape(page["author"] or page["publisher"])}</div>
</td>
<td class="side-col" width="300" valign="top">
<div class="recommend-box">{_related(page, "recommend-list")}</div>
<div class="rank-box"><h3>{escape(f["most_read"])}</h3><ol><li><a href="/">{escape(page["title"])}</a></li></ol></div>
</td>
</tr>
</table>
<div id="comment-box">{_comments(page)}</div>
<div class="bottom-newsletter">{_newsletter(page, "newsletter")}</div>
<div id="footer"><p>{_footer_text(page)}</p></div>
</body>
</html>
"""


def wire(page):
    f = page["furniture"]
    return _head(page) + f"""<body>
<nav class="top-nav">{_nav_links(page, "nav")}</nav>
<div class="breadcrumb"><a href="/">{escape(f["home"])}</a> &rsaquo; <span>{escape(page["section"])}</span></div>
<main role="main" class="wire-story">
<h1 class="entry-title">{escape(page["title"])}</h1>
<div class="entry-meta"><span class="by">{escape(page["author"] or "")}</span> <time>{page["published"]}</time></div>
{_share(page, "share-tools")}
<div class="entry-content">
{_blocks(page, "wire")}
</div>
<div class="newsletter-cta">{_newsletter(page, "cta")}</div>
<div class="related-posts">{_related(page, "related")}</div>
<div class="comment-section">{_comments(page)}</div>
</main>
<footer><p>{_footer_text(page)}</p></footer>
</body>
</html>
"""


def video(page):
    f = page["furniture"]
    poster = escape(page["og_image"] or "")
    return _head(page) + f"""<body class="video-page">
<header><a href="/">{escape(page["publisher"])}</a><nav>{_nav_links(page, "menu")}</nav></header>
<nav class="breadcrumbs"><a href="/">{escape(f["home"])}</a> / {escape(page["section"])}</nav>
<main>
<h1>{escape(page["title"])}</h1>
<div class="video-player"><video controls preload="none" poster="{poster}" data-src="/video/{page["slug"]}.mp4"></video></div>
<p class="video-intro">{escape(f["video_intro"])}</p>
{_share(page, "share-bar")}
<div class="up-next">{_related(page, "playlist")}</div>
</main>
<footer><p>{_footer_text(page)}</p><p>{escape(page["notice"])}</p></footer>
</body>
</html>
"""


def paywall(page):
    f = page["furniture"]
    return _head(page) + f"""<body>
<header class="masthead"><a href="/">{escape(page["publisher"])}</a><nav>{_nav_links(page, "menu")}</nav></header>
<main>
<article class="premium">
<h1>{escape(page["title"])}</h1>
<p class="teaser">{escape(page["teaser"])}</p>
<div class="subscribe-wall"><h2>{escape(f["paywall"])}</h2><p>{escape(f["paywall_note"])}</p>
<a href="/subscribe">{escape(f["subscribe"])}</a></div>
</article>
</main>
<aside>{_related(page, "links")}</aside>
<footer><p>{_footer_text(page)}</p><p>{escape(page["notice"])}</p></footer>
</body>
</html>
"""


FULL_LAYOUTS = {"broadsheet": broadsheet, "magazine": magazine, "portal": portal, "wire": wire}
EMPTY_LAYOUTS = {"video": video, "paywall": paywall}
