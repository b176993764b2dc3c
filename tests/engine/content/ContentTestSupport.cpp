/*
 * Registers the probe types with the content registry and supplies the helpers that the content
 * tests share. The registrations tie the keys used in the JSON files to C++ members, which is what
 * lets tests load, copy and check these types. The journal and the set of live units are
 * process-wide, so they outlast any one test and have to be emptied or balanced between tests. The
 * fixture calls UseContent on its temporary folder before a test and ForgetContent after its world
 * is gone.
 */
#include "engine/content/ContentTestSupport.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Resources.h"

namespace contenttest {

namespace fs = std::filesystem;

// These texts are how a stance is written in content files, as in "stance": "Charge".
RANKFIRE_ENUM(Stance, {{Stance::Idle, "Idle"}, {Stance::Guard, "Guard"}, {Stance::Charge, "Charge"}});

RANKFIRE_RECORD(Loadout) {
    t.Field("ammo", &Loadout::ammo).Field("label", &Loadout::label).Field("holster", &Loadout::holster);
}

RANKFIRE_ASSET(ProbePreset) { t.Field("power", &ProbePreset::power).Field("next", &ProbePreset::next); }
RANKFIRE_ASSET(OtherPreset) { t.Field("weight", &OtherPreset::weight); }
RANKFIRE_ASSET(ProbeSettings) { t.Field("volume", &ProbeSettings::volume).Field("greeting", &ProbeSettings::greeting); }

RANKFIRE_ABSTRACT(ProbeBase) { t.Field("tag", &ProbeBase::tag); }

// A member can be set from JSON only if it is listed here or in the base. The pose recorded by
// Awake is left out, as it is a result and not content.
RANKFIRE_COMPONENT(ProbeUnit) {
    t.Base<ProbeBase>()
        .Field("health", &ProbeUnit::health)
        .Field("rank", &ProbeUnit::rank)
        .Field("speed", &ProbeUnit::speed)
        .Field("title", &ProbeUnit::title)
        .Field("offset", &ProbeUnit::offset)
        .Field("tint", &ProbeUnit::tint)
        .Field("stance", &ProbeUnit::stance)
        .Field("scores", &ProbeUnit::scores)
        .Field("target", &ProbeUnit::target)
        .Field("buddy", &ProbeUnit::buddy)
        .Field("anchor", &ProbeUnit::anchor)
        .Field("preset", &ProbeUnit::preset)
        .Field("spawn", &ProbeUnit::spawn)
        .Field("loadout", &ProbeUnit::loadout)
        .Field("spares", &ProbeUnit::spares);
}

RANKFIRE_COMPONENT(ProbeMarker) { t.Field("weight", &ProbeMarker::weight).Field("owner", &ProbeMarker::owner); }

// A local static is made on first use, so it is ready whichever source file asks first. The
// reference lets callers empty it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::set<const ProbeUnit*>& ProbeUnit::Live() {
    static std::set<const ProbeUnit*> live;
    return live;
}

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // string then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "rankfire-content-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The overload with an error code does not throw for a failed removal; an exception leaving a
    // destructor would end the program.
    fs::remove_all(_path, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    // The path must be relative: joining an absolute one would discard the temporary folder.
    const fs::path path = fs::path(_path) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also leaves the stream in a failed state, so this catches that too.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The four parent steps drop the file name, then content, engine and tests, which leaves the top
// of the tree. Moving this file to another depth means changing their number.
fs::path RealContentDir() {
    // This file is tests/engine/content/ContentTestSupport.cpp in the source tree.
    // Absolute, so that links made to it from elsewhere hold (__FILE__ may be relative to the build folder).
    return fs::absolute(fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "content");
}

std::vector<std::string> Lines(const engine::content::ErrorSink& errors) {
    std::vector<std::string> out;
    for (const engine::content::ContentError& e : errors.Errors()) out.push_back(e.ToString());
    return out;
}

std::string WithRoot(std::string text, const std::string& root) {
    const std::string key = "{root}";
    // The search resumes after the inserted text, so a root that itself contained the key would
    // not be replaced again without end.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + root.size()))
        text.replace(at, key.size(), root);
    return text;
}

void UseContent(const std::string& root) {
    engine::content::ContentLibrary::Get().SetRoot(root);
    engine::content::SceneManager::Reset();
}

void ForgetContent() {
    engine::content::ContentLibrary::Get().SetRoot("");
    engine::content::SceneManager::Reset();
    engine::Resources::SetLoader(nullptr);
    engine::Resources::Clear();
}

}  // namespace contenttest
