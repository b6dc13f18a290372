// Store: the key-value store shared with the Java part. Missing keys read
// false, 0, 0.0 and "". Without a file it lives in memory (tests start from
// a fresh one); with a file, flush() writes a fresh temporary file beside it
// (never through a link: a stale plain file of ours left by a crash goes
// first, anything else in the way fails the write), syncs it and renames it
// over the old one, so a failed write loses nothing flushed before. A store
// that is a link stays one and its file is written; the file keeps its
// mode. A failed write is reported in one line (the same failure once until
// a write works), the values stay in memory and the next flush tries again.
//
// A stored file is never lost: lines that cannot be read are dropped, every
// readable entry is kept and the original is moved aside first; a file that
// cannot be read at all, or cannot be moved aside, is left alone and the
// store lives in memory. A folder or other non-file is refused. problem()
// says what happened, for a person.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace pf {

class Store {
public:
    static Store& get();

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInteger(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    void setBool(const std::string& key, bool v);
    void setInteger(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void remove(const std::string& key) { values_.erase(key); }

    // Writes to the file when there is one; false when the write failed (the old file stays).
    bool flush();
    // Hears the line about a failed write; without one it goes to standard error.
    using Reporter = std::function<void(const std::string&)>;
    void setReporter(Reporter reporter);
    int flushCount() const { return flushes_; }

    enum class LoadResult {
        Loaded,
        NoFile,      // a new store, written at the first flush
        Corrupt,     // some lines unreadable: the readable entries are kept
        Unreadable,  // the file is there but cannot be read: kept as it is, the store lives in memory
        NotAFile,    // a folder or a device: refused, the store lives in memory
    };
    // Binds the store to a file and reads it.
    LoadResult open(const std::string& path);
    // The file flush() writes; "" while the store lives in memory.
    const std::string& path() const { return path_; }
    // What the last open found wrong, for a person; "" when nothing.
    const std::string& problem() const { return problem_; }
    // The default file in the user's data folder.
    static std::string defaultPath(const std::string& appName);

    // A fresh in-memory store.
    void reset();

private:
    Store() = default;
    bool failedWrite(const std::string& why);  // reports and returns false
    std::map<std::string, std::string> values_;
    std::string path_;
    std::string problem_;
    std::string reported_;  // the last failure told, until a write works
    Reporter reporter_;
    int flushes_ = 0;
};

} // namespace pf
