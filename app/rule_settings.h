// The rule options of every game kept in the settings store, one key per game
// module, and the windows built from a game's option table.
//
// Values are never cached: every read goes to the store, so a change saved by
// the dialog is seen by the next read. A missing value has its default
// written and returned; a value stored with another type reads as the default
// and is left as it is. Callers use Value(), which holds the number to the
// option's range; the stored number itself is never changed by a read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "games/rule_options.h"
#include "platform/store.h"

namespace quillon {

// The full settings key of a module ("SOFTWARE\Quillon Software\Solitaire\Klondike").
std::string RuleOptionKey(std::string_view keyName);

class RuleOptions {
public:
    // `store` must outlive this object.
    RuleOptions(platform::Store& store, const RuleOptionTable& table) : store_(store), table_(table) {}

    // The number as stored (the default when missing or unusable).
    int Read(const RuleOption& option) const;
    // Read() held to the option's range (and to its radio buttons when it
    // asks for the nearest one).
    int Value(const RuleOption& option) const;
    int Value(std::string_view valueName) const;

    bool Write(const RuleOption& option, int value);
    // Writes all the values at once: a crash keeps all of them or none.
    bool WriteAll(std::span<const std::pair<const RuleOption*, int>> values);

    const RuleOptionTable& Table() const { return table_; }

private:
    platform::Store& store_;
    const RuleOptionTable& table_;
    std::string key_ = RuleOptionKey(table_.keyName);
};

// The games' rule settings over the store: values read from it, the dialog
// and the rules page shown as modal windows of the toolkit.
class StoreRuleSettings final : public RuleSettings {
public:
    // `store` must outlive this object.
    explicit StoreRuleSettings(platform::Store& store) : store_(store) {}

    std::vector<int> Values(const RuleOptionTable& table) override;
    bool Edit(const RuleOptionTable& table) override;
    void ShowRules(const RuleOptionTable& table, std::vector<std::string> lines) override;

private:
    platform::Store& store_;
};

}  // namespace quillon
