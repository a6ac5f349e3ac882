// Persistent settings and scores: named keys in a tree with backslash paths
// ("SOFTWARE\Quillon Software\Solitaire\Preferences\20"), each holding typed
// values (DWORD or string). Key and value names compare without regard to
// ASCII letter case and keep the case they were first written with.
//
// One SQLite database in WAL mode. Every write is its own transaction; a
// Transaction groups several writes so that a crash keeps all or none of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quillon::platform {

enum class ValueType : std::uint32_t { String = 1, Dword = 4 };

enum class QueryStatus { Ok, Missing, WrongType };

template <class T>
struct QueryResult {
    QueryStatus status = QueryStatus::Missing;
    T value{};
    bool ok() const { return status == QueryStatus::Ok; }
};

struct ValueInfo {
    std::string name;
    ValueType type;
    friend bool operator==(const ValueInfo&, const ValueInfo&) = default;
};

class Store {
public:
    // $XDG_CONFIG_HOME/quillon-solitaire/registry.sqlite, or ~/.config/... .
    static std::filesystem::path DefaultPath();

    // Opens or creates the database (and its folder). A damaged or unreadable
    // file is renamed aside with a time stamp, one line goes to `log`, and a
    // fresh database is started. If even that fails, the store lives in memory
    // for this run (also reported).
    static std::unique_ptr<Store> Open(const std::filesystem::path& file, std::ostream& log);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Creates the key and every missing parent.
    bool CreateKey(std::string_view key);
    bool KeyExists(std::string_view key);

    QueryResult<std::uint32_t> QueryDword(std::string_view key, std::string_view name);
    QueryResult<std::string> QueryString(std::string_view key, std::string_view name);
    // Create the key when missing; replace the value whatever its old type.
    bool SetDword(std::string_view key, std::string_view name, std::uint32_t value);
    bool SetString(std::string_view key, std::string_view name, std::string_view text);
    bool DeleteValue(std::string_view key, std::string_view name);
    // Deletes the key with all its subkeys and values.
    bool DeleteKey(std::string_view key);

    std::vector<std::string> SubkeyNames(std::string_view key);  // immediate subkeys, sorted
    std::vector<ValueInfo> Values(std::string_view key);          // sorted by name

    // Writes made while a Transaction lives are kept only if it is committed;
    // destroying it uncommitted (or a crash) drops them all. Scopes may nest.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        bool Commit();

    private:
        Store& store_;
        bool open_;
    };

private:
    class Statement;
    explicit Store(sqlite3* db);
    bool Exec(const char* sql);
    Statement Prepare(const char* sql);
    bool WriteAtomically(const std::function<bool()>& writes);
    bool InsertKeyChain(const std::string& key);
    bool SetValue(std::string_view key, std::string_view name, ValueType type,
                  const std::function<void(sqlite3_stmt*, int)>& bindData);

    sqlite3* db_;
    std::vector<std::pair<const char*, sqlite3_stmt*>> statements_;
};

}  // namespace quillon::platform
