#pragma once

// Readable content extraction: turns a decoded publisher page into a ReaderResult, or nothing when the
// page holds too little article text. Pure and self-contained (no I/O, no shared state), so it runs on a
// background worker with copied inputs. Never throws for any page text, and gives nothing for a page
// whose markup is beyond what the parser may take on (markup_shape.h).
//
// The steps and every constant are in extract_html.cpp and extraction_rules.h.

#include "reader_extraction/reader_result.h"

#include <QString>
#include <QUrl>
#include <gumbo.h>

#include <optional>

namespace halcyra {

// `html`: the decoded page; `pageUrl`: the base of relative URLs; `title`: the article title (blocks that
// merely repeat it are dropped).
std::optional<ReaderResult> extractHtml(const QString& html, const QString& pageUrl, const QString& title);

// True for an element that marks itself as an article body: an article element, itemprop="articleBody",
// or a class or id such as "article-body" or "post_content".
bool semanticBody(const GumboNode* element);

// `reference` resolved against `base`, when that gives an http or https URL; otherwise nothing (also for
// nothing, blank text and references that cannot be parsed).
std::optional<QString> absolute(const QUrl& base, const std::optional<QString>& reference);

} // namespace halcyra
