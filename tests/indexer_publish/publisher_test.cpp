/*
 * Checks the publisher against a real temporary folder, reading back what a server would find
 * there. The fixture builds the documents of a numbered set of stories, hands them to a Publisher
 * and compares the files below news/ with the documents byte for byte. Each publication gets its
 * own folder under releases/, and news is a symbolic link into the one now served. The tests pass
 * times in by hand, counted from publishTime, so how long earlier next pages stay is decided
 * without waiting. The rest covers a failed write, refused documents and a repeated generation.
 */
#include "indexer/publish/publisher.h"
#include "publish_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;
using namespace std::chrono_literals;

namespace {

class PublisherTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Initialised from dir, so it has to stay declared after it: members are constructed in the
    // order of declaration.
    QString out = dir.path();

    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The publication of `count` stories under `generation`, published `minutesLater` after publishTime.
    PublishResult publish(Publisher& publisher, const QString& generation, int count, int minutesLater = 0) {
        // One instant goes both into the documents and to the publisher, so a publication cannot
        // look older or newer than its own contents.
        const QDateTime now = publishTime.addSecs(60 * qint64(minutesLater));
        auto documents = buildDocuments(numberedStories(count), {.now = now, .generation = generation});
        return publisher.publish(documents, now);
    }

    // What the server serves at `path` (below the output folder), or empty.
    QByteArray served(const QString& path) const {
        // A missing file and an empty one both give an empty array. The tests can therefore read
        // isEmpty() as "not served", since no published document is empty.
        QFile file(out + u'/' + path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The served tree: every file below news/ with its bytes.
    std::map<QString, QByteArray> servedTree() const {
        std::map<QString, QByteArray> tree;
        QDirIterator files(out + QStringLiteral("/news"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            // The 6 is the length of "/news/". With out "/tmp/x", the file
            // "/tmp/x/news/global/a.json" loses its first 12 characters and is keyed
            // "news/global/a.json", the form Document::path has, so the map compares directly with
            // byPath().
            tree[QStringLiteral("news/") + path.mid(out.size() + 6)] = file.readAll();
        }
        return tree;
    }

    // Hidden folders are listed too, so a half-written release left under a dot name would break
    // the exact comparisons below. Sorting by name keeps those comparisons independent of the file
    // system's order.
    QStringList releases() const {
        return QDir(out + QStringLiteral("/releases"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

const QString worldPage = QStringLiteral("news/global/feeds/en/world.json");

} // namespace

TEST_F(PublisherTest, ASecondPublicationIsServedWholeAndTheFirstsNextPagesStay) {
    // A file beside news that belongs to nobody's publication; it has to survive both of them.
    QFile unrelated(out + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(unrelated.open(QIODevice::WriteOnly));
    unrelated.write("kept");
    unrelated.close();
    Publisher publisher(out);

    const PublishResult first = publish(publisher, "g1", 120);
    EXPECT_EQ(first.generation, "g1");
    EXPECT_EQ(first.keptFromEarlier, 0);
    EXPECT_EQ(first.largestPath, "news/global/search/all/latest.json");
    EXPECT_GT(first.largestBytes, 0);
    const auto firstDocuments =
        buildDocuments(numberedStories(120), {.now = publishTime, .generation = "g1"});
    EXPECT_EQ(first.documents, int(firstDocuments.size()));
    // Comparing whole maps also catches files too many, which looking up the expected paths one by
    // one would miss.
    EXPECT_EQ(servedTree(), byPath(firstDocuments));
    const QByteArray firstNextPage = served("news/global/feeds/en/world-g1-2.json");

    const PublishResult second = publish(publisher, "g2", 70, 10);
    EXPECT_EQ(second.generation, "g2");
    // Every document of the second publication, and the next pages of the first besides.
    auto expected =
        byPath(buildDocuments(numberedStories(70), {.now = publishTime.addSecs(600), .generation = "g2"}));
    int carried = 0;
    // The generation in the name marks a next page: world-g1-2.json is carried over, while
    // world.json has the same path in both publications and must come from the second. The count
    // of carried pages is what keptFromEarlier has to report.
    for (const Document& d : firstDocuments)
        if (d.path.contains("-g1-"))
            expected[d.path] = d.body, ++carried;
    EXPECT_EQ(servedTree(), expected);
    EXPECT_EQ(second.keptFromEarlier, carried);
    EXPECT_EQ(served("news/global/feeds/en/world-g1-2.json"), firstNextPage);
    // The first page has a fixed path, so its cursor is what ties a reader to one generation:
    // after the second publication it leads on to g2's page 2, while a reader who still holds a g1
    // cursor finds that page too.
    EXPECT_EQ(pageAt(servedTree(), worldPage).next_cursor(), "g2-2");

    // The link is what switches the served tree, so it has to point into the folder of the newest
    // release.
    EXPECT_EQ(QFileInfo(out + "/news").symLinkTarget(),
              QFileInfo(out + "/releases/g2/news").absoluteFilePath());
    EXPECT_EQ(served("notes.txt"), "kept");
}

TEST_F(PublisherTest, EarlierNextPagesGoWhenTheirPublicationHasBeenReplacedLongEnough) {
    // Pages are kept for an hour, counted from the moment their publication was replaced, not from
    // when it was made. The minutes passed below (0, 30, 100, 1000) fall on both sides of that
    // hour.
    Publisher publisher(out, 1h);
    publish(publisher, "g1", 60);
    publish(publisher, "g2", 60, 30); // g1 was served until now: its pages stay
    EXPECT_FALSE(served("news/global/feeds/en/world-g1-2.json").isEmpty());
    EXPECT_EQ(releases(), (QStringList{"g1", "g2"}));

    // g1 was replaced 70 minutes ago; g2 was served until now.
    const PublishResult third = publish(publisher, "g3", 60, 100);
    // g1 was replaced at minute 30, and at minute 100 that is 70 minutes ago, past the hour. g2 is
    // replaced at minute 100 itself, so its age of 70 minutes does not count against it.
    EXPECT_TRUE(served("news/global/feeds/en/world-g1-2.json").isEmpty());
    EXPECT_FALSE(served("news/global/feeds/en/world-g2-2.json").isEmpty());
    EXPECT_FALSE(served("news/global/feeds/en/world-g3-2.json").isEmpty());
    EXPECT_EQ(releases(), (QStringList{"g2", "g3"}));

    // A long pause: the served publication was replaced only now, so its pages stay.
    publish(publisher, "g4", 60, 1000);
    // g3 was published 900 minutes earlier but served all that time. g2 was replaced at minute 100
    // and is long past the hour.
    EXPECT_FALSE(served("news/global/feeds/en/world-g3-2.json").isEmpty());
    EXPECT_TRUE(served("news/global/feeds/en/world-g2-2.json").isEmpty());
    EXPECT_EQ(releases(), (QStringList{"g3", "g4"}));
    EXPECT_GT(third.keptFromEarlier, 0);
}

TEST_F(PublisherTest, APublicationThatFailsHalfWayLeavesTheEarlierOneServed) {
    Publisher publisher(out);
    publish(publisher, "g1", 60);
    const auto before = servedTree();

    auto documents =
        buildDocuments(numberedStories(10), {.now = publishTime.addSecs(60), .generation = "g2"});
    // A file where a later document needs a folder: the write fails after some files are written.
    const QString blocked = documents[documents.size() / 2].path;
    // The path is already a file's, so it cannot be a folder as well. The body is a real one of
    // g2, which leaves the path as the sole reason to fail.
    documents.push_back({blocked + QStringLiteral("/inside.json"), documents.front().body});
    try {
        publisher.publish(documents, publishTime.addSecs(60));
        ADD_FAILURE() << "the publication did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(blocked)) << e.what();
    }
    EXPECT_EQ(servedTree(), before);
    // The failed g2 may leave no folder behind, not even a hidden one, as releases() would list
    // it.
    EXPECT_EQ(releases(), QStringList{"g1"});

    // The next publication goes through.
    publish(publisher, "g3", 10, 2);
    EXPECT_EQ(pageAt(servedTree(), worldPage).version(), "g3");
}

TEST_F(PublisherTest, RefusesDocumentsItCannotPlaceSafely) {
    Publisher publisher(out);
    const auto good = buildDocuments(numberedStories(3), options());
    // Apart from the case without a generation, the bodies are real documents, so each refusal
    // comes from the one thing its name tells. The two-generations case pairs a g1 document with
    // one built for g2.
    const struct {
        const char* name;
        std::vector<Document> documents;
    } cases[] = {
        {"a path outside news/", {{"../escape.json", good.front().body}}},
        {"a dot part", {{"news/global/.hidden.json", good.front().body}}},
        {"an absolute path", {{"/tmp/x.json", good.front().body}}},
        {"no generation", {{"news/global/feeds/en/top.json", "{}"}}},
        {"two generations",
         {good.front(), {"news/global/feeds/en/other.json", buildDocuments({}, options("g2")).front().body}}},
        {"nothing", {}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(publisher.publish(c.documents, publishTime), std::runtime_error) << c.name;
        EXPECT_FALSE(QFileInfo(out + "/news").exists()) << c.name;
    }

    // A `news` that the publisher did not make is never replaced.
    ASSERT_TRUE(QDir(out).mkdir("news"));
    // With good documents the existing folder is the one obstacle left. Replacing it could delete
    // files that someone else put there.
    EXPECT_THROW(publisher.publish(good, publishTime), std::runtime_error);
    EXPECT_FALSE(QFileInfo(out + "/news").isSymLink());
}

TEST_F(PublisherTest, TheServedGenerationIsNotPublishedAgain) {
    Publisher publisher(out);
    publish(publisher, "g1", 3);
    // The second attempt has five stories where the first had three, so a page that still holds
    // three items shows that nothing was overwritten.
    EXPECT_THROW(publish(publisher, "g1", 5, 1), std::runtime_error);
    EXPECT_EQ(pageAt(servedTree(), worldPage).items().size(), 3);
}
