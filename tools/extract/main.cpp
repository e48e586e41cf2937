// halcyra-extract: runs reader mode's decoding and extraction over saved pages (or one page it downloads
// as the reader does) and prints the reader result. See the README ("Extracting pages from the command
// line") for the options, the batch format and the exit codes.

#include "main/app_limits.h"
#include "news_data/news_article.h"
#include "reader_extraction/client_reader.h"
#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"
#include "reader_extraction/reader_corpus_summary.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using halcyra::ReaderResult;

// Exit codes.
constexpr int everyPageRead = 0;
constexpr int noReadableContent = 1;
// The codes rise with severity, because extractFiles merges them with std::max.
constexpr int unreadableInput = 2; // also a wrong command line

const char noContentMessage[] = "no readable content";

// What the command line asks for, shared by the modes. An unset `url` makes extractFiles use the
// file's own address, and an unset `contentType` means that no header is known, which differs from
// an empty one.
struct Options {
    std::optional<QString> url;
    QString title;
    QString language;
    std::optional<QString> contentType;
    bool text = false;
    bool compact = false;
};

void printError(const QString& message) {
    std::fprintf(stderr, "halcyra-extract: %s\n", qPrintable(message));
}

void printOut(const std::string& text) {
    // Written by length, so a NUL character inside the text does not cut it short.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// The bytes of FILE, or of standard input for "-"; nothing (and `error` set) when it cannot be read or
// is larger than the reader's limit for a page.
std::optional<QByteArray> readInput(const QString& path, QString& error) {
    QFile file;
    // The comma expression sets the name and then opens the file; its value is that of open.
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // As much as the reader downloads of a page, and not a byte more.
    QByteArray bytes = file.read(halcyra::limits::publisherPageBytes + 1);
    // A read that fails midway can still return bytes, so the error state decides and not the
    // size.
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte more than the limit was asked for: a page of exactly the limit passes, and the
    // extra byte shows that there is more.
    if (bytes.size() > halcyra::limits::publisherPageBytes) {
        error = QStringLiteral("cannot read %1: larger than the %2 bytes the reader takes of a page")
                    .arg(path)
                    .arg(halcyra::limits::publisherPageBytes);
        return std::nullopt;
    }
    return bytes;
}

std::optional<ReaderResult> decodeAndExtract(const QByteArray& bytes, const QString& pageUrl,
                                             const Options& options) {
    // Bytes that cannot be decoded and a page without content both give an empty result, so the
    // callers report them alike.
    const auto text = halcyra::decodePublisherHtml(bytes, options.contentType, options.language);
    return text ? halcyra::extractHtml(*text, pageUrl, options.title) : std::nullopt;
}

void printResult(const ReaderResult& result, const Options& options) {
    if (options.text)
        printOut(result.text.toStdString());
    else
        printOut(result.toJson().dump(options.compact ? -1 : 2));
}

// FILE...: each page in turn; the exit code is the worst of all pages.
int extractFiles(const QStringList& files, const Options& options) {
    // Starts at the best code and can only rise: a page without content followed by an unreadable
    // file gives 2, and later good pages do not lower it.
    int exitCode = everyPageRead;
    for (const QString& path : files) {
        QString error;
        const auto bytes = readInput(path, error);
        if (!bytes) {
            printError(error);
            exitCode = std::max(exitCode, unreadableInput);
            continue;
        }
        const QString pageUrl = options.url.value_or(
            path == QLatin1String("-") ? QStringLiteral("file:///dev/stdin")
                                       : QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString());
        const auto result = decodeAndExtract(*bytes, pageUrl, options);
        if (!result) {
            printError(QStringLiteral("%1: %2").arg(path, QLatin1String(noContentMessage)));
            exitCode = std::max(exitCode, noReadableContent);
            continue;
        }
        // The heading tells the texts of several files apart; JSON output gets none.
        if (options.text && files.size() > 1)
            std::printf("==> %s <==\n", qPrintable(path));
        printResult(*result, options);
    }
    return exitCode;
}

// --fetch URL: downloads the page as the reader does (its headers, limits and character sets).
int fetch(const QString& url, const Options& options) {
    // Only the title, address and language go into the download; --url and --content-type have no
    // effect in this mode.
    const halcyra::NewsArticle article(
        {.title = options.title, .original_url = url, .language = options.language});
    halcyra::ClientReader reader;
    QCoro::Task<std::optional<ReaderResult>> extraction = reader.extract(article);
    // waitFor runs an event loop until the task has finished, which needs the application object
    // made in main.
    const std::optional<ReaderResult> result = QCoro::waitFor(extraction);
    // An empty result ends with the same message and exit code 1, whatever the reason for it.
    if (!result) {
        printError(QStringLiteral("%1: %2").arg(url, QLatin1String(noContentMessage)));
        return noReadableContent;
    }
    printResult(*result, options);
    return everyPageRead;
}

// --batch LISTFILE: one page per line, "id<TAB>path<TAB>url<TAB>title" (the title may be empty or left
// out; a relative path is taken from the list's folder). One JSON object per line comes out:
// {"id", "text", "ms"} with the milliseconds spent decoding and extracting, or {"id", "error"}.
int extractBatch(const QString& listPath, const Options& options) {
    QString error;
    // The list goes through the same function as the pages, so it may be "-" and is held to the
    // same size limit.
    const auto list = readInput(listPath, error);
    if (!list) {
        printError(error);
        return unreadableInput;
    }
    const QDir base = listPath == QLatin1String("-") ? QDir::current() : QFileInfo(listPath).absoluteDir();
    for (const QByteArray& rawLine : list->split('\n')) {
        // The line is split off as bytes and decoded afterwards. Dropping the carriage returns
        // lets lists with CRLF line ends work, and the empty piece after a final newline is
        // skipped below.
        const QString line = QString::fromUtf8(rawLine).remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        nlohmann::ordered_json out;
        // split gives at least one field, so the id can be repeated even for a malformed line, and
        // the reader of the output can match the error to its line.
        out["id"] = fields[0].toStdString();
        // Three fields mean that the title was left out. A fifth field is an error, so a title
        // cannot contain a tab.
        if (fields.size() < 3 || fields.size() > 4 || fields[1].isEmpty() || fields[2].isEmpty()) {
            out["error"] = "malformed line: expected id, path, url and title separated by tabs";
            printOut(out.dump());
            continue;
        }
        // filePath leaves an absolute path as it is and puts the list's folder before a relative
        // one. A "-" here therefore names a file in that folder and not standard input.
        const auto bytes = readInput(base.filePath(fields[1]), error);
        if (!bytes) {
            out["error"] = error.toStdString();
            printOut(out.dump());
            continue;
        }
        Options page = options;
        // value(3) is empty when the line has no title, so --title does not apply to batch pages;
        // the language and content type do carry over from the command line.
        page.title = fields.value(3);
        // The clock starts after the file was read, so disk time is left out, and a steady clock
        // is not moved by changes of the system time.
        const auto started = std::chrono::steady_clock::now();
        const auto result = decodeAndExtract(*bytes, fields[2], page);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
        if (result) {
            out["text"] = result->text.toStdString();
            // Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
            out["ms"] = std::round(spent.count() * 1000) / 1000;
        } else {
            out["error"] = noContentMessage;
        }
        printOut(out.dump());
    }
    // Failures of single pages are told in their own output lines and do not change the exit code;
    // only an unreadable list does.
    return everyPageRead;
}

int summarizeCorpus(const QString& folder) {
    const QDir corpus(folder);
    if (!corpus.exists()) {
        printError(QStringLiteral("cannot read %1: no such folder").arg(folder));
        return unreadableInput;
    }
    // Sorted by name, so that two runs over the same corpus can be compared line by line. A folder
    // without a summary is left out silently.
    for (const QString& name : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (const auto summary = halcyra::summarizeCorpusPage(corpus.filePath(name)))
            std::printf("%s\t%s\n", qPrintable(name), qPrintable(*summary));
    }
    return everyPageRead;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halcyra-extract"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Extracts the readable content of publisher pages as "
                                                    "reader mode does and prints the reader result."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("Saved HTML pages (- for standard input)."),
                                 QStringLiteral("[file...]"));
    const QCommandLineOption urlOption(
        QStringLiteral("url"), QStringLiteral("The page URL, base of relative links (default: the file)."),
        QStringLiteral("url"));
    const QCommandLineOption titleOption(
        QStringLiteral("title"), QStringLiteral("The article title (blocks that repeat it are dropped)."),
        QStringLiteral("text"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("The article language code (decoding fallback)."),
                                            QStringLiteral("code"), QStringLiteral("en"));
    const QCommandLineOption contentTypeOption(QStringLiteral("content-type"),
                                               QStringLiteral("The content-type header the page came with."),
                                               QStringLiteral("value"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print the reader result as JSON (the default)."));
    const QCommandLineOption textOption(QStringLiteral("text"),
                                        QStringLiteral("Print only the article text."));
    const QCommandLineOption compactOption(QStringLiteral("compact"),
                                           QStringLiteral("Print the JSON on one line."));
    const QCommandLineOption fetchOption(
        QStringLiteral("fetch"), QStringLiteral("Download the page as the reader does, then extract it."),
        QStringLiteral("url"));
    const QCommandLineOption batchOption(
        QStringLiteral("batch"),
        QStringLiteral("Extract the pages listed in a file (id, path, url, title; tab-separated), one JSON "
                       "line each."),
        QStringLiteral("listfile"));
    const QCommandLineOption corpusOption(
        QStringLiteral("corpus"), QStringLiteral("Print the summary of every page folder in a corpus."),
        QStringLiteral("dir"));
    parser.addOptions({urlOption, titleOption, languageOption, contentTypeOption, jsonOption, textOption,
                       compactOption, fetchOption, batchOption, corpusOption});
    // parse only reports errors, where process would end the program itself; this way a wrong
    // command line gets exit code 2. Help must then be handled by hand, as done next.
    if (!parser.parse(QCoreApplication::arguments())) {
        printError(parser.errorText());
        return unreadableInput;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return everyPageRead;
    }

    Options options;
    if (parser.isSet(urlOption))
        options.url = parser.value(urlOption);
    options.title = parser.value(titleOption);
    options.language = parser.value(languageOption);
    if (parser.isSet(contentTypeOption))
        options.contentType = parser.value(contentTypeOption);
    options.text = parser.isSet(textOption);
    options.compact = parser.isSet(compactOption);

    const QStringList files = parser.positionalArguments();
    // Counts the modes asked for, and exactly one is accepted: no arguments give 0, and a file
    // together with --fetch gives 2. The --json option changes nothing else; it is only tested
    // against --text.
    const int modes = int(!files.isEmpty()) + int(parser.isSet(fetchOption)) +
                      int(parser.isSet(batchOption)) + int(parser.isSet(corpusOption));
    if (modes != 1 || (options.text && parser.isSet(jsonOption))) {
        printError(QStringLiteral("give FILEs, --fetch URL, --batch LISTFILE or --corpus DIR (one of them); "
                                  "--json and --text exclude each other"));
        std::fputs(qPrintable(parser.helpText()), stderr);
        return unreadableInput;
    }
    // Just one of these modes is set by now, so the order of the tests does not matter. The corpus
    // summary takes none of the other options.
    if (parser.isSet(corpusOption))
        return summarizeCorpus(parser.value(corpusOption));
    if (parser.isSet(batchOption))
        return extractBatch(parser.value(batchOption), options);
    if (parser.isSet(fetchOption))
        return fetch(parser.value(fetchOption), options);
    return extractFiles(files, options);
}
