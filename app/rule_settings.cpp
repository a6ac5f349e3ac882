/*
 * Reads and writes a game's rule values in the settings store under the key that RuleOptions
 * holds, and links StoreRuleSettings to the two rule windows. Read returns the raw stored value
 * with the option's default. Value clamps that value to the option's range before HeldToChoices.
 * WriteAll writes a batch of values inside one transaction.
 */
#include "app/rule_settings.h"

#include <algorithm>
#include <cstdint>

#include "app/rule_dialogs.h"
#include "platform/store_values.h"

namespace quillon {

std::string RuleOptionKey(std::string_view keyName) { return platform::SettingsKey(keyName); }

int RuleOptions::Read(const RuleOption& option) const {
    return static_cast<std::int32_t>(
        platform::ReadDword(store_, key_, option.valueName, static_cast<std::uint32_t>(option.defaultValue)));
}

int RuleOptions::Value(const RuleOption& option) const {
    // For example, with range 0–3 a stored 7 becomes 3 before HeldToChoices.
    return HeldToChoices(option, std::clamp(Read(option), option.minimum, option.maximum));
}

int RuleOptions::Value(std::string_view valueName) const {
    const RuleOption* option = table_.Find(valueName);
    // A value name missing from the table reads as 0.
    return option ? Value(*option) : 0;
}

bool RuleOptions::Write(const RuleOption& option, int value) {
    return store_.SetDword(key_, option.valueName, static_cast<std::uint32_t>(value));
}

bool RuleOptions::WriteAll(std::span<const std::pair<const RuleOption*, int>> values) {
    platform::Store::Transaction transaction(store_);
    for (const auto& [option, value] : values) {
        // The first failed write returns false before Commit, so no later values are written.
        if (!Write(*option, value)) return false;
    }
    return transaction.Commit();
}

std::vector<int> StoreRuleSettings::Values(const RuleOptionTable& table) {
    const RuleOptions options(store_, table);
    std::vector<int> values;
    // Values come in table order, each clamped through Value.
    for (const RuleOption& option : table.options) values.push_back(options.Value(option));
    return values;
}

bool StoreRuleSettings::Edit(const RuleOptionTable& table) {
    RuleOptions options(store_, table);
    // The dialog opens in restart mode.
    return RunRuleSettingsDialog(options);
}

void StoreRuleSettings::ShowRules(const RuleOptionTable& table, std::vector<std::string> lines) {
    RunRulesPage(table, std::move(lines));
}

}  // namespace quillon
