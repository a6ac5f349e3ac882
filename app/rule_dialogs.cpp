/*
 * Builds the two rule windows from a game's RuleOptionTable. The settings dialog makes one Editor
 * per option. The Editor takes the stored value through RuleOptions, and BuildEditor gives it the
 * control that matches the option's kind. When the first button is pressed, each control's Chosen
 * value is gathered and written in one batch through WriteAll. Radio groups take their buttons
 * from the fixed recycle table or from the option's own choices. Start-card lists hold thirteen
 * rank entries plus an optional next-card entry. Both windows run modally on the toolkit's queue.
 */
#include "app/rule_dialogs.h"

#include <algorithm>
#include <iterator>

#include "engine/card.h"

namespace quillon {
namespace {

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
// Buttons sit this far above the bottom edge unless the table gives its own row.
constexpr int kButtonsFromBottom = 50;
constexpr int kLabelX = 30;
// Captions of list controls are printed at kLabelX, this far below the list's top.
constexpr int kLabelBelowList = 5;
constexpr int kListTextLength = 30;

// The recycle counts as radio buttons, in two columns of three.
constexpr OptionChoice kRecycleButtons[] = {
    {kRecycleChoices[0], "&None", 10, 15, ""}, {kRecycleChoices[1], "&1", 10, 35, ""},
    {kRecycleChoices[2], "&2", 10, 55, ""},    {kRecycleChoices[3], "&3", 150, 15, ""},
    {kRecycleChoices[4], "&4", 150, 35, ""},   {kRecycleChoices[5], "&Infinite", 150, 55, ""},
};
// This entry follows the thirteen rank entries, so its index is kRankEntries.
constexpr std::string_view kNextCardEntry = "Next card from deck";

std::string SettingsTitle(const RuleOptionTable& table) { return std::string(table.gameName) + " Rule Settings"; }
std::string RulesTitle(const RuleOptionTable& table) {
    // The rules name is used when set; an empty one falls back to the game name.
    return "View " + std::string(table.rulesName.empty() ? table.gameName : table.rulesName) + " Rules";
}

bool OffersNextCard(const RuleOption& option) {
    // The next-card entry is offered when it is the option's default or when the option asks for
    // it.
    return option.defaultValue == kStartCardFromDeck || option.offersNextCard;
}

// The list entry of a stored start card; -1 when the list has none for it.
int StartCardEntry(const RuleOption& option, int stored) {
    // Ranks map straight to entries: for example, stored 5 selects entry 5. kStartCardFromDeck
    // maps to entry 13, but only when that entry exists.
    if (stored >= 0 && stored < RuleSettingsDialog::kRankEntries) return stored;
    if (stored == kStartCardFromDeck && OffersNextCard(option)) return RuleSettingsDialog::kRankEntries;
    return -1;
}

// The radio buttons of an option edited by a group of them; empty for others.
std::span<const OptionChoice> RadioChoices(const RuleOption& option) {
    // Recycle options always use the fixed six-button table; other kinds have no radio buttons.
    if (option.control == OptionControl::Recycles) return kRecycleButtons;
    if (option.control == OptionControl::Choice) return option.choices;
    return {};
}

// The radio button of a stored value; -1 when none offers it.
int ChoiceEntry(std::span<const OptionChoice> choices, int stored) {
    // The first button holding the value wins when values repeat.
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [stored](const OptionChoice& c) { return c.value == stored; });
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

bool IsEscapePress() {
    // A raw key press only: an event the toolkit has already turned into a UI event does not
    // count.
    return uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
}

// Runs a window modally through the toolkit's queue; `unshown` when the
// toolkit has no queue to run it with.
int RunWindow(UiDialog& window, int unshown) {
    platform::MessageQueue* queue = UiGetServices().queue;
    // Without a queue, the caller's fallback is returned, for example kRuleDialogCancelled for the
    // settings dialog.
    return queue != nullptr ? window.RunModal(*queue) : unshown;
}

}  // namespace

// The controls of one option and the value read when the dialog opened. A
// stored value that no control offers (a recycle count without its button, a
// start card without its entry) is saved back unchanged unless the player
// picks another, or unless the option reads it as its nearest radio button.
struct RuleSettingsDialog::Editor {
    // Points into the table, which must outlive the dialog.
    const RuleOption* option = nullptr;
    // The raw stored value after HeldToChoices, without clamping to the option's range.
    int stored = 0;
    std::unique_ptr<UiGroupBox> frame;
    std::unique_ptr<UiRadioGroup> group;
    std::vector<std::unique_ptr<UiRadioButton>> radios;
    std::unique_ptr<UiCheckBox> check;
    std::unique_ptr<UiSpinner> spinner;
    std::unique_ptr<UiComboBox> list;

    // At most one control is set per editor. A StoreOnly option has none, so this returns nullptr.
    UiElement* Control() const {
        if (check) return check.get();
        if (spinner) return spinner.get();
        if (group) return group.get();
        return list.get();
    }

    // With nothing selected, the stored value comes back unchanged. For a start-card list, entry
    // 13 means kStartCardFromDeck and any other entry is the rank itself; List options map the
    // entry to its choice's value.
    int Chosen() const {
        if (check) return check->IsChecked() ? 1 : 0;
        if (spinner) return spinner->GetValue();
        if (group) {
            const int index = group->SelectedIndex();
            return index < 0 ? stored : RadioChoices(*option)[static_cast<std::size_t>(index)].value;
        }
        // StoreOnly editors report their stored value.
        if (!list) return stored;
        const int entry = list->SelectedIndex();
        if (entry < 0) return stored;
        if (option->control == OptionControl::List) return option->choices[static_cast<std::size_t>(entry)].value;
        return entry == kRankEntries ? kStartCardFromDeck : entry;
    }
};

RuleSettingsDialog::RuleSettingsDialog(RuleOptions& options, bool restart)
    : UiDialog(nullptr, kRuleWindowX, options.Table().dialog.y, kRuleWindowWidth, options.Table().dialog.height,
               SettingsTitle(options.Table())),
      options_(options) {
    // The option controls come before the buttons in the Tab order.
    for (const RuleOption& option : options_.Table().options) {
        auto editor = std::make_unique<Editor>();
        editor->option = &option;
        // Reads the raw value, not the clamped Value, so an out-of-range value is shown and kept
        // as stored.
        editor->stored = HeldToChoices(option, options_.Read(option));
        BuildEditor(*editor);
        // Editors keep table order, which sets the Tab order and the order of ChosenValues.
        editors_.push_back(std::move(editor));
    }
    // A dialogButtonsY of 0 means the default row, 50 above the bottom.
    const int buttonsY = options_.Table().dialogButtonsY != 0 ? options_.Table().dialogButtonsY
                                                              : height_ - kButtonsFromBottom;
    // With width 400, the first button sits at (400-200)/3 = 66 and the cancel button at
    // (800-400)/3+100 = 233, leaving gaps of about 67 on each side and between them.
    first_ = std::make_unique<UiSkinButton>(this, (width_ - 200) / 3, buttonsY, kButtonWidth, kButtonHeight,
                                            restart ? "&Restart" : "&Start");
    cancel_ = std::make_unique<UiSkinButton>(this, (2 * width_ - 400) / 3 + 100, buttonsY, kButtonWidth,
                                             kButtonHeight, options_.Table().cancelCaption);
}

RuleSettingsDialog::~RuleSettingsDialog() {
    // The controls go while the dialog they belong to still exists.
    first_.reset();
    cancel_.reset();
    editors_.clear();
}

void RuleSettingsDialog::BuildEditor(Editor& editor) {
    const RuleOption& option = *editor.option;
    const ControlPlace& at = option.place;
    switch (option.control) {
        case OptionControl::CheckBox:
        case OptionControl::DontShowAgain:
            // Both check-box kinds show nonzero as checked.
            editor.check = std::make_unique<UiCheckBox>(this, at.x, at.y, option.caption, kEraseKeep);
            editor.check->SetChecked(editor.stored != 0);
            break;
        case OptionControl::NumberField:
            // The field's caption is plain text: it has no hot key to mark.
            editor.spinner =
                std::make_unique<UiSpinner>(this, at.x, at.y, at.width, ParseHotKey(option.caption).text);
            // The step is 1, and the top may be lowered by another option.
            editor.spinner->SetRange(option.minimum, SpinnerMaximum(option), 1);
            editor.spinner->SetValue(editor.stored);
            break;
        case OptionControl::Recycles:
        case OptionControl::Choice: {
            // The etched frame carries the caption, and the radio group is placed at the same
            // point.
            editor.frame = std::make_unique<UiGroupBox>(this, at.x, at.y, at.width, at.height, option.caption,
                                                        UiFrame::Etched, kEraseKeep);
            editor.group = std::make_unique<UiRadioGroup>(this, at.x, at.y);
            const std::span<const OptionChoice> choices = RadioChoices(option);
            for (const OptionChoice& choice : choices) {
                editor.radios.push_back(
                    std::make_unique<UiRadioButton>(editor.group.get(), choice.x, choice.y, choice.caption, kEraseKeep));
            }
            const int entry = ChoiceEntry(choices, editor.stored);
            // With no matching button, none is selected, and Chosen then returns the stored value.
            if (entry >= 0) editor.group->Select(editor.radios[static_cast<std::size_t>(entry)].get());
            break;
        }
        // No control is made; Save skips this option, so its stored value stays untouched.
        case OptionControl::StoreOnly:
            break;
        case OptionControl::StartCard:
            editor.list = std::make_unique<UiComboBox>(this, at.x, at.y, at.width, kListTextLength, kEraseKeep);
            for (int rank = 0; rank < kRankEntries; ++rank) editor.list->AddItem(RankName(rank));
            if (OffersNextCard(option)) editor.list->AddItem(kNextCardEntry);
            editor.list->Select(StartCardEntry(option, editor.stored));
            break;
        case OptionControl::List:
            editor.list = std::make_unique<UiComboBox>(this, at.x, at.y, at.width, kListTextLength, kEraseKeep);
            for (const OptionChoice& choice : option.choices) editor.list->AddItem(choice.caption);
            editor.list->Select(ChoiceEntry(option.choices, editor.stored));
            break;
    }
}

int RuleSettingsDialog::SpinnerMaximum(const RuleOption& option) const {
    // The bound's stored value is used, not what its control shows right now. For example, a bound
    // of 5 with range 1–10 gives 4, and a bound of 0 gives the minimum, 1.
    const RuleOption* bound = option.maximumBelow.empty() ? nullptr : options_.Table().Find(option.maximumBelow);
    if (bound == nullptr) return option.maximum;
    return std::clamp(options_.Value(*bound) - 1, option.minimum, option.maximum);
}

void RuleSettingsDialog::DrawContent() {
    for (const auto& editor : editors_) {
        // Only combo boxes need a caption drawn here, because the other controls carry their own.
        if (!editor->list) continue;
        const ControlPlace& at = editor->option->place;
        UiPrint(editor->option->caption, x_ + kLabelX, y_ + at.y + kLabelBelowList, -1, -1, UiDialogTextColour());
    }
}

std::vector<int> RuleSettingsDialog::ChosenValues() const {
    std::vector<int> values;
    // Includes StoreOnly options at their stored values, so the vector matches the table one to
    // one.
    for (const auto& editor : editors_) values.push_back(editor->Chosen());
    return values;
}

UiElement* RuleSettingsDialog::ControlFor(std::string_view valueName) const {
    for (const auto& editor : editors_) {
        // The first option with that value name is returned.
        if (editor->option->valueName == valueName) return editor->Control();
    }
    return nullptr;
}

void RuleSettingsDialog::Save() {
    std::vector<std::pair<const RuleOption*, int>> values;
    for (const auto& editor : editors_) {
        // Options without a control are left out, so only values the player could edit are
        // written.
        if (editor->Control() != nullptr) values.emplace_back(editor->option, editor->Chosen());
    }
    options_.WriteAll(values);
}

void RuleSettingsDialog::HandleInput() {
    TranslateInput();
    // Escape closes an open list first; only then does it cancel the dialog.
    const bool escape = IsEscapePress() && UiPopupState() == 0;
    ProcessInput();
    // Values are saved before the result is set, so the result Saved follows the WriteAll call.
    if (uiEvent.kind == kUiCommand && uiEvent.sourceId == first_->GetId()) {
        Save();
        SetResult(kRuleDialogSaved);
    } else if ((uiEvent.kind == kUiCommand && uiEvent.sourceId == cancel_->GetId()) || escape) {
        SetResult(kRuleDialogCancelled);
    }
}

RulesPage::RulesPage(const RuleOptionTable& table, std::vector<std::string> lines)
    : UiDialog(nullptr, kRuleWindowX, table.rulesPage.y, kRuleWindowWidth, table.rulesPage.height,
               RulesTitle(table)),
      lines_(std::move(lines)),
      ok_(this, kRuleWindowWidth / 2 - kButtonWidth / 2, table.rulesPage.height - kButtonsFromBottom, kButtonWidth,
          kButtonHeight, "OK") {}

void RulesPage::DrawContent() {
    // Lines start 60 below the top and step down 20 each.
    int y = y_ + kFirstLineY;
    for (const std::string& line : lines_) {
        UiPrint(line, x_ + kLineX, y, -1, -1, UiDialogTextColour());
        y += kLineSpacing;
    }
}

void RulesPage::HandleInput() {
    TranslateInput();
    const bool escape = IsEscapePress();
    ProcessInput();
    // OK and Escape both end the page with result 1.
    if ((uiEvent.kind == kUiCommand && uiEvent.sourceId == ok_.GetId()) || escape) SetResult(1);
}

bool RunRuleSettingsDialog(RuleOptions& options) {
    RuleSettingsDialog dialog(options, true);
    // True only for kRuleDialogSaved. A toolkit without a queue counts as cancelled.
    return RunWindow(dialog, kRuleDialogCancelled) == kRuleDialogSaved;
}

void RunRulesPage(const RuleOptionTable& table, std::vector<std::string> lines) {
    RulesPage page(table, std::move(lines));
    // The page's result is ignored.
    RunWindow(page, 0);
}

}  // namespace quillon
