#include "platform/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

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

bool Store::flush()
{
    ++flushes_;
    if (path_.empty()) return true;
    namespace fs = std::filesystem;
    const std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) {
            Log::write("store: cannot write " + tmp);
            return false;
        }
        out << kHeader << '\n';
        for (const auto& [k, v] : values_) out << escape(k) << '\t' << escape(v) << '\n';
        out.flush();
        if (!out) {
            Log::write("store: write failed: " + tmp);
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path_, ec);
    if (ec) {
        Log::write("store: cannot replace " + path_ + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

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
    // Keep the original for a person to look at before anything is written over it.
    std::string aside = path + ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = path + ".corrupt" + std::to_string(n);
    fs::rename(path, aside, ec);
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
    flushes_ = 0;
}

} // namespace pf
