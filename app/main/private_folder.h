#pragma once

#include <QString>

namespace halcyra {

// What is personal stays the user's own: the data folder, the caches and the database live where
// only the user can read them (folders 0700, files 0600), also on a machine shared with others.

// Whether a folder given as a symbolic link is used where it leads (a data folder the user moved
// elsewhere) or refused (a cache folder, where no one but the program puts anything).
enum class FolderLink { followed, refused };

// Makes `path` a folder only its user can enter: creates it (with missing parents) or tightens an
// existing one. A folder of another user, or a link where links are refused, is left as it is and
// refused. Returns what is wrong, or an empty text when the folder is ready.
QString preparePrivateFolder(const QString& path, FolderLink link = FolderLink::followed);

// Gives an existing file the permissions 0600; false when it cannot.
bool makeFilePrivate(const QString& path);

} // namespace halcyra
