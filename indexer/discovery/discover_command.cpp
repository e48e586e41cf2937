/*
 * Turns one FILE or URL argument into page bytes, decodes them to text, lets discoverFeedLinks
 * pick out the feeds and prints these as tab-separated lines or as a JSON array. The two kinds of
 * target differ in where the bytes, the content type and the page address come from; from the
 * decoding on they share one path. A failure prints a message and returns an exit code at once, so
 * a list is printed only after the page has been read and decoded.
 */
#include "indexer/discovery/discover_command.h"

#include "indexer/common/command_files.h"
#include "indexer/common/command_line.h"
#include "indexer/common/exit_codes.h"
#include "indexer/discovery/fetched_page.h"
#include "main/app_limits.h"
#include "reader_extraction/client_reader.h"
#include "reader_extraction/decode_publisher_html.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

namespace halcyra::indexer {
namespace {

bool isAddress(const QString& argument) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return scheme.match(argument).hasMatch() &&
           !argument.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
}

// Tabs and line breaks in a title would break the listing's lines.
QString oneLine(const QString& text) {
    // simplified() also turns line breaks into spaces, joins runs of them and trims the ends:
    // "A\tB\n" becomes "A B".
    return QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')).simplified();
}

} // namespace

nlohmann::ordered_json discoveryJson(const std::vector<FeedLink>& links) {
    // Starting from an explicit array makes a page without feeds print as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FeedLink& link : links)
        list.push_back({{"url", link.url.toStdString()},
                        {"type", link.type.toStdString()},
                        {"title", link.title.toStdString()}});
    return list;
}

// Only the title goes through oneLine: discoverFeedLinks gives a fully encoded address and a type
// from a fixed list, and neither can hold a tab or a line break.
QString discoveryListing(const std::vector<FeedLink>& links) {
    QString listing;
    for (const FeedLink& link : links)
        listing += link.url + QLatin1Char('\t') + link.type + QLatin1Char('\t') + oneLine(link.title) +
                   QLatin1Char('\n');
    return listing;
}

QString discoverHelp() {
    return QStringLiteral(
        "Usage: halcyra-indexer discover [options] FILE|URL\n"
        "Lists the feeds a web page names (<link rel=\"alternate\"> of an RSS, Atom or JSON feed type), one\n"
        "per line: URL<TAB>type<TAB>title. FILE is a saved page (- reads standard input); a URL is fetched\n"
        "(https, or http from this machine's loopback only).\n"
        "\n"
        "  --json      print a JSON array of {\"url\", \"type\", \"title\"} instead\n"
        "  --url URL   address a saved page came from: relative links resolve against it\n"
        "              (default: the file itself)\n"
        "  --help      show this help\n"
        "\n"
        "Exit codes: 0 the page was read (whether or not it names feeds), 1 it cannot be read or fetched,\n"
        "2 the command line is wrong.\n");
}

int runDiscover(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption url(QStringLiteral("url"), QString(), QStringLiteral("URL"));
    // A value here means the run is already over, and it is the exit code to return.
    if (const std::optional<int> ended = readCommandLine(parser, arguments, {json, url}, discoverHelp()))
        return *ended;
    if (parser.positionalArguments().size() != 1) {
        printError(QStringLiteral("discover reads one FILE or URL (see halcyra-indexer discover --help)"));
        return exit_codes::usage;
    }
    const QString target = parser.positionalArguments().front();
    QByteArray body;
    // Stays unset for a saved page, which comes without a content type; decodePublisherHtml then
    // gets just the bytes and its language argument.
    std::optional<QString> contentType;
    QUrl pageUrl;
    QString error;
    if (isAddress(target)) {
        if (parser.isSet(url)) {
            printError(QStringLiteral(
                "--url is for saved pages: a fetched page's links resolve against its address"));
            return exit_codes::usage;
        }
        const QUrl address(target);
        QCoro::Task<FetchedPage> fetching = fetchPage(address, ClientReader::defaultTimeLimit);
        // Blocks here, running an event loop until the coroutine has finished, so the rest of the
        // command can be plain sequential code.
        FetchedPage page = QCoro::waitFor(fetching);
        if (!page.error.isEmpty()) {
            printError(QStringLiteral("%1: %2").arg(target, page.error));
            return exit_codes::unreadable;
        }
        body = std::move(page.body);
        contentType = std::move(page.contentType);
        pageUrl = page.url;
    } else {
        const QString path = target.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                                 ? QUrl(target).toLocalFile()
                                 : target;
        std::optional<QByteArray> bytes = readCommandFile(path, limits::publisherPageBytes, error);
        if (!bytes) {
            printError(error);
            return exit_codes::unreadable;
        }
        body = std::move(*bytes);
        // An explicit --url wins, even for standard input. Without it, standard input has no
        // address: relative hrefs then stay relative, have no scheme and are dropped by
        // discoverFeedLinks, while absolute http and https ones are still listed. A file gets its
        // absolute path, since a relative one could not serve as a base.
        pageUrl = parser.isSet(url)            ? QUrl(parser.value(url))
                  : path == QLatin1String("-") ? QUrl()
                                               : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    const std::optional<QString> html = decodePublisherHtml(body, contentType, QStringLiteral("en"));
    if (!html) {
        printError(QStringLiteral("%1: the page cannot be decoded as text").arg(target));
        return exit_codes::unreadable;
    }
    const std::vector<FeedLink> links = discoverFeedLinks(*html, pageUrl);
    // By default dump() throws on a string that is not valid UTF-8; the replace handler puts a
    // replacement character there, so one bad title cannot end the command.
    if (parser.isSet(json))
        printOut(QByteArray::fromStdString(discoveryJson(links).dump(
                     2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
                 '\n');
    else
        printOut(discoveryListing(links).toUtf8());
    return exit_codes::ok;
}

} // namespace halcyra::indexer
