#pragma once

// Puts a publication of documents in the output folder the document server serves, in one step.
//
// The output folder:
//
//   news -> releases/<generation>/news        the served tree, a symbolic link
//   releases/<generation>/news/...            one release per publication, written completely and
//                                             synced to disk before `news` points at it
//   releases/<generation>/.release.json       when it was published ({"generation", "published_at"})
//   releases/.staging-<generation>/           a release being written (left over only by a crash; the
//                                             next publication removes it)
//
// The switch is a rename of a new link over `news`, so a reader sees the old tree or the new one, never
// a mixture. A client that is paging through an earlier publication asks for that publication's next
// pages (their names carry its generation): the new release holds hard links to (or, where the file
// system has none, copies of) the next pages of every earlier release that stopped being served less
// than keepEarlierPages ago (a release is served until the next one is published, so after a long pause
// the release just replaced keeps its pages for the whole time). Releases replaced longer ago are
// deleted after the switch. Nothing outside releases/ and the `news` link is ever touched, so the folder
// may hold other files; a `news` that is not a link is never replaced. One publisher at a time writes a
// folder.

#include "indexer/publish/document_tree.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <vector>

namespace halcyra::indexer {

struct PublishResult {
    QString generation;
    int documents = 0;
    qint64 largestBytes = 0;
    QString largestPath;
    int keptFromEarlier = 0; // next pages of earlier publications the release still holds
};

class Publisher {
  public:
    Publisher(QString outDir, std::chrono::seconds keepEarlierPages = std::chrono::hours(2));

    // Writes the release aside, then makes it the served one in a single step. The generation is the
    // `version` of the documents (as buildDocuments writes it; they must all carry the same one). Throws
    // std::runtime_error (naming the path) when the documents carry no single plain generation, a path
    // leaves the tree, the generation is the one already served, or a file cannot be written; the
    // previous publication then stays served, untouched.
    PublishResult publish(const std::vector<Document>& documents, const QDateTime& now);

  private:
    QString outDir_;
    std::chrono::seconds keepEarlierPages_;
};

} // namespace halcyra::indexer
