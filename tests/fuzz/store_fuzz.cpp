// Stored values of every kind SQLite can hold, as a damaged or foreign
// settings file may have them, read through the store's typed readers; and
// the input taken as a whole database file. A read gives a value or the
// default and never changes what is stored.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/store.h"
#include "platform/store_values.h"

namespace {

namespace fs = std::filesystem;
using namespace quillon::platform;

// Every value this fuzzer plants and reads lives under this one key.
const std::string kKey = SettingsKey("Preferences\\1");

// Hands out the input a byte at a time; past the end each byte reads as zero, so a short input
// still yields values, with empty texts.
class Reader {
public:
    explicit Reader(quillon::fuzz::Input bytes) : bytes_(bytes) {}
    bool More() const { return at_ < bytes_.size(); }
    std::uint8_t Byte() { return More() ? bytes_[at_++] : 0; }
    std::string Text() {
        std::string text;
        // A text is one length byte taken modulo 24, so 0 to 23 characters, then that many bytes
        // or as many as remain; a length byte of 26 asks for 2 characters.
        for (int length = Byte() % 24; length > 0 && More(); --length) text += static_cast<char>(Byte());
        return text;
    }

private:
    quillon::fuzz::Input bytes_;
    std::size_t at_ = 0;
};

// The store and a raw SQLite connection share one file, so rows the store's own writers would
// never make can be planted and then read through the store.
struct Files {
    Files() : folder(fs::temp_directory_path() / ("quillon-store-fuzz-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        std::ostringstream log;
        store = Store::Open(folder / "registry.sqlite", log);
        sqlite3_open((folder / "registry.sqlite").c_str(), &raw);
    }
    // Both connections close before the folder is removed; a failed removal is ignored.
    ~Files() {
        sqlite3_close(raw);
        store.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::unique_ptr<Store> store;
    sqlite3* raw = nullptr;
};

// One Files for the whole process, made on first use and kept across inputs.
Files& TheFiles() {
    static Files files;
    return files;
}

// The value as SQLite holds it, for comparing before and after a read.
std::string RawValue(sqlite3* db, const std::string& name) {
    sqlite3_stmt* statement = nullptr;
    // Takes the stored type, SQLite's storage class and quote() of the data, so texts and blobs
    // compare as text; no row gives an empty string.
    sqlite3_prepare_v2(db, "SELECT type, typeof(data), quote(data) FROM vals WHERE key = ?1 AND name = ?2", -1,
                       &statement, nullptr);
    sqlite3_bind_text(statement, 1, kKey.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    std::string value;
    if (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            // A NULL column is written as NULL, and each field ends with a bar, e.g.
            // 1|text|'abc'|.
            value += (text ? reinterpret_cast<const char*>(text) : "NULL") + std::string("|");
        }
    }
    sqlite3_finalize(statement);
    return value;
}

// Consumes a type byte, a text and a kind byte, in that order, and writes one row; INSERT OR
// REPLACE lets a repeated name overwrite the earlier row.
void InsertValue(sqlite3* db, const std::string& name, Reader& in) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO vals(key, name, type, data) VALUES(?1, ?2, ?3, ?4)", -1,
                       &statement, nullptr);
    sqlite3_bind_text(statement, 1, kKey.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    const std::uint8_t type = in.Byte();
    // Non-multiples of 8 store type % 8, giving 1 to 7; a multiple of 8 stores the byte read as
    // signed, so a byte of 200 stores -56.
    sqlite3_bind_int(statement, 3, type % 8 == 0 ? static_cast<int>(static_cast<std::int8_t>(type)) : type % 8);
    const std::string text = in.Text();
    // The kind byte picks the storage class of the data: integer, text, blob, real or NULL.
    switch (in.Byte() % 5) {
        // Texts of a length not divisible by 3 are scaled by -7919 to reach negative and larger
        // numbers: "12" stores -95028; text without digits gives 0.
        case 0: sqlite3_bind_int64(statement, 4, static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10)) *
                                                     (text.size() % 3 == 0 ? 1 : -7919)); break;
        case 1: sqlite3_bind_text(statement, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); break;
        case 2: sqlite3_bind_blob(statement, 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT); break;
        case 3: sqlite3_bind_double(statement, 4, std::strtod(text.c_str(), nullptr)); break;
        default: sqlite3_bind_null(statement, 4); break;
    }
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

void FuzzValues(quillon::fuzz::Input bytes) {
    Files& files = TheFiles();
    // Clearing both tables keeps rows from earlier inputs out of this run.
    sqlite3_exec(files.raw, "DELETE FROM vals; DELETE FROM keys;", nullptr, nullptr, nullptr);
    files.store->CreateKey(kKey);
    Reader in(bytes);
    std::vector<std::string> names;
    // Each round takes a name, then its value, until the input runs out; names may be empty or
    // repeat.
    while (in.More()) {
        names.push_back(in.Text());
        InsertValue(files.raw, names.back(), in);
    }
    // Listing values and subkeys runs over the planted rows too; the results are not checked.
    files.store->Values(kKey);
    files.store->SubkeyNames(SettingsKey("Preferences"));
    for (const std::string& name : names) {
        const std::string before = RawValue(files.raw, name);
        // The first pair of queries runs before the kept pair, so any change it made would also
        // reach the second pair and the comparison below.
        files.store->QueryDword(kKey, name);
        files.store->QueryString(kKey, name);
        const auto dword = files.store->QueryDword(kKey, name);
        const auto text = files.store->QueryString(kKey, name);
        ReadDword(*files.store, kKey, name, 7);
        ReadString(*files.store, kKey, name, "seven");
        const std::string after = RawValue(files.raw, name);
        // A read stores only a missing value; one that is there stays as it was.
        if (!before.empty() && before != after) {
            std::cerr << "reading '" << name << "' changed it from " << before << " to " << after << '\n';
            std::abort();
        }
        // Either reader, or both, may fail; only both succeeding aborts.
        if (dword.ok() && text.ok()) {
            std::cerr << "'" << name << "' read as a number and as a text\n";
            std::abort();
        }
    }
}

// A whole settings file: opened (or set aside and started afresh) and read.
void FuzzDatabase(quillon::fuzz::Input bytes) {
    const fs::path folder = TheFiles().folder / "whole";
    // A freshly emptied folder means copy_file below never meets an existing file, which would
    // make it throw.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string file = (folder / "registry.sqlite").string();
    // The input bytes become the whole database file.
    fs::copy_file(quillon::fuzz::AsFile(bytes, ".sqlite"), file);
    std::ostringstream log;
    const auto store = Store::Open(file, log);
    // A null store ends the run.
    if (!store) return;
    // Every subkey under the empty settings key is listed and its values read.
    for (const std::string& key : store->SubkeyNames(SettingsKey(""))) store->Values(SettingsKey(key));
    ReadDword(*store, kKey, "Score", 1);
    ReadString(*store, kKey, "Name", "x");
}

// An empty input does nothing; a first byte 'S' sends the whole input, 'S' included, to the
// database path, any other first byte is dropped and the rest planted as values.
void FuzzOne(quillon::fuzz::Input bytes) {
    if (bytes.empty()) return;
    if (bytes[0] == 'S') {
        FuzzDatabase(bytes);
    } else {
        FuzzValues(bytes.subspan(1));
    }
}

}  // namespace

// With QUILLON_FUZZ_SEEDS set, writes a settings file with a number and a
// text, and the same two values in the input form, as the starting corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seeds = std::getenv("QUILLON_FUZZ_SEEDS");
    if (seeds == nullptr) return 0;
    fs::create_directories(seeds);
    const fs::path file = TheFiles().folder / "seed" / "registry.sqlite";
    {
        std::ostringstream log;
        // The block ends the store's life before the raw connection below opens the same file.
        const auto store = Store::Open(file, log);
        WriteDword(*store, kKey, "Score", 120);
        WriteString(*store, kKey, "Name", "Ann");
    }
    sqlite3* db = nullptr;
    // Folds the write-ahead log into the file so that it stands alone.
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Overwrites any earlier seed of the same name.
    fs::copy_file(file, fs::path(seeds) / "registry.sqlite", fs::copy_options::overwrite_existing);
    // The leading 'v' only has to differ from 'S' so that FuzzOne sends this seed to the values
    // path.
    const std::string values = std::string("v") + "\x05Score\x04\x03" "120" "\x00" "\x04Name\x01\x03" "Ann" "\x01";
    std::ofstream(fs::path(seeds) / "values", std::ios::binary) << values;
    return 0;
}

QUILLON_FUZZ_TARGET
