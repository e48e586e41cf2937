#include "reader_extraction/extract_html.h"

#include "reader_extraction/css_selector.h"
#include "reader_extraction/extraction_rules.h"
#include "reader_extraction/html_document.h"
#include "reader_extraction/html_node.h"
#include "reader_extraction/text_whitespace.h"

#include <QRegularExpression>

#include <algorithm>
#include <unordered_set>

namespace halcyra {
namespace {

namespace rules = extraction_rules;

// The selectors and patterns of extraction_rules.h, compiled once. Both are immutable after construction
// and safe to share between worker threads.
struct CompiledRules {
    CssSelector removal{rules::removalSelector};
    CssSelector candidate{rules::candidateSelector};
    CssSelector leafSectionTest{rules::leafSectionTestSelector};
    CssSelector paragraphSectionTest{rules::paragraphSectionTestSelector};
    CssSelector leadImage{rules::leadImageSelector};
    CssSelector twitterImage{rules::twitterImageSelector};
    CssSelector description{rules::descriptionSelector};
    CssSelector author{rules::authorSelector};
    CssSelector override{rules::overrideSelector};
    QRegularExpression negative = compile(rules::negativePattern);
    QRegularExpression body = compile(rules::bodyPattern);
    QRegularExpression captionClass =
        compile(rules::captionClassPattern, QRegularExpression::CaseInsensitiveOption);
    QRegularExpression photoCredit =
        compile(rules::photoCreditPattern, QRegularExpression::CaseInsensitiveOption);

    static QRegularExpression compile(const char* pattern, QRegularExpression::PatternOptions options = {}) {
        QRegularExpression expression(QString::fromUtf8(pattern), options);
        expression.optimize();
        return expression;
    }
};

const CompiledRules& compiledRules() {
    static const CompiledRules instance;
    return instance;
}

QString cleanedText(const GumboNode* element) {
    return clean(html::text(element));
}

// "class id", lower-cased.
QString classAndId(const GumboNode* element) {
    return (html::attributeText(element, "class") + QLatin1Char(' ') + html::attributeText(element, "id"))
        .toLower();
}

bool hasTag(const GumboNode* element, std::initializer_list<GumboTag> tags) {
    return std::find(tags.begin(), tags.end(), html::tag(element)) != tags.end();
}

const GumboNode* firstDescendantWithTag(const GumboNode* root, GumboTag tag) {
    return html::findDescendant(root, [tag](const GumboNode* element) { return html::tag(element) == tag; });
}

std::vector<const GumboNode*> descendantsWithTag(const GumboNode* root, GumboTag tag) {
    std::vector<const GumboNode*> result;
    html::findDescendant(root, [tag, &result](const GumboNode* element) {
        if (html::tag(element) == tag)
            result.push_back(element);
        return false;
    });
    return result;
}

int countLongParagraphs(const GumboNode* root, int minLength) {
    const auto paragraphs = descendantsWithTag(root, GUMBO_TAG_P);
    return static_cast<int>(
        std::count_if(paragraphs.begin(), paragraphs.end(),
                      [minLength](const GumboNode* p) { return html::cleanedLength(p) >= minLength; }));
}

// Index 0 of the acceptance tables is for a semantic best element, 1 for any other.
int acceptance(bool semantic) {
    return semantic ? 0 : 1;
}

// --- Step 2: page furniture ---

// The page's elements in document order, listed once before anything is removed; removed elements and
// their subtrees are marked, so that scoring can use the same list.
struct PageElements {
    html::ElementTree tree;
    std::vector<qsizetype> paragraphText; // a p's cleaned text length when longer than 24 characters, else 0
    std::vector<char> removed;            // detached with its subtree, or inside such a subtree

    explicit PageElements(const GumboNode* root) : tree(html::elementTree(root)) {
        paragraphText.resize(tree.elements.size(), 0);
        removed.resize(tree.elements.size(), 0);
        for (std::size_t i = 0; i < tree.elements.size(); ++i)
            if (html::tag(tree.elements[i]) == GUMBO_TAG_P) {
                const qsizetype length = html::cleanedLength(tree.elements[i]);
                paragraphText[i] = length >= rules::scoredTextMinLength ? length : 0;
            }
    }

    std::size_t size() const { return tree.elements.size(); }
    const GumboNode* element(std::size_t i) const { return tree.elements[i]; }
    // The parent's position, or -1 for the root element.
    int parent(std::size_t i) const { return tree.parents[i]; }
};

// Removes what matches the removal selector, except the html and body elements and wrappers: an element
// that holds more than half of the page's paragraph text (counted before anything is removed) is the
// page's layout around the article, whatever its class says, and removal goes on inside it.
void removeFurniture(HtmlDocument& document, PageElements& page, const CompiledRules& compiled) {
    std::vector<qint64> below(page.paragraphText.begin(), page.paragraphText.end());
    qint64 pageText = 0;
    for (std::size_t i = page.size(); i-- > 0;) {
        if (page.parent(i) >= 0)
            below[static_cast<std::size_t>(page.parent(i))] += below[i];
        else
            pageText += below[i];
    }
    std::unordered_set<const GumboNode*> furniture;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const int parent = page.parent(i);
        if (parent >= 0 && page.removed[static_cast<std::size_t>(parent)]) {
            page.removed[i] = 1;
            continue;
        }
        const GumboTag tag = html::tag(page.element(i));
        if (tag != GUMBO_TAG_HTML && tag != GUMBO_TAG_BODY && below[i] * 2 <= pageText &&
            compiled.removal.matches(page.element(i))) {
            page.removed[i] = 1;
            furniture.insert(page.element(i));
        }
    }
    document.removeAll([&furniture](const GumboNode* element) { return furniture.count(element) > 0; });
}

// --- Steps 3 and 4: candidates and their scores ---

// What the candidate score needs to know about the descendants of one element.
struct DescendantStats {
    int paragraphs = 0;         // paragraph texts longer than 24 characters ...
    qint64 paragraphLength = 0; // ... and their total length
    qint64 linkLength = 0;      // cleaned text of all descendant links
    int articles = 0;           // descendant article elements
    bool hasParagraphSectionTest = false;
    bool lostDescendants = false; // something below was removed, so texts may have changed

    void add(const DescendantStats& other) {
        paragraphs += other.paragraphs;
        paragraphLength += other.paragraphLength;
        linkLength += other.linkLength;
        articles += other.articles;
        hasParagraphSectionTest = hasParagraphSectionTest || other.hasParagraphSectionTest;
        lostDescendants = lostDescendants || other.lostDescendants;
    }
};

// The stats of the descendants of every element that was kept, summed bottom-up in one pass.
std::vector<DescendantStats> collectDescendantStats(const PageElements& page, const CompiledRules& compiled) {
    std::vector<DescendantStats> stats(page.size());
    for (std::size_t i = page.size(); i-- > 0;) {
        const int parent = page.parent(i);
        if (page.removed[i]) {
            if (parent >= 0)
                stats[static_cast<std::size_t>(parent)].lostDescendants = true;
            continue;
        }
        const GumboNode* element = page.element(i);
        DescendantStats own = stats[i];
        const GumboTag tag = html::tag(element);
        if (tag == GUMBO_TAG_P || (tag == GUMBO_TAG_SECTION && !own.hasParagraphSectionTest)) {
            // A p keeps the length measured before removal unless something inside it went.
            qsizetype length = tag == GUMBO_TAG_P ? page.paragraphText[i] : 0;
            if (tag == GUMBO_TAG_SECTION || own.lostDescendants) {
                length = html::cleanedLength(element);
                length = length >= rules::scoredTextMinLength ? length : 0;
            }
            if (length > 0) {
                ++own.paragraphs;
                own.paragraphLength += length;
            }
        } else if (tag == GUMBO_TAG_A) {
            own.linkLength += html::cleanedLength(element);
        } else if (tag == GUMBO_TAG_ARTICLE) {
            ++own.articles;
        }
        own.hasParagraphSectionTest =
            own.hasParagraphSectionTest || compiled.paragraphSectionTest.matches(element);
        if (parent >= 0)
            stats[static_cast<std::size_t>(parent)].add(own);
    }
    return stats;
}

std::optional<double> candidateScore(const GumboNode* candidate, const DescendantStats& stats,
                                     const CompiledRules& compiled) {
    const bool semantic = semanticBody(candidate);
    if (stats.paragraphs < rules::minParagraphBlocks[acceptance(semantic)])
        return std::nullopt;
    const double length = static_cast<double>(stats.paragraphLength);
    const double density =
        std::clamp(static_cast<double>(stats.linkLength) / (length + 1), 0.0, rules::maxLinkDensity);
    const double base =
        std::min<double>(length, rules::scoredTextCap) + rules::paragraphBonus * stats.paragraphs;
    const bool negative = compiled.negative.match(classAndId(candidate)).hasMatch();
    return base * (1 - density) * (semantic ? rules::semanticFactor : 1) *
           (negative ? rules::negativeFactor : 1) / (1 + rules::nestedArticlePenalty * stats.articles);
}

struct Best {
    const GumboNode* element = nullptr;
    double score = 0;
};

Best chooseBestCandidate(const PageElements& page, const CompiledRules& compiled) {
    const std::vector<DescendantStats> stats = collectDescendantStats(page, compiled);
    Best best;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const GumboNode* candidate = page.element(i);
        if (page.removed[i] || !compiled.candidate.matches(candidate))
            continue;
        const auto score = candidateScore(candidate, stats[i], compiled);
        if (score && *score > best.score)
            best = {candidate, *score};
    }
    return best;
}

// --- Step 5: publisher override ---

Best applySiteOverride(Best best, const GumboNode* root, const QUrl& base, const CompiledRules& compiled) {
    if (base.host() != QLatin1String(rules::overrideHost))
        return best;
    const GumboNode* body = compiled.override.first(root);
    if (body && countLongParagraphs(body, rules::overrideMinParagraphLength) >= rules::overrideMinParagraphs)
        return {body, rules::overrideScore};
    return best;
}

// --- Step 7: walking the best element ---

class Walk {
  public:
    Walk(const CompiledRules& compiled, const QUrl& base, QString titleKey)
        : compiled_(compiled), base_(base), titleKey_(std::move(titleKey)) {}

    std::vector<ReaderBlock> blocks;
    QStringList images;

    // visit(root) and, in document order, every element it hands on to.
    void run(const GumboNode* root) {
        std::vector<const GumboNode*> pending{root};
        while (!pending.empty()) {
            const GumboNode* element = pending.back();
            pending.pop_back();
            if (visit(element) == Next::children) {
                const auto children = html::childElements(element);
                pending.insert(pending.end(), children.rbegin(), children.rend());
            }
        }
    }

  private:
    enum class Next { stop, children };

    Next visit(const GumboNode* e) {
        // 1. Already used as a photo-credit line.
        if (consumed_.count(e))
            return Next::stop;
        const GumboTag tag = html::tag(e);

        // 2. Leaf section.
        if (tag == GUMBO_TAG_SECTION && !compiled_.leafSectionTest.matchesAnyDescendant(e)) {
            appendText(ReaderBlock::paragraph, cleanedText(e), rules::minParagraphLength);
            return Next::stop;
        }

        // 3. Bare span directly inside a section or div.
        if (tag == GUMBO_TAG_SPAN) {
            const GumboNode* parent = html::parentElement(e);
            if (parent && hasTag(parent, {GUMBO_TAG_SECTION, GUMBO_TAG_DIV}) && !html::hasChildElement(e)) {
                const int minLength = html::tag(parent) == GUMBO_TAG_SECTION ? rules::minSectionSpanLength
                                                                             : rules::minDivSpanLength;
                appendText(ReaderBlock::paragraph, cleanedText(e), minLength);
                return Next::stop;
            }
        }

        // 4. Caption of the image just before.
        if (tag == GUMBO_TAG_FIGCAPTION || (tag == GUMBO_TAG_P && isCaptionClass(e))) {
            const QString text = cleanedText(e);
            if (isCaptionLength(text) && !blocks.empty() && blocks.back().isImage()) {
                blocks.back() = ReaderBlock::imageBlock(*blocks.back().image_url, text);
                return Next::stop;
            }
        }

        // 5. Paragraph holding images.
        if (tag == GUMBO_TAG_P && firstDescendantWithTag(e, GUMBO_TAG_IMG)) {
            const QString text = cleanedText(e);
            for (const GumboNode* img : descendantsWithTag(e, GUMBO_TAG_IMG)) {
                const auto url = imageUrl(img);
                if (!url || images.size() >= rules::maxImages)
                    continue;
                images.append(*url);
                blocks.push_back(ReaderBlock::imageBlock(
                    *url, isCaptionLength(text) ? std::optional(text) : followingCaption(img)));
            }
            if (text.size() > rules::maxCaptionLength)
                blocks.push_back(ReaderBlock::textBlock(ReaderBlock::paragraph, text));
            return Next::stop;
        }

        // 6. Text blocks, each taken whole.
        if (const char* type = textBlockType(tag)) {
            const QString text = cleanedText(e);
            if (text != titleKey_)
                appendText(type, text, tag == GUMBO_TAG_P ? rules::minParagraphLength : 1);
            return Next::stop;
        }

        // 7. Figure: its first image with the figure's caption.
        if (tag == GUMBO_TAG_FIGURE) {
            const GumboNode* img = firstDescendantWithTag(e, GUMBO_TAG_IMG);
            const auto url = img ? imageUrl(img) : std::nullopt;
            if (url && images.size() < rules::maxImages) {
                images.append(*url);
                const GumboNode* caption = firstDescendantWithTag(e, GUMBO_TAG_FIGCAPTION);
                blocks.push_back(ReaderBlock::imageBlock(*url, caption ? cleanedText(caption) : QString()));
            }
            return Next::stop;
        }

        // 8. Image.
        if (tag == GUMBO_TAG_IMG) {
            const auto url = imageUrl(e);
            if (url && images.size() < rules::maxImages) {
                images.append(*url);
                blocks.push_back(ReaderBlock::imageBlock(*url, followingCaption(e)));
            }
            return Next::stop;
        }

        // 9. Table: page layout when it holds paragraphs, else one block of data.
        if (tag == GUMBO_TAG_TABLE) {
            const QString text = cleanedText(e);
            if (text == titleKey_)
                return Next::stop;
            if (descendantsWithTag(e, GUMBO_TAG_P).size() >= 2)
                return Next::children;
            if (!text.isEmpty())
                blocks.push_back(ReaderBlock::textBlock(ReaderBlock::table, text));
            return Next::stop;
        }

        // 10. Anything else: its child elements (text directly inside it is not collected).
        return Next::children;
    }

    static const char* textBlockType(GumboTag tag) {
        switch (tag) {
        case GUMBO_TAG_P:
            return ReaderBlock::paragraph;
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
            return ReaderBlock::heading;
        case GUMBO_TAG_BLOCKQUOTE:
            return ReaderBlock::quote;
        case GUMBO_TAG_LI:
            return ReaderBlock::list;
        default:
            return nullptr;
        }
    }

    // Appends a text block unless the text is empty or shorter than `minLength`.
    void appendText(const char* type, const QString& text, int minLength) {
        if (!text.isEmpty() && text.size() >= minLength)
            blocks.push_back(ReaderBlock::textBlock(type, text));
    }

    static bool isCaptionLength(const QString& text) {
        return !text.isEmpty() && text.size() <= rules::maxCaptionLength;
    }

    bool isCaptionClass(const GumboNode* e) const {
        const auto classes = html::attribute(e, "class");
        return classes &&
               compiled_.captionClass.match(QString::fromUtf8(classes->data(), classes->size())).hasMatch();
    }

    // The first of data-original, data-src and src that is present (even when empty), made absolute.
    std::optional<QString> imageUrl(const GumboNode* img) const {
        for (const char* name : {"data-original", "data-src", "src"})
            if (const auto value = html::attribute(img, name))
                return absolute(base_,
                                QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())));
        return std::nullopt;
    }

    // A short photo-credit paragraph right after the image's parent; it is then not emitted again.
    std::optional<QString> followingCaption(const GumboNode* img) {
        const GumboNode* parent = html::parentElement(img);
        const GumboNode* next = parent ? html::nextElementSibling(parent) : nullptr;
        if (!next || html::tag(next) != GUMBO_TAG_P)
            return std::nullopt;
        const QString text = cleanedText(next);
        if (text.size() > rules::maxCreditLength || !compiled_.photoCredit.match(text).hasMatch())
            return std::nullopt;
        consumed_.insert(next);
        return text;
    }

    const CompiledRules& compiled_;
    const QUrl& base_;
    const QString titleKey_;
    std::unordered_set<const GumboNode*> consumed_;
};

// --- Steps 8 to 13: text, acceptance and page metadata ---

QString joinedText(const std::vector<ReaderBlock>& blocks) {
    QStringList texts;
    for (const ReaderBlock& block : blocks)
        if (!block.isImage())
            texts.append(block.text);
    return texts.join(QStringLiteral("\n\n"));
}

qsizetype paragraphCount(const std::vector<ReaderBlock>& blocks) {
    return std::count_if(blocks.begin(), blocks.end(), [](const ReaderBlock& block) {
        return block.type == QLatin1String(ReaderBlock::paragraph);
    });
}

// The page's meta elements, in document order: the metadata selectors match nothing else.
std::vector<const GumboNode*> metaElements(const GumboNode* root) {
    std::vector<const GumboNode*> metas;
    html::findDescendant(root, [&metas](const GumboNode* element) {
        if (html::tag(element) == GUMBO_TAG_META)
            metas.push_back(element);
        return false;
    });
    return metas;
}

std::optional<QString> metaContent(const CssSelector& selector, const std::vector<const GumboNode*>& metas) {
    const auto meta = std::find_if(metas.begin(), metas.end(), [&selector](const GumboNode* element) {
        return selector.matches(element);
    });
    if (meta == metas.end() || !html::attribute(*meta, "content"))
        return std::nullopt;
    return html::attributeText(*meta, "content");
}

std::optional<QString> leadImage(const std::vector<const GumboNode*>& metas, const QUrl& base,
                                 const CompiledRules& compiled) {
    auto content = metaContent(compiled.leadImage, metas);
    if (!content)
        content = metaContent(compiled.twitterImage, metas);
    return absolute(base, content);
}

std::optional<QString> subtitle(const std::vector<const GumboNode*>& metas, const CompiledRules& compiled) {
    const QString text = clean(metaContent(compiled.description, metas).value_or(QString()));
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

bool semanticBody(const GumboNode* element) {
    return html::tag(element) == GUMBO_TAG_ARTICLE || html::attribute(element, "itemprop") == "articleBody" ||
           compiledRules().body.match(classAndId(element)).hasMatch();
}

std::optional<QString> absolute(const QUrl& base, const std::optional<QString>& reference) {
    if (!reference)
        return std::nullopt;
    const QString trimmed = trimWhitespace(*reference);
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl relative(trimmed, QUrl::TolerantMode);
    if (!relative.isValid())
        return std::nullopt;
    const QUrl resolved = base.resolved(relative);
    const QString scheme = resolved.scheme().toLower();
    if (!resolved.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return resolved.toString(QUrl::FullyEncoded);
}

std::optional<ReaderResult> extractHtml(const QString& html, const QString& pageUrl, const QString& title) {
    const CompiledRules& compiled = compiledRules();

    // 1. Parse the base URL and the page.
    const QUrl base(pageUrl, QUrl::TolerantMode);
    if (!base.isValid() && !pageUrl.isEmpty())
        return std::nullopt;
    HtmlDocument document(html);
    if (!document.parsed())
        return std::nullopt;
    const GumboNode* root = document.root();

    // 2. Remove page furniture.
    PageElements page(root);
    removeFurniture(document, page, compiled);

    // 3, 4. Score the candidates; 5. the publisher override.
    const Best best = applySiteOverride(chooseBestCandidate(page, compiled), root, base, compiled);

    // 6. Is the best element good enough?
    if (!best.element)
        return std::nullopt;
    const int accept = acceptance(semanticBody(best.element));
    if (best.score < rules::minBestScore[accept])
        return std::nullopt;

    // 7. Walk it.
    Walk walk(compiled, base, clean(title));
    walk.run(best.element);

    // 8-10. The text, and enough of it.
    QString text = joinedText(walk.blocks);
    if (paragraphCount(walk.blocks) < rules::minParagraphBlocks[accept] ||
        text.size() < rules::minTextLength[accept])
        return std::nullopt;

    // 11-14. Page metadata and the result.
    ReaderResult result;
    result.text = std::move(text);
    result.images = std::move(walk.images);
    const std::vector<const GumboNode*> metas = metaElements(root);
    result.hero_image_url = leadImage(metas, base, compiled);
    result.blocks = std::move(walk.blocks);
    result.subtitle = subtitle(metas, compiled);
    result.author = metaContent(compiled.author, metas);
    return result;
}

} // namespace halcyra
