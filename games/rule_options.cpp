/*
 * Builds the rules-page text of an option table, looks options up by value name, moves stored
 * values onto the nearest offered choice, and computes the score factor of the rule choices shared
 * by the stock-and-waste games. ValueText picks the wording by control kind, and RulesPageLines
 * joins it to each option's label in table order.
 */
#include "games/rule_options.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "engine/card.h"

namespace quillon {
namespace {

std::string ValueText(const RuleOption& option, int value) {
    switch (option.control) {
        case OptionControl::CheckBox:
        case OptionControl::DontShowAgain:
        case OptionControl::StoreOnly:
            // Yes/no controls read any nonzero value as Yes.
            return value != 0 ? "Yes" : "No";
        case OptionControl::NumberField:
            return std::to_string(value);
        case OptionControl::Recycles:
            return value == kInfiniteRecycles ? "Infinite" : std::to_string(value);
        case OptionControl::StartCard: {
            const std::string_view name = RankName(value);
            // A value without a rank name reads as "Next Card from Deck".
            return name.empty() ? "Next Card from Deck" : std::string(name);
        }
        case OptionControl::Choice:
        case OptionControl::List: {
            const auto found = std::find_if(option.choices.begin(), option.choices.end(),
                                            [value](const OptionChoice& c) { return c.value == value; });
            // A value that no entry offers is shown as its number.
            return found == option.choices.end() ? std::to_string(value) : std::string(found->rulesText);
        }
    }
    return {};
}

}  // namespace

const RuleOption* RuleOptionTable::Find(std::string_view valueName) const {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [valueName](const RuleOption& o) { return o.valueName == valueName; });
    // Returns the first option of that name.
    return found == options.end() ? nullptr : &*found;
}

std::vector<std::string> RulesPageLines(const RuleOptionTable& table,
                                        const std::function<int(const RuleOption&)>& valueOf) {
    std::vector<std::string> lines;
    for (const RuleOption& option : table.options) {
        // Options without a rules line, such as the dialog's own check box, add no line.
        if (option.rulesLine.empty()) continue;
        lines.push_back(std::string(option.rulesLine) + ": " + ValueText(option, valueOf(option)));
    }
    return lines;
}

int HeldToChoices(const RuleOption& option, int stored) {
    if (!option.nearestChoice) return stored;
    std::vector<int> values;
    // Recycles options are compared against the dialog's fixed counts as well as their own
    // choices.
    if (option.control == OptionControl::Recycles) values.assign(std::begin(kRecycleChoices), std::end(kRecycleChoices));
    for (const OptionChoice& choice : option.choices) values.push_back(choice.value);
    if (values.empty()) return stored;
    // The distance as 64 bits: the stored number may be any 32-bit value.
    auto distance = [stored](int value) { return std::abs(static_cast<std::int64_t>(value) - stored); };
    // Ties go to the earlier value, because min_element keeps the first minimum. Stored 50000 for
    // Recycles gives 4 (distance 49996), not Infinite (distance 49999).
    return *std::min_element(values.begin(), values.end(),
                             [&](int a, int b) { return distance(a) < distance(b); });
}

double RuleFactor(const RuleFactorChoices& choices) {
    // Each choice multiplies the factor: a tableau start with three cards dealt gives 1.25 × 1.2 =
    // 1.5. Filled-in foundations with filling from the stock give 0.9 × 0.9 = 0.81. A cardsDealt
    // other than 2 or 3 leaves the factor as it is.
    double factor = choices.movePartial ? 0.95 : 1.0;
    if (choices.tableauStart) factor *= 1.25;
    if (choices.filledIn) factor *= 0.9;
    if (choices.fillFromStock) factor *= 0.9;
    if (choices.cardsDealt == 2) factor *= 1.1;
    if (choices.cardsDealt == 3) factor *= 1.2;
    return factor;
}

}  // namespace quillon
