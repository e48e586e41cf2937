/*
 * Reads one feed and prints it in three stages. The argument is first turned into a body and a
 * FeedOrigin, by FeedFetcher for an address or by readCommandFile for a file or standard input.
 * parseFeed then makes a ParsedFeed of the two, without needing to know which way they came. Last,
 * inspectJson or inspectListing builds the whole output as a value and runInspect prints it, after
 * the warnings.
 */
#include "indexer/inspect/inspect_command.h"

#include "indexer/common/command_files.h"
#include "indexer/common/command_line.h"
#include "indexer/common/exit_codes.h"
#include "indexer/common/indexer_limits.h"
#include "indexer/feeds/feed_error.h"
#include "indexer/feeds/parse_feed.h"
#include "indexer/fetch/feed_fetcher.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace halcyra::indexer {
namespace {

nlohmann::ordered_json text(const QString& value) {
    return value.toStdString();
}

nlohmann::ordered_json date(const std::optional<QDateTime>& value) {
    return value ? nlohmann::ordered_json(value->toUTC().toString(Qt::ISODate).toStdString())
                 : nlohmann::ordered_json(nullptr);
}

// The listing's counterpart of date(): a missing date becomes an empty string, which the listing
// leaves out, where the JSON has null.
QString dateText(const std::optional<QDateTime>& value) {
    return value ? value->toUTC().toString(Qt::ISODate) : QString();
}

bool isAddress(const QString& argument) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(argument).hasMatch() &&
           !argument.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
}

} // namespace

nlohmann::ordered_json inspectJson(const ParsedFeed& feed) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const FeedItem& item : feed.items) {
        nlohmann::ordered_json categories = nlohmann::ordered_json::array();
        for (const QString& category : item.categories)
            categories.push_back(text(category));
        // Each inner pair starts with a string, so nlohmann reads the braces as one object rather
        // than an array of arrays. ordered_json keeps the keys in the order written here.
        items.push_back({{"id", text(item.id)},
                         {"title", text(item.title)},
                         {"link", text(item.link)},
                         {"published", date(item.published)},
                         {"updated", date(item.updated)},
                         {"summary", text(item.summary)},
                         {"author", text(item.author)},
                         {"image", text(item.image)},
                         {"categories", categories}});
    }
    return {{"title", text(feed.title)},
            {"link", text(feed.link)},
            {"language", text(feed.language)},
            {"items", items}};
}

QString inspectListing(const ParsedFeed& feed) {
    QString listing;
    QTextStream out(&listing);
    out << feed.format << ": " << (feed.title.isEmpty() ? QStringLiteral("(no title)") : feed.title) << '\n';
    QStringList about{feed.link, feed.language};
    // Drops the empty ones first, so the separator appears just when both link and language are
    // there.
    about.removeAll(QString());
    if (!about.isEmpty())
        out << about.join(QStringLiteral(" · ")) << '\n';
    out << feed.items.size() << (feed.items.size() == 1 ? " item" : " items") << '\n';
    int number = 0;
    for (const FeedItem& item : feed.items) {
        out << '\n'
            << ++number << ". " << (item.title.isEmpty() ? QStringLiteral("(no title)") : item.title) << '\n';
        // Skips an empty value together with its label, so an item with nothing but a title takes
        // a single line.
        const auto line = [&](const char* label, const QString& value) {
            if (!value.isEmpty())
                out << "   " << label << value << '\n';
        };
        line("", item.link);
        line("published ", dateText(item.published));
        line("updated ", dateText(item.updated));
        line("by ", item.author);
        line("image ", item.image);
        line("categories: ", item.categories.join(QStringLiteral(", ")));
    }
    return listing;
}

// The options built in runInspect carry no descriptions of their own, so a change to them has to
// be made in this text as well.
QString inspectHelp() {
    return QStringLiteral(
        "Usage: halcyra-indexer inspect [options] FILE|URL\n"
        "Reads one feed (RSS, Atom or JSON Feed) as the indexer reads feeds and prints what it found.\n"
        "FILE is a file, or - for standard input; an http or https URL is fetched as the indexer fetches\n"
        "feeds (its links resolve against the address it ends at, its charset is the answer's).\n"
        "\n"
        "  --json                print one JSON object instead of a listing\n"
        "  --url URL             address a saved feed came from: relative links resolve against it\n"
        "                        (default: the file itself)\n"
        "  --content-type VALUE  the content-type header a saved feed came with (its charset counts)\n"
        "  --help                show this help\n"
        "\n"
        "Warnings go to standard error. Exit codes: 0 the feed was read, 1 it cannot be read or fetched or\n"
        "holds no feed, 2 the command line is wrong.\n");
}

// Checks the command line before it reads or fetches anything. Failures to read, fetch or parse
// share the exit code `unreadable`; a wrong combination of arguments gives `usage`.
int runInspect(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption url(QStringLiteral("url"), QString(), QStringLiteral("URL"));
    const QCommandLineOption contentType(QStringLiteral("content-type"), QString(), QStringLiteral("VALUE"));
    // A value here means the command is already over, and it is the exit code to return; an empty
    // optional means carry on with the parsed options.
    if (const std::optional<int> ended =
            readCommandLine(parser, arguments, {json, url, contentType}, inspectHelp()))
        return *ended;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        printError(QStringLiteral("inspect reads one FILE or URL (see halcyra-indexer inspect --help)"));
        return exit_codes::usage;
    }
    QString path = files.front();
    QByteArray body;
    FeedOrigin origin;
    if (isAddress(path)) {
        if (parser.isSet(url) || parser.isSet(contentType)) {
            printError(QStringLiteral("--url and --content-type are for saved files: a fetched feed has "
                                      "the address and content type of its answer"));
            return exit_codes::usage;
        }
        // Declared before the fetcher that is given it, so it is destroyed after it.
        HostSlots hostSlots;
        FeedFetcher fetcher(hostSlots);
        const FeedRequest request{QUrl(path), {}, {}};
        QCoro::Task<FeedResponse> fetching = fetcher.fetch(request);
        // Runs an event loop until the fetch is done, which needs the QCoreApplication that main
        // creates. `request` and `fetching` are named locals and so live through the whole wait.
        FeedResponse response = QCoro::waitFor(fetching);
        // Any outcome but Fresh leaves no feed to show. The HTTP status is reported just when the
        // response has no error text of its own.
        if (response.outcome != FeedResponse::Outcome::Fresh) {
            const QString why = response.error.isEmpty()
                                    ? QStringLiteral("the server answered HTTP %1").arg(response.status)
                                    : response.error;
            printError(QStringLiteral("%1: %2").arg(path, why));
            return exit_codes::unreadable;
        }
        body = std::move(response.body);
        // The address after redirects, not the one typed, becomes the base for relative links.
        origin = FeedOrigin{response.finalUrl, response.contentType};
    } else {
        if (path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
            path = QUrl(path).toLocalFile();
        QString error;
        std::optional<QByteArray> bytes = readCommandFile(path, limits::feedBodyBytes, error);
        if (!bytes) {
            printError(error);
            return exit_codes::unreadable;
        }
        body = std::move(*bytes);
        origin.url = parser.isSet(url)            ? QUrl(parser.value(url))
                     : path == QLatin1String("-") ? QUrl()
                                                  : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        if (parser.isSet(contentType))
            origin.contentType = parser.value(contentType);
    }
    try {
        const ParsedFeed feed = parseFeed(body, origin);
        // Goes out through printError, apart from the result, so that --json output can be piped
        // into another program.
        for (const QString& warning : feed.warnings)
            printError(QStringLiteral("%1: warning: %2").arg(path, warning));
        // Indents by 2 and leaves non-ASCII letters unescaped. With `replace`, dump puts U+FFFD
        // for invalid UTF-8 instead of throwing an nlohmann exception, which the handler for
        // FeedError below would not catch.
        if (parser.isSet(json))
            printOut(QByteArray::fromStdString(inspectJson(feed).dump(
                         2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
                     '\n');
        else
            printOut(inspectListing(feed).toUtf8());
        return exit_codes::ok;
    } catch (const FeedError& failure) {
        printError(QStringLiteral("%1: %2").arg(path, QString::fromStdString(failure.what())));
        return exit_codes::unreadable;
    }
}

} // namespace halcyra::indexer
