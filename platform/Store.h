// Store: the key-value store shared with the Java part. Missing keys read
// false, 0, 0.0 and "". Without a file it lives in memory (tests start from
// a fresh one); with a file, flush() writes a temporary file and renames it
// over the old one, so a failed write loses nothing flushed before. A file
// that cannot be read as a store is moved aside and the store starts empty.
#pragma once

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
    int flushCount() const { return flushes_; }

    enum class LoadResult { Loaded, NoFile, Corrupt };
    // Binds the store to a file and reads it.
    LoadResult open(const std::string& path);
    const std::string& path() const { return path_; }
    // The default file in the user's data folder.
    static std::string defaultPath(const std::string& appName);

    // A fresh in-memory store.
    void reset();

private:
    Store() = default;
    std::map<std::string, std::string> values_;
    std::string path_;
    int flushes_ = 0;
};

} // namespace pf
