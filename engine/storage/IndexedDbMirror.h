#pragma once
#include <string>

namespace hb {

// The browser's lasting storage for the save folder: the browser build's file system is in
// memory, so the folder's files are kept in IndexedDB as well. Load copies the stored files into
// the folder before the game opens its store; Persist writes every file that changed since (new,
// rewritten or removed) in one transaction, started before it returns, so a page that is being
// hidden or closed still commits it. Storage the browser refuses (private mode, quota) is reported
// to the page once as a warning; the game plays on with what it has in memory.
class IndexedDbMirror {
public:
    // Starts loading `folder`; `ready(storageWorks)` is called once it is filled (or storage
    // failed). Asynchronous: the browser answers between frames.
    static void Load(const std::string& folder, void (*ready)(bool storageWorks));
    // Writes what changed; returns the number of files written or removed (0: nothing changed).
    static int Persist();
};

}  // namespace hb
