#pragma once

// A short, stable description of what extraction makes of one saved page, for regression checks over a
// folder of real pages without keeping the pages' text: outcome, block count, block kinds (runs
// compressed as kind*count), text length, image count and a digest of the whole result.

#include <QString>

#include <optional>

namespace halcyra {

// `pageDir` holds source.html and, optionally, expected-metadata.json whose "title" is the article
// title. None when the folder has no source.html. Pages are treated as saved from
// http://fakehost/test/page.html in English.
std::optional<QString> summarizeCorpusPage(const QString& pageDir);

} // namespace halcyra
