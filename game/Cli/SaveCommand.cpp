/*
 * Shows, checks, exports and replaces the stored save from the command line. runSave settles the
 * command and its argument count, then one handler does the work and returns the exit code.
 * Outside documents pass through SaveDocument::Parse, and what goes on from there is the text
 * SaveDocument::Write makes of the parsed record, not the input bytes. show and export look at the
 * store through openExisting and SaveStore::Inspect, while import alone uses Open and Replace.
 * Failures are written to ctx.err, so the document that read puts on ctx.out can be piped.
 */
#include <filesystem>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "Cli/Cli.h"
#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "Tables/EnumInfo.h"
#include "engine/storage/AtomicFile.h"
#include "engine/text/Format.h"

namespace Cli {
namespace {
namespace fs = std::filesystem;
using Data = GameManager::DATA;

const char* const kUsage =
    "usage: arcanepaws save read | show | export FILE | import FILE\n"
    "  read         read one save document from standard input and write the document the game\n"
    "               would store after loading it\n"
    "  show         print the stored save record\n"
    "  export FILE  copy the stored document to FILE\n"
    "  import FILE  check FILE and make it the stored document; the replaced one is kept as a backup\n"
    "The store is the one in --data-dir; import while the game is closed.\n";

// A bigger input is not a save.
constexpr std::size_t kMaxDocumentBytes = SaveDocument::MAX_BYTES;

// Returns the exit code as well as printing, so a handler can report and leave in one return
// statement.
int failure(Context& ctx, const std::string& message) {
    *ctx.err << "arcanepaws: " << message << "\n";
    return kExitFailure;
}

int runRead(Context& ctx) {
    std::string text;
    char buffer[16384];
    // The last block is usually shorter than the buffer: read then fails but gcount is still above
    // zero, so the tail is kept. With 20000 bytes the first pass takes 16384 and the second 3616;
    // the third gets nothing and ends the loop.
    while (ctx.in->read(buffer, sizeof buffer) || ctx.in->gcount() > 0) {
        text.append(buffer, std::size_t(ctx.in->gcount()));
        // Checked after each block, so endless input is refused once it passes the limit by at
        // most one buffer. A document of exactly the limit is accepted.
        if (text.size() > kMaxDocumentBytes) return failure(ctx, "the save document is too large");
    }
    std::string error;
    auto data = SaveDocument::Parse(text, &error);
    if (!data) return failure(ctx, "the save document cannot be read: " + error);
    *ctx.out << SaveDocument::Write(*data);
    return kExitOk;
}

// Looking must not make a store where there is none, nor need the right to write in its
// folder: it reads a copy.
bool openExisting(Context& ctx, SaveStore& store) {
    std::error_code ec;
    // The error_code form does not throw. A lookup that fails is told apart from a file that is
    // absent, because exists is false in both cases.
    bool exists = fs::exists(ctx.dataDir / engine::KeyValueStore::FileName, ec);
    if (ec) {
        *ctx.err << "arcanepaws: cannot look into " << ctx.dataDir.string() << ": " << ec.message() << "\n";
        return false;
    }
    if (!exists) {
        *ctx.err << "arcanepaws: no save is stored in " << ctx.dataDir.string() << "\n";
        return false;
    }
    std::string error;
    if (store.OpenCopy(ctx.dataDir, &error)) return true;
    *ctx.err << "arcanepaws: " << error << "\n";
    return false;
}

// An absent text prints as (none) without quotes, so it differs from a present but empty one,
// which prints as "".
std::string text(const std::optional<std::string>& t) {
    return t ? "\"" + *t + "\"" : "(none)";
}

// Ends its own line in both branches; callers write only the indent or the slot name before it. A
// null piece is accepted, since a slot in the worn list may hold none.
void showPiece(std::ostream& out, const InventoryManager::EquipmentPtr& e) {
    if (!e) {
        out << "(empty)\n";
        return;
    }
    // NameOf is tested for an empty string below: a value without a name prints as "?" instead of
    // leaving a gap in the line.
    const char* slot = EnumInfoOf(e->equipmentType).NameOf(std::int32_t(e->equipmentType));
    const char* rarity = EnumInfoOf(e->rarity).NameOf(std::int32_t(e->rarity));
    out << "#" << e->inventoryIndex << " item " << e->itemIndex << " " << text(e->name) << ", "
        << (*slot ? slot : "?") << ", rarity " << (*rarity ? rarity : "?") << ", damage " << e->damage
        << ", hp " << e->hp << (e->isEquip ? ", worn" : "") << (e->isLock ? ", locked" : "");
    if (!e->options.empty()) {
        out << ", options";
        for (const auto& [id, v] : e->options)
            out << " " << id << "=" << engine::shortestFloatText(v);
    }
    out << "\n";
}

// Prints one line of key=value pairs, or "none" for an empty map. The caller's value function
// turns each mapped value into text, so maps of numbers, quests and offers share this; keys are
// streamed as they are, which is why maps keyed by ATTACK_TYPE are printed by loops of their own.
template <class Map, class F> void showMap(std::ostream& out, const char* title, const Map& map, F value) {
    out << title << ":";
    if (map.empty()) out << " none";
    for (const auto& [k, v] : map)
        out << " " << k << "=" << value(v);
    out << "\n";
}

std::string attackName(ATTACK_TYPE t) {
    const char* name = EnumInfoOf(t).NameOf(std::int32_t(t));
    // A value without a name falls back to its number, so an entry such as 999 can still be
    // identified in the output.
    return *name ? name : std::to_string(std::int32_t(t));
}

void showRecord(std::ostream& out, const Data& d) {
    out << "energy " << d.energy << ", gold " << d.coin << ", diamonds " << d.diamond << "\n"
        << "account level " << d.playerLevel << ", experience " << d.currentExp << ", cleared stage "
        << d.clearStageIndex << "\n"
        << "no ads " << (d.isNoAds ? "yes" : "no") << ", muted " << (d.isMute ? "yes" : "no") << "\n"
        << "energy period since " << d.lastAccessTime.toIsoString() << ", quest day "
        << d.questLoginTime.toIsoString() << ", patrol since " << d.patrolLastAccesstTime.toIsoString()
        << "\n";
    out << "worn (" << d._equipList.size() << "):\n";
    for (const auto& [slot, e] : d._equipList) {
        const char* name = EnumInfoOf(slot).NameOf(std::int32_t(slot));
        out << "  " << (*name ? name : "?") << ": ";
        showPiece(out, e);
    }
    out << "inventory (" << d._inventory.size() << "):\n";
    for (const auto& e : d._inventory) {
        out << "  ";
        showPiece(out, e);
    }
    out << "unlocked skills:";
    if (d.unlockLists.empty()) out << " none";
    for (ATTACK_TYPE t : d.unlockLists)
        out << " " << attackName(t);
    out << "\n";
    // Generic, so it serves any map whose values std::to_string takes.
    auto number = [](auto v) { return std::to_string(v); };
    out << "skill scrolls:";
    for (const auto& [t, v] : d.skillScroll)
        out << " " << attackName(t) << "=" << v;
    out << "\nskill levels:";
    for (const auto& [t, v] : d.skillLevel)
        out << " " << attackName(t) << "=" << v;
    out << "\n";
    showMap(out, "stat levels", d.statLevel, number);
    showMap(out, "longest survival (s)", d.stageSurvivalTime,
            [](float v) { return engine::shortestFloatText(v); });
    out << "endless horde, longest survival (s): " << engine::shortestFloatText(d.hordeBestTime) << "\n";
    // The reward mark is added only for quests already accepted: a value of 3 prints as "3" or as
    // "3 (reward taken)".
    showMap(out, "quests", d.questData, [](const GameManager::QUEST_DATA& q) {
        return std::to_string(q.currentValue) + (q.isAccept ? " (reward taken)" : "");
    });
    showMap(out, "shop offers", d.shopAd, [](const GameManager::CONSUME_DATA& c) {
        return std::string(c.isConsume ? "used" : "open") + " since " + c.current.toIsoString();
    });
}

int runShow(Context& ctx) {
    SaveStore store;
    if (!openExisting(ctx, store)) return kExitFailure;
    SaveStore::Loaded seen = store.Inspect();
    std::ostream& out = *ctx.out;
    out << "save in " << ctx.dataDir.string() << "\n";
    // Problems come before the record, so the reader knows why a previous copy or no record at all
    // follows. They do not change the exit code.
    for (const auto& problem : seen.problems)
        out << "cannot be read: " << problem << "\n";
    // Current and Previous leave their line open for the stored time added after the switch.
    // FirstRun ends its line and returns, so the data of a new game is never printed as if it had
    // been stored.
    switch (seen.source) {
    case SaveStore::Source::Current:
        out << "record: the current document";
        break;
    case SaveStore::Source::Previous:
        out << "record: the previous copy (the game would restore it)";
        break;
    case SaveStore::Source::FirstRun:
        out << "record: none stored; the game would start a new one\n";
        return kExitOk;
    }
    out << (seen.savedAt ? ", stored " + seen.savedAt->toIsoString() : std::string()) << "\n";
    showRecord(out, seen.data);
    return kExitOk;
}

// Only a regular file (or nothing) is replaced: never what a link points at, a device or a folder.
std::string exportTargetProblem(const std::string& file) {
    std::error_code ec;
    // symlink_status describes the link itself; status would follow it and report a link to a
    // regular file as regular.
    fs::file_status status = fs::symlink_status(file, ec);
    // A lookup error is not judged here: the path passes, and the outcome is left to the write in
    // runExport.
    if (ec || status.type() == fs::file_type::not_found || status.type() == fs::file_type::regular) return {};
    return file + " is not a regular file; the save is exported only to a new or a regular file";
}

int runExport(Context& ctx, const std::string& file) {
    // The target is checked before the store is touched, so a refused path costs nothing.
    if (std::string problem = exportTargetProblem(file); !problem.empty()) return failure(ctx, problem);
    SaveStore store;
    if (!openExisting(ctx, store)) return kExitFailure;
    // The copy the game would load: the previous one when the current one does not read.
    SaveStore::Loaded seen = store.Inspect();
    std::string text = seen.text;
    if (seen.source == SaveStore::Source::Previous)
        *ctx.err << "arcanepaws: warning: the current document cannot be read; exported the previous copy, "
                    "which the game would restore\n";
    // FirstRun covers two cases: nothing is stored, which is a failure, or a document is there
    // that does not read. The second is exported raw, so its contents are not lost to the user.
    if (seen.source == SaveStore::Source::FirstRun) {
        auto current = store.CurrentText();
        if (!current || current->empty())
            return failure(ctx, "no save document is stored in " + ctx.dataDir.string());
        text = *current;
        *ctx.err << "arcanepaws: warning: the stored document cannot be read ("
                 << (seen.problems.empty() ? std::string("?") : seen.problems.front()) << "); exported as it is\n";
    }
    std::string error;
    if (!engine::writeFileAtomically(file, text, &error)) return failure(ctx, error);
    return kExitOk;
}

int runImport(Context& ctx, const std::string& file) {
    std::string error;
    auto text = engine::readWholeFile(file, kMaxDocumentBytes, &error);
    if (!text) return failure(ctx, error);
    // Parsed before the store is opened, so a file that does not read leaves the store as it was.
    auto data = SaveDocument::Parse(*text, &error);
    if (!data) return failure(ctx, file + " cannot be read as a save document: " + error);
    SaveStore store;
    if (!store.Open(ctx.dataDir, &error)) return failure(ctx, error);
    std::string backup;
    // The record is written out afresh from the parsed data, so the stored text may differ from
    // the file's bytes.
    if (!store.Replace(SaveDocument::Write(*data), engine::DateTime::utcNow(), &backup, &error))
        return failure(ctx, "the store could not be written: " + error);
    *ctx.out << "imported " << file;
    // An empty name means Replace reported no backup, and the message then leaves that part out.
    if (!backup.empty()) *ctx.out << "; the replaced document is kept as \"" << backup << "\"";
    *ctx.out << "\n";
    return kExitOk;
}

} // namespace

int runSave(Context& ctx, const Args& args) {
    if (args.empty()) return usageError(ctx, "save needs a command", kUsage);
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        *ctx.out << kUsage;
        return kExitOk;
    }
    // Counts the command itself: 2 for export and import, 1 for the rest. An unknown command also
    // gets 1, which the next test uses to catch it before its arguments are counted. So "export"
    // alone is told it needs one FILE, and "show x" that it takes no arguments.
    std::size_t wanted = command == "export" || command == "import" ? 2 : 1;
    if (command != "read" && command != "show" && wanted == 1)
        return usageError(ctx, "unknown save command " + command, kUsage);
    if (args.size() != wanted)
        return usageError(ctx, wanted == 2 ? command + " needs one FILE" : command + " takes no arguments",
                          kUsage);
    if (command == "read") return runRead(ctx);
    if (command == "show") return runShow(ctx);
    if (command == "export") return runExport(ctx, args[1]);
    // Only import is left here, as every other command has returned or been refused.
    return runImport(ctx, args[1]);
}

} // namespace Cli
