#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

class QLocalServer;

namespace halcyra {

// One running program per data folder. The first start claims the folder, with a lock file held for
// its whole run, and listens on a local socket named after the folder; a later start on the same folder
// finds the lock taken, asks the running program over that socket to raise its window, and ends without
// opening the database. The socket lives in the user's runtime folder and only the user may connect.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Claim {
        owned,      // this process runs the folder
        handedOver, // the program that runs it was asked to raise its window
        failed,     // see error()
    };

    static constexpr std::chrono::milliseconds answerTimeLimit{5000};

    explicit SingleInstance(QString dataDirectory, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    // One line naming the folder and what failed, after claim() answered `failed`.
    QString error() const { return error_; }

    // The local socket of a data folder: a hash of its canonical path in the user's runtime folder.
    static QString serverName(const QString& canonicalDataDirectory);

  signals:
    // A later start on the same folder asked for the window.
    void raiseRequested();

  private:
    bool listen();
    bool askToRaise();
    void answer();

    QString dataDirectory_;
    QString serverName_;
    QString error_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace halcyra
