/*
 * Reads stories as JSON lines from standard input, groups them with buildEvents and prints a line
 * per story, then a line per event. runCluster checks the arguments and reads all the input before
 * clusterStories starts. The helpers report a bad line by throwing; clusterStories adds the line
 * number, and runCluster turns the exception into a message and an exit code. The output is built
 * whole before it is printed, so a bad line leaves no partial result.
 */
#include "indexer/events/cluster_command.h"

#include "indexer/common/command_files.h"
#include "indexer/common/command_line.h"
#include "indexer/common/exit_codes.h"
#include "indexer/events/event_builder.h"
#include "news_data/iso_date_time.h"

#include <QCommandLineParser>
#include <QHash>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace halcyra::indexer {
namespace {

// Standard input is read whole; a week of a large set of feeds fits well within this.
constexpr qint64 inputLimit = 1024LL * 1024 * 1024;

// An absent or null field gives an empty string, while a value of another type throws: {"title":
// 5} is an error, {"title": null} is not.
QString field(const nlohmann::json& line, const char* name) {
    const auto found = line.find(name);
    if (found == line.end() || found->is_null())
        return {};
    if (!found->is_string())
        throw std::runtime_error(std::string("\"") + name + "\" is not a string");
    return QString::fromStdString(found->get<std::string>());
}

// A number is taken as milliseconds and any fraction is cut off. Anything else has to be a string
// that parses as a date-time, so unlike the other fields this one cannot be left out.
QDateTime publishedAt(const nlohmann::json& line) {
    const auto found = line.find("published_at");
    if (found != line.end() && found->is_number())
        return QDateTime::fromMSecsSinceEpoch(found->get<qint64>(), Qt::UTC);
    const std::optional<qint64> micros = parseIsoDateTimeMicros(field(line, "published_at"));
    if (!micros)
        throw std::runtime_error("\"published_at\" is not a date-time");
    // The parser gives microseconds and the division drops the part below a millisecond: 1500999
    // becomes 1500.
    return QDateTime::fromMSecsSinceEpoch(*micros / 1000, Qt::UTC);
}

// Without a source name the source id stands in for it. reader_ready is read leniently: only a
// JSON true sets it, and a value such as 1 or "true" counts as false without an error.
NewsArticle storyOf(const nlohmann::json& line) {
    if (!line.is_object())
        throw std::runtime_error("not a JSON object");
    const QString sourceId = field(line, "source_id");
    const QString sourceName = field(line, "source_name");
    const auto ready = line.find("reader_ready");
    return NewsArticle({.article_id = field(line, "article_id"),
                        .source_id = sourceId,
                        .source_name = sourceName.isEmpty() ? sourceId : sourceName,
                        .title = field(line, "title"),
                        .summary = field(line, "summary"),
                        .language = field(line, "language"),
                        .published_at = publishedAt(line),
                        .reader_ready = ready != line.end() && ready->is_boolean() && ready->get<bool>()});
}

} // namespace

QByteArray clusterStories(const QByteArray& input, std::chrono::hours window) {
    std::vector<NewsArticle> stories;
    // The newest story's time serves as the current time below, so the same input gives the same
    // "ongoing" values whenever the command is run. With no stories it stays invalid.
    QDateTime newest;
    int number = 0;
    for (const QByteArray& text : input.split('\n')) {
        ++number;
        // The newline that ends the input leaves an empty last piece, which is skipped here.
        if (text.trimmed().isEmpty())
            continue;
        try {
            stories.push_back(storyOf(nlohmann::json::parse(text.toStdString())));
        } catch (const std::exception& e) {
            // Parse errors of the JSON library arrive here as well and leave as
            // std::runtime_error, the one type the header promises.
            throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
        }
        if (!newest.isValid() || stories.back().published_at() > newest)
            newest = stories.back().published_at();
    }
    EventOptions options{.now = newest};
    options.grouping.window = window;
    const std::vector<EventRecord> events = buildEvents(stories, options);

    // Turns the events' article lists round into a lookup by article. Stories that share an
    // article id share one entry and so print the same event id.
    QHash<QString, QString> eventOf;
    for (const EventRecord& event : events)
        for (const QString& article : event.articleIds)
            eventOf.insert(article, event.eventId);
    QByteArray out;
    for (const NewsArticle& story : stories) {
        // event_id starts as null and keeps that value when no event lists the article.
        nlohmann::ordered_json line{{"article_id", story.article_id().toStdString()}, {"event_id", nullptr}};
        const auto found = eventOf.constFind(story.article_id());
        if (found != eventOf.constEnd())
            line["event_id"] = found->toStdString();
        out += QByteArray::fromStdString(line.dump()) + '\n';
    }
    for (const EventRecord& event : events)
        out += QByteArray::fromStdString(event.json.dump()) + '\n';
    return out;
}

QString clusterHelp() {
    return QStringLiteral(
        "Usage: halcyra-indexer cluster [--window HOURS] < STORIES.jsonl\n"
        "Groups stories into events as a run does and prints the grouping. Each input line is a JSON object\n"
        "with article_id, title, summary, language, source_id and published_at (ISO 8601 or milliseconds\n"
        "since the epoch).\n"
        "Output: one line per story, {\"article_id\": ..., \"event_id\": ... or null}, in input order; then "
        "one\n"
        "line per event, its record as the events index holds it, newest first.\n"
        "\n"
        "  --window HOURS   how long an event stays open without a new report (default 72)\n"
        "  --help           show this help\n"
        "\n"
        "Exit codes: 0 done, 1 a line is not such a story, 2 the command line is wrong.\n");
}

int runCluster(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption window(QStringLiteral("window"), QString(), QStringLiteral("HOURS"));
    if (const std::optional<int> ended = readCommandLine(parser, arguments, {window}, clusterHelp()))
        return *ended;
    // Stays true when --window is absent, since toInt then does not run. "abc" and "1.5" set it to
    // false; "0" parses but fails the check for at least 1.
    bool isNumber = true;
    const int hours = parser.isSet(window) ? parser.value(window).toInt(&isNumber) : 72;
    if (!isNumber || hours < 1 || !parser.positionalArguments().isEmpty()) {
        printError(QStringLiteral("cluster takes only --window HOURS, a whole number of at least 1 (see "
                                  "halcyra-indexer cluster --help)"));
        return exit_codes::usage;
    }
    // Read to the end: a pipe gives its bytes in pieces.
    QByteArray input;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        input.append(buffer, qsizetype(got));
        // Checked after every piece, so memory use passes the limit by at most one buffer before
        // the command gives up.
        if (input.size() > inputLimit) {
            printError(QStringLiteral("cannot read standard input: more than %1 bytes").arg(inputLimit));
            return exit_codes::unreadable;
        }
    }
    // fread returns 0 both at the end and on a failure; without this check, input cut short by a
    // read error would be grouped as if it were complete.
    if (std::ferror(stdin)) {
        printError(QStringLiteral("cannot read standard input"));
        return exit_codes::unreadable;
    }
    try {
        printOut(clusterStories(input, std::chrono::hours(hours)));
    } catch (const std::exception& e) {
        printError(QString::fromUtf8(e.what()));
        return exit_codes::unreadable;
    }
    return exit_codes::ok;
}

} // namespace halcyra::indexer
