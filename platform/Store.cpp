#include "platform/Store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

bool parse(std::istream& in, std::map<std::string, std::string>& out)
{
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) return false;
        std::string key, value;
        if (!unescape(line.substr(0, tab), key) || !unescape(line.substr(tab + 1), value)) return false;
        out[key] = value;
    }
    return true;
}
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
    path_ = path;
    std::error_code ec;
    if (const fs::path parent = fs::path(path).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    std::ifstream in(path);
    if (!in) return LoadResult::NoFile;
    std::map<std::string, std::string> read;
    if (parse(in, read)) {
        values_ = std::move(read);
        return LoadResult::Loaded;
    }
    in.close();
    // Keep the unreadable file for a person to look at; start from defaults.
    std::string aside = path + ".corrupt";
    for (int n = 1; fs::exists(aside, ec); ++n) aside = path + ".corrupt" + std::to_string(n);
    fs::rename(path, aside, ec);
    Log::write("store: unreadable " + path + ", kept as " + aside);
    return LoadResult::Corrupt;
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
    flushes_ = 0;
}

} // namespace pf
