// halcyra-extract: decodes and extracts one saved publisher page as reader mode would, and prints the
// reader result as JSON ("null" when the page yields nothing). With --corpus DIR it prints one summary
// line ("page<TAB>summary") for every page folder in DIR instead: the reader corpus expectations.

#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"
#include "reader_extraction/reader_corpus_summary.h"

#include <QDir>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halcyra-extract"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Extracts the readable content of a saved HTML page and prints it as reader JSON."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The HTML file, or - for standard input."));
    parser.addPositionalArgument(QStringLiteral("url"),
                                 QStringLiteral("The page URL (base of relative links)."));
    const QCommandLineOption titleOption(QStringLiteral("title"), QStringLiteral("The article title."),
                                         QStringLiteral("text"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("The article language code (decoding fallback)."),
                                            QStringLiteral("code"), QStringLiteral("en"));
    const QCommandLineOption contentTypeOption(QStringLiteral("content-type"),
                                               QStringLiteral("The content-type header the page came with."),
                                               QStringLiteral("value"));
    const QCommandLineOption compactOption(QStringLiteral("compact"),
                                           QStringLiteral("Print the JSON on one line."));
    const QCommandLineOption corpusOption(
        QStringLiteral("corpus"), QStringLiteral("Print the summary of every page folder in a corpus."),
        QStringLiteral("dir"));
    parser.addOptions({titleOption, languageOption, contentTypeOption, compactOption, corpusOption});
    parser.process(app);

    if (parser.isSet(corpusOption)) {
        const QDir corpus(parser.value(corpusOption));
        for (const QString& name : corpus.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (const auto summary = halcyra::summarizeCorpusPage(corpus.filePath(name)))
                std::printf("%s\t%s\n", qPrintable(name), qPrintable(*summary));
        }
        return 0;
    }

    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    QFile input;
    const bool opened = arguments[0] == QLatin1String("-")
                            ? input.open(stdin, QIODevice::ReadOnly)
                            : (input.setFileName(arguments[0]), input.open(QIODevice::ReadOnly));
    if (!opened) {
        std::fprintf(stderr, "halcyra-extract: cannot read %s\n", qPrintable(arguments[0]));
        return 1;
    }
    const QByteArray bytes = input.readAll();

    const std::optional<QString> contentType =
        parser.isSet(contentTypeOption) ? std::optional(parser.value(contentTypeOption)) : std::nullopt;
    const auto text = halcyra::decodePublisherHtml(bytes, contentType, parser.value(languageOption));
    const auto result =
        text ? halcyra::extractHtml(*text, arguments[1], parser.value(titleOption)) : std::nullopt;

    const std::string json =
        result ? result->toJson().dump(parser.isSet(compactOption) ? -1 : 2) : std::string("null");
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
