#include "platform/Store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"

namespace pf {

namespace {
constexpr const char* kHeader = "quellory-store 1";

std::string escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool unescape(const std::string& s, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        switch (s[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return true;
}

// Reads every entry that can be read (the header line is skipped); returns
// the number of lines that could not be.
int parse(const std::string& text, std::map<std::string, std::string>& out)
{
    std::istringstream in(text);
    std::string line;
    int bad = 0;
    for (int n = 1; std::getline(in, line); ++n) {
        // A file that went through Windows ends its lines in CR LF; a CR of a value is written as \r.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (n == 1 && line == kHeader) continue;
        const auto tab = line.find('\t');
        std::string key, value;
        if (tab == std::string::npos || !unescape(line.substr(0, tab), key) || !unescape(line.substr(tab + 1), value)) {
            ++bad;
            continue;
        }
        out[key] = value;
    }
    return bad;
}

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }
} // namespace

Store& Store::get()
{
    static Store s;
    return s;
}

bool Store::getBool(const std::string& key, bool fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second == "true";
}

int Store::getInteger(const std::string& key, int fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : std::atoi(it->second.c_str());
}

float Store::getFloat(const std::string& key, float fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : std::strtof(it->second.c_str(), nullptr);
}

std::string Store::getString(const std::string& key, const std::string& fallback) const
{
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Store::setBool(const std::string& key, bool v) { values_[key] = v ? "true" : "false"; }
void Store::setInteger(const std::string& key, int v) { values_[key] = std::to_string(v); }

void Store::setFloat(const std::string& key, float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    values_[key] = buf;
}

void Store::setString(const std::string& key, const std::string& v) { values_[key] = v; }

namespace {
// Follows the links at `path` to the file they name (which may not exist
// yet), so a store kept as a link stays one. False on a loop.
bool followLinks(const std::string& path, std::string& out)
{
    constexpr int kMaxLinks = 40;
    out = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(out.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == kMaxLinks) return false;
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(out, ec);
        if (ec) return true;  // gone meanwhile: the write says what is wrong
        out = to.is_absolute() ? to.string() : (std::filesystem::path(out).parent_path() / to).string();
    }
}

// Opens `tmp` fresh: never an existing file, never through a link. A plain
// file of ours left there by a crash is stale and goes.
int createFresh(const std::string& tmp, mode_t mode)
{
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), kFlags, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        errno = EEXIST;
        return -1;
    }
    if (::unlink(tmp.c_str()) != 0) return -1;
    return ::open(tmp.c_str(), kFlags, mode);
}

std::string reason(int err) { return std::strerror(err); }
} // namespace

bool Store::flush()
{
    ++flushes_;
    if (path_.empty()) return true;
    std::string file;
    if (!followLinks(path_, file)) return failedWrite(path_ + " is a loop of links");
    const std::string folder = [&] {
        const std::string parent = std::filesystem::path(file).parent_path().string();
        return parent.empty() ? std::string(".") : parent;
    }();
    // Keep the store's own mode (a store made read-only stays so); a new one gets the usual.
    struct stat old {};
    mode_t mode = 0666;
    bool keepMode = false;
    if (::stat(file.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return failedWrite(file + " is not a file");
        mode = old.st_mode & 07777;
        keepMode = true;
    }

    std::string text = kHeader;
    text += '\n';
    for (const auto& [k, v] : values_) {
        text += escape(k);
        text += '\t';
        text += escape(v);
        text += '\n';
    }

    const std::string tmp = file + ".tmp";
    int fd = createFresh(tmp, keepMode ? 0600 : mode);
    if (fd < 0) return failedWrite("cannot create " + tmp + " (" + reason(errno) + ")");
    // The temporary file goes, closed first while it is open.
    const auto abandon = [&](const char* what, const std::string& name) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return failedWrite(std::string(what) + " " + name + " (" + reason(err) + ")");
    };
    if (keepMode && ::fchmod(fd, mode) != 0) return abandon("cannot set the mode of", tmp);
    if (!Files::writeAll(fd, text.data(), text.size())) return abandon("cannot write", tmp);
    // On disk before it takes the store's place, so a power cut leaves the old store or the new one.
    if (::fsync(fd) != 0) return abandon("cannot sync", tmp);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("cannot write", tmp);
    if (::rename(tmp.c_str(), file.c_str()) != 0) return abandon("cannot replace", file);
    // The rename itself is on disk once the folder is.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        const bool synced = ::fsync(dir) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
        const int err = errno;
        ::close(dir);
        if (!synced) return failedWrite("cannot sync the folder " + folder + " (" + reason(err) + ")");
    }
    reported_.clear();
    return true;
}

bool Store::failedWrite(const std::string& why)
{
    const std::string line = "store " + path_ + ": not saved: " + why + "; the values stay in memory until a save works";
    Log::write(line);
    // Said once until a save works: a game saves often, and a full disk stays full.
    if (line != reported_) {
        reported_ = line;
        if (reporter_)
            reporter_(line);
        else
            std::fprintf(stderr, "%s\n", line.c_str());
    }
    return false;
}

void Store::setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

Store::LoadResult Store::open(const std::string& path)
{
    namespace fs = std::filesystem;
    values_.clear();
    path_.clear();
    problem_.clear();
    const auto fail = [&](LoadResult r, const std::string& why) {
        problem_ = "store " + path + ": " + why;
        Log::write(problem_);
        return r;
    };
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return fail(LoadResult::Unreadable, "cannot be read (" + ec.message() + "); it is left as it is");
    if (st.type() == fs::file_type::not_found) {
        // A link to nothing is somebody's: do not write through it or over it.
        if (fs::is_symlink(fs::symlink_status(path, ec)))
            return fail(LoadResult::Unreadable, "is a link to nothing; it is left as it is");
        if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
        path_ = path;
        return LoadResult::NoFile;
    }
    if (st.type() != fs::file_type::regular)
        return fail(LoadResult::NotAFile, fs::is_directory(st) ? "is a folder, not a store file" : "is not a file");

    errno = 0;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        const std::string why = errno != 0 ? std::strerror(errno) : "read error";
        return fail(LoadResult::Unreadable, "cannot be read (" + why + "); it is left as it is");
    }
    in.close();
    const int bad = parse(text.str(), values_);
    if (bad == 0) {
        path_ = path;
        return LoadResult::Loaded;
    }
    const std::string found = "has " + count(bad, "unreadable line", "unreadable lines") + "; " +
                              count(static_cast<int>(values_.size()), "entry", "entries") + " kept";
    // Keep the original for a person to look at before anything is written
    // over it; a store kept as a link keeps its link, and its file goes aside.
    std::string file;
    if (!followLinks(path, file)) file = path;
    std::string aside = file + ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = file + ".corrupt" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec)
        return fail(LoadResult::Corrupt, found + "; the original could not be moved aside (" + ec.message() +
                                             "), so it is left as it is and nothing is written");
    path_ = path;
    return fail(LoadResult::Corrupt, found + "; the original is kept as " + aside);
}

std::string Store::defaultPath(const std::string& appName)
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/" + appName + "/store.txt";
}

void Store::reset()
{
    values_.clear();
    path_.clear();
    problem_.clear();
    reported_.clear();
    reporter_ = {};
    flushes_ = 0;
}

} // namespace pf
