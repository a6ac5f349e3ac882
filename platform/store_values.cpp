/*
 * Thin helpers over Store: they build keys under the settings root and read values with a default,
 * writing that default back only when the value is absent, while writes go straight to Store.
 */
#include "platform/store_values.h"

namespace quillon::platform {

std::string SettingsKey(std::string_view path) {
    std::string key(kSettingsRoot);
    key += '\\';
    key += path;
    return key;
}

namespace {

template <class T, class Stored>
T ReadOrStoreDefault(QueryResult<T> stored, Stored storeDefault, T defaultValue) {
    if (stored.ok()) return std::move(stored.value);
    // Only Missing stores the default; WrongType leaves the stored value as it is. The result of
    // the write is ignored, so the default is returned either way.
    if (stored.status == QueryStatus::Missing) storeDefault();
    return defaultValue;
}

}  // namespace

std::uint32_t ReadDword(Store& store, std::string_view key, std::string_view name, std::uint32_t defaultValue) {
    return ReadOrStoreDefault(
        store.QueryDword(key, name), [&] { store.SetDword(key, name, defaultValue); }, defaultValue);
}

std::string ReadString(Store& store, std::string_view key, std::string_view name, std::string_view defaultValue) {
    return ReadOrStoreDefault(
        store.QueryString(key, name), [&] { store.SetString(key, name, defaultValue); }, std::string(defaultValue));
}

bool WriteDword(Store& store, std::string_view key, std::string_view name, std::uint32_t value) {
    return store.SetDword(key, name, value);
}

bool WriteString(Store& store, std::string_view key, std::string_view name, std::string_view text) {
    return store.SetString(key, name, text);
}

}  // namespace quillon::platform
