// halcyra-demo-server: serves the demo content on 127.0.0.1 over https (see demo_server.h), so that the
// program shows working feeds, a reader, translations and an account on a machine with nothing else
// installed. Everything it serves is invented sample content.
//
// It prints its base URL on the first line and the path of its certificate on the second (the file to
// pass to halcyra-news --trust-cert), then how to sign in to the demo account. The certificate and key
// are new on every start; the certificate's private folder is removed when the server ends, also on
// SIGINT, SIGTERM and SIGHUP.

#include "tools/demo_server/demo_server.h"

#include <QGuiApplication>

#include <csignal>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

constexpr const char* usage = "usage: halcyra-demo-server [--port N] [--data DIR]\n"
                              "  --port N    listen on 127.0.0.1:N (default 0: any free port)\n"
                              "  --data DIR  folder of the generated demo content (default: the build's)\n"
                              "Prints the https base URL on the first line and the certificate to trust on\n"
                              "the second, then serves until stopped.\n";

sigset_t stopSignals() {
    sigset_t stopSet;
    sigemptyset(&stopSet);
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopSet, number);
    return stopSet;
}

} // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::optional<std::string> data;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--port" || arg == "--data") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--data") {
                data = value;
                continue;
            }
            try {
                port = std::stoi(value);
            } catch (const std::exception&) {
                port = -1;
            }
            if (port < 0 || port > 65535) {
                std::cerr << "halcyra-demo-server: not a port: " << value << "\n" << usage;
                return 2;
            }
        } else {
            std::cerr << (arg == "--help" ? "" : "halcyra-demo-server: unknown option " + arg + "\n")
                      << usage;
            return arg == "--help" ? 0 : 2;
        }
    }

    // Every thread started from here on inherits the blocked stop signals; one thread waits for them.
    const sigset_t stopSet = stopSignals();
    pthread_sigmask(SIG_BLOCK, &stopSet, nullptr);

    // The images are drawn with Qt, which needs an application for its fonts but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    std::optional<halcyra::demo::DemoServer> server;
    try {
        server.emplace(data ? std::filesystem::path(*data)
                            : halcyra::demo::DemoServer::defaultDataDirectory());
    } catch (const std::exception& error) {
        std::cerr << "halcyra-demo-server: " << error.what() << "\n";
        return 1;
    }
    if (!server->bind(port)) {
        std::cerr << "halcyra-demo-server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    std::thread stopper([&server, stopSet] {
        int received = 0;
        sigwait(&stopSet, &received);
        server->stop();
    });

    std::cout << server->origin() << "\n"
              << server->certificatePath().string() << "\n"
              << server->account().startupNotice().toStdString() << std::endl;
    const bool served = server->listen();

    // When serving ended for another reason, the waiting thread is woken the same way.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    server.reset(); // removes the certificate's folder
    return served ? 0 : 1;
}
