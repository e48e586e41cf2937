/*
 * Reads, stores and removes a single keychain entry through QtKeychain jobs. Each operation builds
 * its own job for the same service, lets run() set the shared options and wait for the end, then
 * judges the job's error code itself. Failures leave through fail() as AccountSessionVaultError,
 * except a missing entry, which read and remove accept.
 */
#include "news_account/secure_account_session_vault.h"

#include <QCoro/QCoroSignal>
#include <QScopedPointer>
#include <qt6keychain/keychain.h>

namespace halcyra {

namespace {

using JobPointer = QScopedPointer<QKeychain::Job, QScopedPointerDeleteLater>;

// Runs `job` to its end. Insecure fallbacks (a plain settings file) stay off: the token lives in the
// keychain or nowhere.
QCoro::Task<> run(QKeychain::Job& job) {
    // By default a QtKeychain job deletes itself once finished. The callers still read its error
    // and text after the wait, so they must keep ownership.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QString::fromLatin1(SecureAccountSessionVault::key));
    job.start();
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    co_await std::move(finished);
}

[[noreturn]] void fail(const char* operation, const QKeychain::Job& job) {
    throw AccountSessionVaultError(QStringLiteral("The system keychain could not %1 the account session "
                                                  "(error %2: %3)")
                                       .arg(QLatin1String(operation))
                                       .arg(static_cast<int>(job.error()))
                                       .arg(job.errorString())
                                       .toStdString());
}

} // namespace

QCoro::Task<std::optional<QString>> SecureAccountSessionVault::read() {
    // The coroutine can resume inside the job's own finished signal, so JobPointer leaves the
    // deletion to the event loop.
    JobPointer job(new QKeychain::ReadPasswordJob(service_));
    auto running = run(*job);
    co_await std::move(running);
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        fail("read", *job);
    co_return static_cast<QKeychain::ReadPasswordJob&>(*job).textData();
}

QCoro::Task<> SecureAccountSessionVault::write(QString token) {
    auto* writeJob = new QKeychain::WritePasswordJob(service_);
    JobPointer job(writeJob);
    writeJob->setTextData(token);
    auto running = run(*job);
    co_await std::move(running);
    if (job->error() != QKeychain::NoError)
        fail("store", *job);
}

QCoro::Task<> SecureAccountSessionVault::remove() {
    JobPointer job(new QKeychain::DeletePasswordJob(service_));
    auto running = run(*job);
    co_await std::move(running);
    // A missing entry counts as removed, so a repeated sign-out does not fail here.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        fail("remove", *job);
}

} // namespace halcyra
