/*
 * Writes the documents into a staging folder, adds the next pages of recent releases, renames the
 * result into place, swaps the served link and then deletes outdated releases. The output folder
 * itself is the only lasting state: the served generation is read from the link's target and the
 * publication times from the manifests, so a new process carries on from the last one. Files and
 * folders are synced before the renames that rely on them; in another order a crash could leave
 * the link on a half-written tree.
 */
#include "indexer/publish/publisher.h"

#include "news_data/iso_date_time.h"
#include "news_data/json_fields.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unistd.h>

namespace halcyra::indexer {

namespace {

const QString releasesFolder = QStringLiteral("releases");
const QString servedLink = QStringLiteral("news");
// Lies beside news/ in a release, and isTreePath admits only paths below news/, so no document can
// overwrite it.
const QString manifestName = QStringLiteral(".release.json");
// A generation name cannot contain "." or "-", so a staging folder never has the name of a
// release.
const QString stagingPrefix = QStringLiteral(".staging-");

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(path, reason).toStdString());
}

// Reads errno, so it must run before any other call that may change it, such as close().
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// The generation becomes a folder name, a part of the link's target and a part of file names, so
// it must hold no separator of any of them.
bool isPlainGeneration(const QString& generation) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    return name.match(generation).hasMatch();
}

// A path of the tree: below news/, made of plain names (no empty, "." or ".." part, no dot-file).
bool isTreePath(const QString& path) {
    // "news/global/feeds/en/world.json" passes. "news" alone, "/news/a" (its first part is empty),
    // "news//a" and "news/../a" do not.
    const QStringList parts = path.split(u'/');
    return parts.size() > 1 && parts.first() == servedLink &&
           std::all_of(parts.begin(), parts.end(), [](const QString& part) {
               return !part.isEmpty() && !part.startsWith(u'.') && !part.contains(u'\\');
           });
}

// The one `version` all documents carry.
QString generationOf(const std::vector<Document>& documents) {
    if (documents.empty())
        throw std::runtime_error("nothing to publish: no documents");
    QString generation;
    // One parser serves all documents. Each parse ends the life of the elements of the one before,
    // so only the version text is carried on.
    simdjson::dom::parser parser;
    for (const Document& document : documents) {
        std::optional<QString> version;
        try {
            version =
                json::optionalText(json::asObject(json::parse(parser, document.body), "document"), "version");
        } catch (const std::exception& e) {
            fail(document.path, QString::fromUtf8(e.what()));
        }
        if (!version)
            fail(document.path, QStringLiteral("carries no version (the generation)"));
        // The first document sets the generation the others must match. An empty version leaves it
        // empty here and is refused by the plain-name check that follows.
        if (generation.isEmpty())
            generation = *version;
        if (!isPlainGeneration(*version))
            fail(document.path,
                 QStringLiteral("its version \"%1\" is not a plain generation name").arg(*version));
        if (*version != generation)
            fail(document.path,
                 QStringLiteral("its version \"%1\" is not the generation \"%2\" of the others")
                     .arg(*version, generation));
    }
    return generation;
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        fail(path, QStringLiteral("cannot make the folder"));
}

void syncPath(const QString& path, int flags) {
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        fail(path, systemError());
    const bool synced = ::fsync(fd) == 0;
    // The error text is taken before close(), which may overwrite errno.
    const QString error = synced ? QString() : systemError();
    ::close(fd);
    if (!synced)
        fail(path, error);
}

// Syncing a file does not secure its name; the entries of a folder, including renames within it,
// reach the disk with the folder's own sync.
void syncFolder(const QString& path) {
    syncPath(path, O_RDONLY | O_DIRECTORY);
}

// Writes a new file whole and syncs it to disk.
void writeFile(const QString& path, const QByteArray& bytes) {
    makeFolder(QFileInfo(path).path());
    // With O_EXCL an existing file is an error, so two documents with the same path fail the
    // publication. Releases share pages through hard links, so writing into an existing file could
    // also change it in an earlier release.
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(path, systemError());
    qint64 written = 0;
    // write() may take fewer bytes than offered, so each turn goes on from the offset reached. An
    // interrupted call is repeated, and a result of 0 counts as a failure because it would
    // otherwise loop forever. An empty body leaves an empty file.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const QString error = n < 0 ? systemError() : QStringLiteral("nothing written");
            ::close(fd);
            fail(path, error);
        }
        written += n;
    }
    const bool synced = ::fsync(fd) == 0;
    const QString error = synced ? QString() : systemError();
    // close() can still report a failed write. Its error counts only when the sync succeeded;
    // otherwise the sync's earlier error is the one reported.
    if (::close(fd) != 0 && synced)
        fail(path, systemError());
    if (!synced)
        fail(path, error);
}

// A hard link to `from` at `to`, or a copy where the file system cannot link.
void linkFile(const QString& from, const QString& to) {
    makeFolder(QFileInfo(to).path());
    if (::link(native(from).constData(), native(to).constData()) == 0)
        return;
    // An existing target is refused; other failures of link() go on to the copy.
    if (errno == EEXIST)
        fail(to, systemError());
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        fail(from, source.errorString());
    writeFile(to, source.readAll());
}

void removeTree(const QString& path) {
    QDir(path).removeRecursively();
}

// The generation the `news` link points at, or none.
std::optional<QString> servedGeneration(const QString& outDir) {
    char target[4096];
    // readlink() adds no terminating zero and cuts a long target silently, so a completely filled
    // buffer is treated as unreadable. A missing link gives -1 and so also counts as none.
    const ssize_t n = ::readlink(native(outDir + u'/' + servedLink).constData(), target, sizeof target);
    if (n <= 0 || std::size_t(n) == sizeof target)
        return std::nullopt;
    static const QRegularExpression release(QStringLiteral("^releases/([^/]+)/news$"));
    const QRegularExpressionMatch match = release.match(QFile::decodeName(QByteArray(target, n)));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

struct Release {
    QString generation;
    QString folder;
    std::optional<QDateTime> publishedAt; // none: no readable manifest
};

std::vector<Release> releasesIn(const QString& releases) {
    std::vector<Release> found;
    // Hidden folders are listed too, so that leftover staging folders appear here, without a
    // publication time, and can be deleted by publish().
    const QStringList names = QDir(releases).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        Release release{name, releases + u'/' + name, std::nullopt};
        QFile manifest(release.folder + u'/' + manifestName);
        if (!name.startsWith(u'.') && manifest.open(QIODevice::ReadOnly)) {
            // With exceptions turned off, broken JSON gives a discarded value, which is not an
            // object, so the release simply gets no publication time.
            const auto document =
                nlohmann::json::parse(manifest.read(64 * 1024).toStdString(), nullptr, false);
            // The manifest must name its own folder, so a release folder copied or renamed by hand
            // does not count as published.
            if (document.is_object() && document.value("generation", std::string()) == name.toStdString()) {
                const auto micros = parseIsoDateTimeMicros(
                    QString::fromStdString(document.value("published_at", std::string())));
                if (micros)
                    release.publishedAt = QDateTime::fromMSecsSinceEpoch(*micros / 1000, Qt::UTC);
            }
        }
        found.push_back(std::move(release));
    }
    return found;
}

// The end of each release's service: the publication of the next one (by publication time), or `now`
// for the newest. A release without a manifest has no end (it is removed).
std::vector<std::pair<Release, QDateTime>> servedUntil(std::vector<Release> releases, const QDateTime& now) {
    // Must come first: the sort and the loop below read publishedAt without checking it.
    std::erase_if(releases, [](const Release& release) { return !release.publishedAt; });
    std::sort(releases.begin(), releases.end(), [](const Release& a, const Release& b) {
        return std::tie(*a.publishedAt, a.generation) < std::tie(*b.publishedAt, b.generation);
    });
    std::vector<std::pair<Release, QDateTime>> out;
    // Releases published at 10:00 and 11:00, with `now` at 12:30, end at 11:00 and 12:30.
    for (std::size_t i = 0; i < releases.size(); ++i)
        out.emplace_back(releases[i], i + 1 < releases.size() ? *releases[i + 1].publishedAt : now);
    return out;
}

// The next pages a release wrote itself (their names carry its generation), relative to the release.
QStringList ownNextPages(const Release& release) {
    QStringList pages;
    // A release also holds pages kept from earlier ones. Matching its own generation, as in
    // "-g17-", leaves those out, so a page's time is counted from the end of the release that
    // wrote it and is not prolonged by each publication. First pages carry no generation and are
    // not matched.
    const QString marker = u'-' + release.generation + u'-';
    QDirIterator files(release.folder + QStringLiteral("/news"), {QStringLiteral("*.json")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (QFileInfo(path).fileName().contains(marker))
            pages.append(path.mid(release.folder.size() + 1));
    }
    return pages;
}

} // namespace

Publisher::Publisher(QString outDir, std::chrono::seconds keepEarlierPages)
    : outDir_(std::move(outDir)), keepEarlierPages_(keepEarlierPages) {}

PublishResult Publisher::publish(const std::vector<Document>& documents, const QDateTime& now) {
    const QString generation = generationOf(documents);
    for (const Document& document : documents)
        if (!isTreePath(document.path))
            fail(document.path, QStringLiteral("not a path below news/"));
    const QString link = outDir_ + u'/' + servedLink;
    const QFileInfo linkInfo(link);
    // QFileInfo::exists() follows links, so it is false for a dangling one. Symbolic links pass
    // whatever they point at; a real file or folder stops the publication.
    if ((linkInfo.exists() || linkInfo.isSymLink()) && !linkInfo.isSymLink())
        fail(link, QStringLiteral("exists and is not the link the publisher makes; not replaced"));
    // Publishing the served generation again would delete its folder below while readers still use
    // it.
    if (servedGeneration(outDir_) == generation)
        fail(link, QStringLiteral("already serves the generation %1").arg(generation));

    const QString releases = outDir_ + u'/' + releasesFolder;
    makeFolder(releases);
    // Staging lies inside releases/, so the later rename stays within one folder and moves no
    // data. Leftovers of a crash are removed first because writeFile refuses existing files.
    const QString staging = releases + u'/' + stagingPrefix + generation;
    removeTree(staging);
    const qint64 keepMs = qint64(keepEarlierPages_.count()) * 1000;
    PublishResult result;
    result.generation = generation;
    try {
        for (const Document& document : documents) {
            writeFile(staging + u'/' + document.path, document.body);
            ++result.documents;
            if (document.body.size() > result.largestBytes) {
                result.largestBytes = document.body.size();
                result.largestPath = document.path;
            }
        }
        // With two hours to keep, a release that ended at 11:00 still gives its pages at 12:30 (90
        // minutes) and no longer at 13:00 (exactly 120). A leftover folder of this same generation
        // is passed over because it is replaced below.
        for (const auto& [release, until] : servedUntil(releasesIn(releases), now)) {
            if (release.generation == generation || until.msecsTo(now) >= keepMs)
                continue;
            for (const QString& page : ownNextPages(release)) {
                const QString to = staging + u'/' + page;
                // A page already in the new release wins; linkFile would fail on the existing
                // name.
                if (QFileInfo::exists(to))
                    continue;
                linkFile(release.folder + u'/' + page, to);
                ++result.keptFromEarlier;
            }
        }
        // The next publications read published_at to work out when each release stopped being
        // served.
        const nlohmann::ordered_json manifest = {{"generation", generation.toStdString()},
                                                 {"published_at", formatUtcTimestamp(now).toStdString()}};
        writeFile(staging + u'/' + manifestName, QByteArray::fromStdString(manifest.dump()));
        // The files are already synced, but the folders that hold their new names are not. The
        // iterator does not return the staging folder itself, so that one is synced separately.
        QDirIterator folders(staging, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (folders.hasNext())
            syncFolder(folders.next());
        syncFolder(staging);

        const QString release = releases + u'/' + generation;
        removeTree(release); // a release of this generation that was never served (a crash before the switch)
        if (::rename(native(staging).constData(), native(release).constData()) != 0)
            fail(release, systemError());
        syncFolder(releases);
    } catch (...) {
        // The served link has not been touched yet, so readers stay on the earlier release.
        removeTree(staging);
        throw;
    }

    // symlink() cannot replace an existing name, so the link is made under a temporary one,
    // cleared of any leftover first, and then renamed over `news`.
    const QString newLink = outDir_ + QStringLiteral("/.news-") + generation + QStringLiteral(".tmp");
    ::unlink(native(newLink).constData());
    // A relative target, so the output folder can be moved as a whole. servedGeneration recognises
    // exactly this form.
    const QByteArray target = native(releasesFolder + u'/' + generation + u'/' + servedLink);
    if (::symlink(target.constData(), native(newLink).constData()) != 0)
        fail(newLink, systemError());
    if (::rename(native(newLink).constData(), native(link).constData()) != 0) {
        const QString error = systemError();
        ::unlink(native(newLink).constData());
        fail(link, error);
    }
    // Secures the switch before anything is deleted; otherwise a crash could bring back the old
    // link after its release is gone.
    syncFolder(outDir_);

    // Releases whose pages no client may still ask for, and staging folders of failed publications.
    const auto kept = servedUntil(releasesIn(releases), now);
    for (const Release& release : releasesIn(releases)) {
        if (release.generation == generation)
            continue;
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) {
            return entry.first.generation == release.generation;
        });
        // No entry in `kept` means no readable manifest, as with staging folders. Deleting a
        // release does not take its pages from newer ones, since a hard-linked file lives until
        // its last name is removed.
        if (found == kept.end() || found->second.msecsTo(now) >= keepMs)
            removeTree(release.folder);
    }
    return result;
}

} // namespace halcyra::indexer
