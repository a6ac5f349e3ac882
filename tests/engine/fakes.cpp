/*
 * Fakes for engine tests that record every call as text and set up a temporary folder.
 * RecordingCanvas turns each drawing call into one line in `log`. Its pixel save and restore go
 * through Pixels records, and a restore of a record that was never saved sets a flag instead of
 * failing. FakeServices creates its own folder in the system temp directory when it is built and
 * deletes it, with everything inside, when it is destroyed. It also answers string lookups from a
 * small fixed table.
 */
#include "fakes.h"

#include <unistd.h>

#include <atomic>

namespace quillon::test {
namespace {

std::string Text(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string Text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

}  // namespace

std::unique_ptr<SavedPixels> RecordingCanvas::NewSavedPixels() { return std::make_unique<Pixels>(); }

void RecordingCanvas::SavePixels(const Rect& area, SavedPixels& into) {
    // The reference form of dynamic_cast throws std::bad_cast if `into` did not come from
    // NewSavedPixels.
    auto& pixels = dynamic_cast<Pixels&>(into);
    pixels.area = area;
    pixels.saved = true;
    log.push_back("save " + Text(area));
}

void RecordingCanvas::RestorePixels(const SavedPixels& from) {
    const auto& pixels = dynamic_cast<const Pixels&>(from);
    // The restore is still logged, so a test can check the flag and the log order separately.
    if (!pixels.saved) restoredUnsaved = true;
    log.push_back("restore " + Text(pixels.area));
}

void RecordingCanvas::DrawCard(Point at, Card card) { log.push_back("card " + Text(at) + " " + CardCode(card)); }

void RecordingCanvas::DrawDarkCard(Point at, Card card) {
    log.push_back("dark " + Text(at) + " " + CardCode(card));
}

void RecordingCanvas::DrawCardBack(Point at, int back) {
    log.push_back("back " + Text(at) + " " + std::to_string(back));
}

void RecordingCanvas::MarkDirty(const Rect& area) { log.push_back("dirty " + Text(area)); }

void RecordingCanvas::DrawScorePanel(std::string_view firstLine, std::string_view secondLine) {
    log.push_back("panel " + std::string(firstLine) + "|" + std::string(secondLine));
}

void RecordingCanvas::DrawStatusBar(std::string_view left, std::string_view right, bool clear) {
    log.push_back("status " + std::string(left) + "|" + std::string(right) + (clear ? "|clear" : ""));
}

// Filters by plain prefix. Because "dirty" also starts with "d", a test should pass a full word
// such as "card" or "panel".
std::vector<std::string> RecordingCanvas::Lines(std::string_view prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        if (line.starts_with(prefix)) lines.push_back(line);
    }
    return lines;
}

FakeServices::FakeServices() {
    // Function-local static shared by every FakeServices in the process. The atomic increment
    // gives each instance a different suffix, so two fixtures never share a folder.
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("quillon-engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    strings = {{24, "&Game"}, {44, "Dealing"}, {45, "..."},   {46, "Final Score"},
               {47, "Paused"}, {48, "Score"},  {49, "No more moves."}};
}

FakeServices::~FakeServices() {
    std::error_code error;
    // Uses the error_code overload, so a folder that cannot be removed does not throw out of the
    // destructor.
    std::filesystem::remove_all(folder, error);
}

std::string FakeServices::LocalString(int id) const {
    const auto it = strings.find(id);
    // An id that is not in the table gives an empty string rather than an error.
    return it == strings.end() ? std::string() : it->second;
}

}  // namespace quillon::test
