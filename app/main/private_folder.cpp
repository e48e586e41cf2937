/*
 * Checks and tightens folders and files through Qt's permission calls, stopping at the first
 * problem and returning its message.
 */
#include "main/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace halcyra {

QString preparePrivateFolder(const QString& path, FolderLink link) {
    const QFileInfo before(path);
    if (link == FolderLink::refused && before.isSymLink())
        return QStringLiteral("The folder %1 is a link to somewhere else").arg(path);
    if (!before.exists() && !QDir().mkpath(path))
        return QStringLiteral("Cannot create the folder %1").arg(path);
    // Queries the path afresh, since QFileInfo caches and the earlier object may still describe
    // the state before mkpath.
    const QFileInfo folder(path);
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(path);
    if (folder.ownerId() != ::geteuid())
        return QStringLiteral("The folder %1 belongs to another user").arg(path);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // A folder at 0755 has group and other bits and is set to 0700; one already without such bits
    // is not touched.
    if ((folder.permissions() & others) &&
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("Cannot make the folder %1 private").arg(path);
    return {};
}

bool makeFilePrivate(const QString& path) {
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace halcyra
