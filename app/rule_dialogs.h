// The two windows of every game with rule options, both built from the
// game's option table: the rule-settings dialog that edits the values, and
// the rules page that lists the values in force.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/rule_settings.h"
#include "ui/controls.h"

namespace quillon {


// Results of the rule-settings dialog.
inline constexpr int kRuleDialogSaved = 1;
inline constexpr int kRuleDialogCancelled = 2;

inline constexpr int kRuleWindowX = 200;
inline constexpr int kRuleWindowWidth = 400;

class RuleSettingsDialog : public UiDialog {
public:
    // The entries of the start-card list; "Next card from deck" follows them
    // for games whose start card is the next card by default.
    static constexpr int kRankEntries = 13;

    // Reads every value of the game's key (writing the defaults of missing
    // ones) and builds the controls showing them. The first button reads
    // "&Restart" with `restart`, "&Start" otherwise.
    RuleSettingsDialog(RuleOptions& options, bool restart);
    ~RuleSettingsDialog() override;

    void DrawContent() override;
    void HandleInput() override;

    // What the first button would save, in table order.
    std::vector<int> ChosenValues() const;

    // The control that edits a value: a UiCheckBox, UiSpinner, UiRadioGroup
    // or UiComboBox; nullptr for a value the table does not have.
    UiElement* ControlFor(std::string_view valueName) const;
    UiSkinButton& FirstButton() { return *first_; }
    UiSkinButton& CancelButton() { return *cancel_; }

private:
    struct Editor;

    void BuildEditor(Editor& editor);
    // The top of a number field's range: the option's maximum, or one below
    // the stored value of the option it names as its upper bound.
    int SpinnerMaximum(const RuleOption& option) const;
    void Save();

    RuleOptions& options_;
    std::vector<std::unique_ptr<Editor>> editors_;
    std::unique_ptr<UiSkinButton> first_;
    std::unique_ptr<UiSkinButton> cancel_;
};

class RulesPage : public UiDialog {
public:
    static constexpr int kLineX = 20;
    static constexpr int kFirstLineY = 60;
    static constexpr int kLineSpacing = 20;

    RulesPage(const RuleOptionTable& table, std::vector<std::string> lines);

    void DrawContent() override;
    void HandleInput() override;
    const std::vector<std::string>& Lines() const { return lines_; }
    UiSkinButton& OkButton() { return ok_; }

private:
    std::vector<std::string> lines_;
    UiSkinButton ok_;
};

// The rule-settings dialog of a game, in restart mode; true when the player
// saved new values.
bool RunRuleSettingsDialog(RuleOptions& options);
// The rules page of a game listing `lines`, until the player closes it.
void RunRulesPage(const RuleOptionTable& table, std::vector<std::string> lines);

}  // namespace quillon
