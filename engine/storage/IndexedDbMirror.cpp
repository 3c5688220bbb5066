/*
 * Mirrors a folder of Emscripten's in-memory file system into the browser's IndexedDB. Load opens
 * the database, copies the stored files into the folder and reports through a callback; Persist
 * later compares the folder with the signatures last recorded and queues what changed. Both sides
 * share Module.hbStore, whose db stays null until loading has succeeded, so a Persist before that
 * does nothing. Database work is asynchronous, and a failure leads to one warning on the console
 * while the program runs on.
 */
#include "engine/storage/IndexedDbMirror.h"

#include <emscripten.h>

namespace hb {

namespace {
// Holds one pending callback; a second Load before the first has answered replaces it.
void (*readyCallback)(bool) = nullptr;
}  // namespace

}  // namespace hb

extern "C" EMSCRIPTEN_KEEPALIVE void hb_store_loaded(int works) {
    if (auto ready = hb::readyCallback) {
        // Cleared before the call, so it runs once per Load and may itself start another Load.
        hb::readyCallback = nullptr;
        ready(works != 0);
    }
}

namespace hb {
namespace {

// One object store "files" in database "hangblade": file name -> bytes. Module.hbStore keeps the
// open database, the folder and each file's signature as last written (inode, time, size).
EM_JS(void, hb_store_load, (const char* folderName), {
    var state = Module.hbStore = {db : null, dir : UTF8ToString(folderName), written : {}, warned : false};
    state.warn = function(reason) {
        // Later failures stay silent, so repeated failed saves do not flood the console.
        if (state.warned) return;
        state.warned = true;
        var text = "progress cannot be kept in this browser (" + (reason && reason.name ? reason.name : reason) +
                   "); the game plays on, and what it wins lasts until the page is closed";
        console.warn("hangblade: " + text);
        if (Module.hbStorageWarning) Module.hbStorageWarning(text);
    };
    var done = function(works, reason) {
        if (!works) state.warn(reason);
        _hb_store_loaded(works ? 1 : 0);
    };
    try {
        FS.mkdirTree(state.dir);
    } catch (e) {
    }
    // Ask for storage the browser does not clear on its own when space runs short.
    try {
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function() {});
    } catch (e) {
    }
    var request;
    try {
        request = indexedDB.open("hangblade", 1);
    } catch (e) {
        done(false, e);
        return;
    }
    request.onupgradeneeded = function() { request.result.createObjectStore("files"); };
    request.onerror = function(event) {
        // Keeps the failed request from also surfacing as an unhandled error in the browser.
        event.preventDefault();
        done(false, request.error);
    };
    request.onsuccess = function() {
        var db = request.result;
        var tx, keys, values;
        try {
            tx = db.transaction("files", "readonly");
            // Both requests run in one transaction and return records in key order, so keys and
            // values at the same index belong together.
            keys = tx.objectStore("files").getAllKeys();
            values = tx.objectStore("files").getAll();
        } catch (e) {
            done(false, e);
            return;
        }
        tx.oncomplete = function() {
            for (var i = 0; i < keys.result.length; ++i) {
                var path = state.dir + "/" + keys.result[i];
                FS.writeFile(path, new Uint8Array(values.result[i]));
                // The signature is taken after the write, so a file just restored does not count
                // as changed at the first persist.
                var s = FS.stat(path);
                state.written[keys.result[i]] = s.ino + ":" + (+s.mtime) + ":" + s.size;
            }
            // Set only once the files are in place; until then hb_store_persist returns 0 and
            // cannot take a half-filled folder for the real state.
            state.db = db;
            done(true);
        };
        tx.onerror = function(event) {
            event.preventDefault();
            done(false, tx.error);
        };
    };
});

// Returns how many writes and deletions the folder calls for, or 0 when nothing changed or the
// store is not open.
EM_JS(int, hb_store_persist, (), {
    var state = Module.hbStore;
    if (!state || !state.db) return 0;
    var names;
    try {
        names = FS.readdir(state.dir);
    } catch (e) {
        return 0;
    }
    var put = [], removed = [], seen = {};
    names.forEach(function(name) {
        if (name == "." || name == "..") return;
        var s = FS.stat(state.dir + "/" + name);
        if (!FS.isFile(s.mode)) return;
        seen[name] = true;
        var signature = s.ino + ":" + (+s.mtime) + ":" + s.size;
        // A new file has no recorded signature, so the comparison fails and it is written too.
        if (state.written[name] !== signature) put.push({name : name, signature : signature});
    });
    Object.keys(state.written).forEach(function(name) {
        // A name that was recorded but is no longer in the folder has been deleted locally and is
        // removed from the store as well.
        if (!seen[name]) removed.push(name);
    });
    if (!put.length && !removed.length) return 0;
    try {
        var tx = state.db.transaction("files", "readwrite");
        var files = tx.objectStore("files");
        put.forEach(function(p) {
            files.put(FS.readFile(state.dir + "/" + p.name), p.name);
            // Recorded before the transaction ends, so a persist called meanwhile does not queue
            // the same version twice.
            state.written[p.name] = p.signature;
        });
        removed.forEach(function(name) {
            files.delete(name);
            delete state.written[name];
        });
        tx.oncomplete = function() { Module.hbSaves = (Module.hbSaves || 0) + 1; };
        var failed = function(event) {
            if (event) event.preventDefault();
            state.written = {};  // written again at the next change
            state.warn(tx.error || "the write was refused");
        };
        tx.onerror = failed;
        tx.onabort = failed;
        // Where the browser supports it, this starts the commit without waiting for the requests'
        // results to be handled.
        if (tx.commit) tx.commit();
    } catch (e) {
        state.written = {};
        state.warn(e);
    }
    return put.length + removed.length;
});

}  // namespace

void IndexedDbMirror::Load(const std::string& folder, void (*ready)(bool)) {
    // Stored first because hb_store_load can report failure before it returns, when opening the
    // database throws.
    readyCallback = ready;
    hb_store_load(folder.c_str());
}

// The count is of queued changes, not finished ones; Module.hbSaves goes up when a transaction
// completes.
int IndexedDbMirror::Persist() { return hb_store_persist(); }

}  // namespace hb
