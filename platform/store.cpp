/*
 * Keeps a registry-like tree of keys and typed, named values in an SQLite file. Keys are
 * backslash-separated paths, normalised and compared without case; the keys table stores each path
 * with its parent, and vals holds values by key and name. Open uses the file if it passes checks,
 * sets a damaged file aside and starts fresh, and falls back to an in-memory database otherwise.
 * Writes go through WriteAtomically, whose savepoint nests inside an open Transaction. Prepared
 * statements are cached by Prepare, and the Statement wrapper resets them at scope end.
 */
#include "platform/store.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <system_error>
#include <utility>

namespace quillon::platform {
namespace {

// A statement waits up to 5 s on a lock held by another connection before it reports busy.
constexpr int kBusyTimeoutMs = 5000;
// QueryDword reports a stored integer outside 0 to this value as WrongType.
constexpr std::int64_t kDwordMax = 0xFFFFFFFFll;

// COLLATE NOCASE makes lookups and the primary keys ignore ASCII case, so A\b and a\B are the same
// key. keys_by_parent serves SubkeyNames. data has no declared type, so it keeps integers, text or
// blobs exactly as bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    "  path TEXT PRIMARY KEY COLLATE NOCASE,"
    "  parent TEXT COLLATE NOCASE);"
    "CREATE INDEX IF NOT EXISTS keys_by_parent ON keys(parent);"
    "CREATE TABLE IF NOT EXISTS vals("
    "  key TEXT NOT NULL COLLATE NOCASE,"
    "  name TEXT NOT NULL COLLATE NOCASE,"
    "  type INTEGER NOT NULL,"
    "  data,"
    "  PRIMARY KEY(key, name));";

// Key paths without leading, trailing or doubled separators.
std::string NormaliseKey(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out.push_back(c);
    }
    while (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

// Top-level keys have the empty string as parent: a\b\c gives a\b, and a gives the empty string.
// InsertKeyChain stops on that empty string.
std::string ParentOf(const std::string& key) {
    const auto cut = key.rfind('\\');
    return cut == std::string::npos ? std::string() : key.substr(0, cut);
}

// Local time as YYYYMMDD-HHMMSS for naming set-aside files. Two calls within one second give the
// same text, which SetAside handles by numbering.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// sqlite3_errmsg gives the specific message when a handle exists; without one, the result code's
// generic text is used.
std::string Describe(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Opens the file and checks that it is a whole database with our tables.
// Returns the connection, or nullptr with the reason.
sqlite3* OpenChecked(const std::filesystem::path& file, std::string& reason) {
    // The fail lambda closes the handle because sqlite3_open_v2 may return one even on error. The
    // quick_check and the trial SELECTs catch files that open but are damaged or belong to
    // something else.
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto fail = [&](std::string why) {
        reason = std::move(why);
        sqlite3_close(db);
        return nullptr;
    };
    if (rc != SQLITE_OK) return fail(Describe(db, rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    char* error = nullptr;
    const auto exec = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
        reason = error ? error : "unknown error";
        sqlite3_free(error);
        error = nullptr;
        return false;
    };
    // WAL with synchronous=FULL makes each commit durable before it returns.
    if (!exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;")) return fail(reason);

    std::string check;
    // quick_check returns a single ok row when the file is sound, and one row per problem
    // otherwise. The rows are joined into check, and all of it goes into the reason.
    const auto collect = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
    };
    if (sqlite3_exec(db, "PRAGMA quick_check", collect, &check, &error) != SQLITE_OK) {
        reason = error ? error : "integrity check failed";
        sqlite3_free(error);
        return fail(reason);
    }
    if (check != "ok") return fail("integrity check: " + check);
    // The tables are created only after the check passes, so a new empty file gains them and an
    // existing file keeps its contents.
    if (!exec(kSchema)) return fail(reason);
    // A file with tables of the same names but other columns is not ours.
    if (!exec("SELECT path, parent FROM keys LIMIT 0; SELECT key, name, type, data FROM vals LIMIT 0;")) {
        return fail(reason);
    }
    return db;
}

// Renames the file to name.damaged-time, adding -2, -3 and so on while that name is taken. The
// -wal and -shm companions move with it so the fresh database does not pick up the old journal.
// Rename errors go to ec and are not reported.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + TimeStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".damaged-" + TimeStamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        std::filesystem::path companionAside = aside;
        companionAside += suffix;
        if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, companionAside, ec);
    }
    return aside;
}

}  // namespace

// A cached prepared statement, reset and unbound when it goes out of scope.
class Store::Statement {
public:
    // The wrapped statement belongs to Store's cache. The wrapper never finalizes it; it only
    // resets it and clears bindings, so the next Prepare of the same SQL gets it clean. Two
    // wrappers on the same SQL share one statement, so one must end before the other is used.
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement() {
        if (stmt_) {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }
    // Moving empties the source, so only one wrapper resets the statement.
    Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step. On a null
    // statement, binds do nothing and Step returns SQLITE_ERROR, so a failed Prepare shows up as a
    // failed Run.
    Statement& Bind(int index, std::string_view text) {
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    bool Run() { return Step() == SQLITE_DONE; }
    // Reads the column as bytes of exact length, so embedded NULs are kept; NULL or zero-length
    // data gives an empty string.
    std::string Text(int column) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_;
};

// XDG_CONFIG_HOME counts only if it is absolute; otherwise the base is $HOME/.config, or
// /tmp/.config when HOME is unset or empty. Example: HOME=/home/u with no XDG variable gives
// /home/u/.config, then the program folder and registry.sqlite.
std::filesystem::path Store::DefaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path base;
    if (config && *config == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : "/tmp") / ".config";
    }
    return base / "quillon-solitaire" / "registry.sqlite";
}

// Errors from creating the folder are ignored; OpenChecked then reports the failure. A file is set
// aside only if it exists, so a file that is missing and cannot be created goes straight to the
// in-memory fallback. The Store takes whatever handle results.
std::unique_ptr<Store> Store::Open(const std::filesystem::path& file, std::ostream& log) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    std::string reason;
    sqlite3* db = OpenChecked(file, reason);
    if (!db && std::filesystem::exists(file, ec)) {
        const std::filesystem::path aside = SetAside(file);
        log << "quillon-solitaire: settings file " << file.string() << " is damaged or unreadable (" << reason
            << "); moved to " << aside.string() << " and starting a fresh one" << std::endl;
        db = OpenChecked(file, reason);
    }
    if (!db) {
        log << "quillon-solitaire: cannot create settings file " << file.string() << " (" << reason
            << "); settings will not be kept after this run" << std::endl;
        db = OpenChecked(":memory:", reason);
    }
    return std::unique_ptr<Store>(new Store(db));
}

Store::Store(sqlite3* db) : db_(db) {}

// Cached statements are finalized first, because sqlite3_close will not close a connection that
// still has unfinalized statements.
Store::~Store() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

// Failure is reported only as false; the message is discarded.
bool Store::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Returns the cached statement for this SQL if there is one. Otherwise it prepares a new statement
// marked persistent and caches it. A failed prepare is not cached, so it is tried again on the
// next call.
Store::Statement Store::Prepare(const char* sql) {
    for (auto& [text, stmt] : statements_) {
        if (text == sql) return Statement(stmt);
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        return Statement(nullptr);
    }
    statements_.emplace_back(sql, stmt);
    return Statement(stmt);
}

// Runs the writes in a savepoint: a transaction of their own, or a part of
// the caller's Transaction.
bool Store::WriteAtomically(const std::function<bool()>& writes) {
    // ROLLBACK TO leaves the savepoint open, so it is released afterwards. Inside a Transaction
    // this undoes only these writes. The cleanup results are ignored.
    if (!Exec("SAVEPOINT write")) return false;
    if (writes()) return Exec("RELEASE write");
    Exec("ROLLBACK TO write");
    Exec("RELEASE write");
    return false;
}

// Inserts the key and each ancestor: a\b\c adds a\b\c, a\b and a. OR IGNORE keeps existing rows,
// so repeating the call is harmless. Callers run it inside WriteAtomically, so a failure part-way
// leaves nothing behind.
bool Store::InsertKeyChain(const std::string& key) {
    for (std::string path = key; !path.empty(); path = ParentOf(path)) {
        Statement insert = Prepare("INSERT OR IGNORE INTO keys(path, parent) VALUES(?1, ?2)");
        if (!insert.Bind(1, path).Bind(2, ParentOf(path)).Run()) return false;
    }
    return true;
}

bool Store::CreateKey(std::string_view key) {
    const std::string path = NormaliseKey(key);
    // The root, or a path made only of separators, normalises to an empty path and cannot be
    // created.
    if (path.empty()) return false;
    return WriteAtomically([&] { return InsertKeyChain(path); });
}

bool Store::KeyExists(std::string_view key) {
    Statement find = Prepare("SELECT 1 FROM keys WHERE path = ?1");
    return find.Bind(1, NormaliseKey(key)).Step() == SQLITE_ROW;
}

// With no row, the default QueryResult is returned. A row of another type, with non-integer
// storage, or with an integer outside 0 to 0xFFFFFFFF gives WrongType and 0; for example, a stored
// -1 is WrongType, not 4294967295.
QueryResult<std::uint32_t> Store::QueryDword(std::string_view key, std::string_view name) {
    Statement query = Prepare("SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
    if (query.Bind(1, NormaliseKey(key)).Bind(2, name).Step() != SQLITE_ROW) return {};
    const std::int64_t data = sqlite3_column_int64(query.get(), 1);
    if (sqlite3_column_int(query.get(), 0) != static_cast<int>(ValueType::Dword) ||
        sqlite3_column_type(query.get(), 1) != SQLITE_INTEGER || data < 0 || data > kDwordMax) {
        return {QueryStatus::WrongType, 0};
    }
    return {QueryStatus::Ok, static_cast<std::uint32_t>(data)};
}

QueryResult<std::string> Store::QueryString(std::string_view key, std::string_view name) {
    Statement query = Prepare("SELECT type, data FROM vals WHERE key = ?1 AND name = ?2");
    if (query.Bind(1, NormaliseKey(key)).Bind(2, name).Step() != SQLITE_ROW) return {};
    const int storage = sqlite3_column_type(query.get(), 1);
    // Both text and blob storage count as strings, and Text returns their exact bytes.
    if (sqlite3_column_int(query.get(), 0) != static_cast<int>(ValueType::String) ||
        (storage != SQLITE_TEXT && storage != SQLITE_BLOB)) {
        return {QueryStatus::WrongType, {}};
    }
    return {QueryStatus::Ok, query.Text(1)};
}

// The key chain and the value are written in one savepoint, so a value is never left under a key
// that is absent from keys. ON CONFLICT replaces both type and data, so a name may change type.
// bindData fills parameter 4.
bool Store::SetValue(std::string_view key, std::string_view name, ValueType type,
                     const std::function<void(sqlite3_stmt*, int)>& bindData) {
    const std::string path = NormaliseKey(key);
    if (path.empty()) return false;
    return WriteAtomically([&] {
        if (!InsertKeyChain(path)) return false;
        Statement upsert = Prepare(
            "INSERT INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(key, name) DO UPDATE SET type = excluded.type, data = excluded.data");
        if (!upsert.valid()) return false;
        upsert.Bind(1, path).Bind(2, name).Bind(3, static_cast<std::int64_t>(type));
        bindData(upsert.get(), 4);
        return upsert.Run();
    });
}

bool Store::SetDword(std::string_view key, std::string_view name, std::uint32_t value) {
    // The uint32 is bound as a 64-bit integer, so values above 0x7FFFFFFF stay positive and read
    // back within kDwordMax.
    return SetValue(key, name, ValueType::Dword,
                    [value](sqlite3_stmt* stmt, int index) { sqlite3_bind_int64(stmt, index, value); });
}

bool Store::SetString(std::string_view key, std::string_view name, std::string_view text) {
    return SetValue(key, name, ValueType::String, [text](sqlite3_stmt* stmt, int index) {
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    });
}

bool Store::DeleteValue(std::string_view key, std::string_view name) {
    Statement erase = Prepare("DELETE FROM vals WHERE key = ?1 AND name = ?2");
    // Returns false both when nothing matched and on error; the key itself remains.
    return erase.Bind(1, NormaliseKey(key)).Bind(2, name).Run() && sqlite3_changes(db_) > 0;
}

// Removes the key, every descendant and all their values in one savepoint, values first. Matching
// the path followed by a backslash means deleting a\b also removes a\b\c but not a\bc. A missing
// key returns false without writing.
bool Store::DeleteKey(std::string_view key) {
    const std::string path = NormaliseKey(key);
    if (path.empty() || !KeyExists(path)) return false;
    return WriteAtomically([&] {
        Statement values = Prepare(
            "DELETE FROM vals WHERE key = ?1 OR substr(key, 1, length(?1) + 1) = ?1 || '\\' COLLATE NOCASE");
        if (!values.Bind(1, path).Run()) return false;
        Statement keys = Prepare(
            "DELETE FROM keys WHERE path = ?1 OR substr(path, 1, length(?1) + 1) = ?1 || '\\' COLLATE NOCASE");
        return keys.Bind(1, path).Run();
    });
}

std::vector<std::string> Store::SubkeyNames(std::string_view key) {
    const std::string path = NormaliseKey(key);
    Statement list = Prepare("SELECT path FROM keys WHERE parent = ?1 ORDER BY path COLLATE NOCASE");
    list.Bind(1, path);
    std::vector<std::string> names;
    while (list.Step() == SQLITE_ROW) {
        const std::string child = list.Text(0);
        // The child's stored full path loses its parent and the separator: child a\b under a
        // becomes b. At the root the parent is empty, so the full top-level paths are returned.
        names.push_back(path.empty() ? child : child.substr(path.size() + 1));
    }
    return names;
}

std::vector<ValueInfo> Store::Values(std::string_view key) {
    Statement list = Prepare("SELECT name, type FROM vals WHERE key = ?1 ORDER BY name COLLATE NOCASE");
    list.Bind(1, NormaliseKey(key));
    std::vector<ValueInfo> values;
    while (list.Step() == SQLITE_ROW) {
        // The stored type number is cast straight to ValueType.
        values.push_back({list.Text(0), static_cast<ValueType>(sqlite3_column_int(list.get(), 1))});
    }
    return values;
}

// If the savepoint cannot be opened, the Transaction does nothing and Commit returns false. Writes
// made in the meantime nest inside it through WriteAtomically.
Store::Transaction::Transaction(Store& store) : store_(store), open_(store.Exec("SAVEPOINT scope")) {}

// Ending without Commit undoes everything since the savepoint.
Store::Transaction::~Transaction() {
    if (!open_) return;
    store_.Exec("ROLLBACK TO scope");
    store_.Exec("RELEASE scope");
}

// Commit takes effect once, since open_ is cleared first. If RELEASE fails, the work is rolled
// back and the savepoint released, and false is returned.
bool Store::Transaction::Commit() {
    if (!open_) return false;
    open_ = false;
    if (store_.Exec("RELEASE scope")) return true;
    store_.Exec("ROLLBACK TO scope");
    store_.Exec("RELEASE scope");
    return false;
}

}  // namespace quillon::platform
