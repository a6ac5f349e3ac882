// The rule options of a game module: one table per module names every value
// of its settings key with its default, its range, the control that edits it
// and the line that shows it on the rules page, so that the rule-settings
// dialog and the rules page can both be built from the table.
//
// A game reads its values through RuleSettings once per deal; the program
// keeps them in its settings store.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace quillon {

inline constexpr int kInfiniteRecycles = 99999;
inline constexpr int kStartCardFromDeck = -1;

enum class OptionControl {
    CheckBox,       // yes/no: 1 or 0
    NumberField,    // a number with up and down arrows over [minimum, maximum]
    Recycles,       // radio buttons None, 1, 2, 3, 4, Infinite
    StartCard,      // drop-down list of rank names; -1 = next card from the deck,
                    // offered as a list entry when it is the option's default
                    // or the option says it offers it
    Choice,         // a group box of radio buttons, one per entry of `choices`
    List,           // a drop-down list, one entry per entry of `choices` (their
                    // captions are the list texts; x and y are not used)
    DontShowAgain,  // the dialog's own check box; no rules-page line
    StoreOnly,      // yes/no changed only in the store: a rules-page line, no control
};

// Where a control stands in the rule-settings dialog, relative to its
// top-left corner. The width is the field's (number field, drop-down list,
// group box); the height only matters for the group box.
struct ControlPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One radio button of a Choice option: the value it stores, its caption and
// where it stands inside the group box, and how the rules page names it.
struct OptionChoice {
    int value;
    std::string_view caption;
    int x;
    int y;
    std::string_view rulesText;
};

struct RuleOption {
    std::string_view valueName;
    int defaultValue;
    int minimum;
    int maximum;
    OptionControl control;
    std::string_view caption;    // dialog text with its "&" hot-key mark
    std::string_view rulesLine;  // rules-page label before ": value"
    ControlPlace place{};        // the drop-down list's place for StartCard
    std::span<const OptionChoice> choices{};  // the radio buttons of a Choice
    // A stored value that no radio button offers reads as the nearest one
    // that does (and so the dialog shows it and saves it back), instead of
    // being kept as it is.
    bool nearestChoice = false;
    // A StartCard list that ends with "Next card from deck" although its
    // default is a rank.
    bool offersNextCard = false;
    // A NumberField whose dialog range ends one below the stored value of
    // the option of this name (Forty Thieves: face-down rows below Rows).
    std::string_view maximumBelow{};
};

// The value of `option` to use for the number stored: `stored` as it is,
// unless the option asks for the nearest of its radio buttons.
int HeldToChoices(const RuleOption& option, int stored);

// Where the module's two windows stand (both are 400 pixels wide at x = 200).
struct WindowPlace {
    int y;
    int height;
};

struct RuleOptionTable {
    std::string_view keyName;   // settings key under the program's root
    std::string_view gameName;  // "Klondike Rule Settings", "View Klondike Rules"
    WindowPlace dialog;
    WindowPlace rulesPage;
    std::span<const RuleOption> options;  // in dialog and rules-page order
    // Top of the dialog's two buttons; 0 puts them 50 pixels above its bottom edge.
    int dialogButtonsY = 0;
    // The name in the rules page's title ("View <name> Rules") when it is
    // not `gameName`.
    std::string_view rulesName = {};
    // The caption of the dialog's second button.
    std::string_view cancelCaption = "Cancel";

    // The option of that value name; nullptr when the table has none.
    const RuleOption* Find(std::string_view valueName) const;
};

// The recycle counts the dialog offers, in radio-button order.
inline constexpr int kRecycleChoices[] = {0, 1, 2, 3, 4, kInfiniteRecycles};

// What a game with rule options asks of the program: the values stored for
// its options, and the two windows built from its option table.
class RuleSettings {
public:
    virtual ~RuleSettings() = default;
    // Every option of `table` as stored, held to its range; a missing value
    // is stored with its default.
    virtual std::vector<int> Values(const RuleOptionTable& table) = 0;
    // The rule-settings dialog of `table`; true when the player saved new
    // values (the game then deals again).
    virtual bool Edit(const RuleOptionTable& table) = 0;
    // The rules page of `table`, listing `lines`.
    virtual void ShowRules(const RuleOptionTable& table, std::vector<std::string> lines) = 0;
};

// The rules-page lines of the table, each built from `valueOf` (the value
// the running game uses for that option).
std::vector<std::string> RulesPageLines(const RuleOptionTable& table,
                                        const std::function<int(const RuleOption&)>& valueOf);

// The score factor of the rule choices shared by the games that turn a stock
// onto a waste: easier rules lower it, harder ones raise it.
struct RuleFactorChoices {
    bool movePartial = false;
    bool tableauStart = false;
    bool filledIn = false;
    int cardsDealt = 1;
    bool fillFromStock = false;  // empty columns are filled only from a reserve
};
double RuleFactor(const RuleFactorChoices& choices);

}  // namespace quillon
