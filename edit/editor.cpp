// The editor's calls. Every change ends with the document checked again, and every reply that
// changes anything carries the whole new state, so the page draws what the server holds.
#include "editor.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "edit_operations.h"
#include "folder_names.h"
#include "page_render.h"
#include "png_bytes.h"
#include "script/script_save.h"
#include "show_map.h"
#include "show_state.h"
#include "thumbnail.h"

namespace dovra::edit {
namespace {

using nlohmann::json;

Reply JsonReply(int status, const json& body) {
  return Reply{status, "application/json", body.dump(), false};
}

Reply Refusal(int status, const std::string& why) {
  return JsonReply(status, {{"error", why}});
}

json ParsedBody(const std::string& body) {
  json parsed = json::parse(body, nullptr, false);
  return parsed.is_discarded() ? json() : parsed;
}

PageTable ReadTable(const std::string& bytes) {
  PageTable table{};
  ScriptFile file;
  file.opened = TRUE;
  file.bytes = bytes;
  check::ReadScript(file, table.data());
  return table;
}

engine::Surface GreyWindow() {
  return engine::Surface(check::kWindow.width(), check::kWindow.height(), check::WindowGrey());
}

Reply Picture(const engine::Surface& surface) {
  std::string png = PngBytes(surface);
  if (png.empty()) return Refusal(500, "the picture could not be encoded");
  return Reply{200, "image/png", std::move(png), true};
}

// A private folder for the map's files, gone with this.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dovra-edit-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

Editor::Editor(std::string folder, Importer importer)
    : folder_(std::move(folder)), importer_(std::move(importer)) {
  TakeDiskScript(ReadDiskScript());
  document_ = ShowDocument(base_);
  // A new show starts with its page 0, which is where it starts and not the author's change:
  // undoing it would leave a show of no pages.
  if (!disk_.exists) {
    ApplyEdit(&document_, {{"op", "add-page"}}, FolderPictures());
    document_.ForgetChanges();
  }
}

void Editor::Warm() {
  std::lock_guard<std::mutex> hold(mutex_);
  if (checkedVersion_ != document_.version()) Recheck();
}

void Editor::TakeDiskScript(const DiskScript& script) {
  disk_ = script;
  base_ = ReadTable(disk_.bytes);
  checkedVersion_ = -1;
}

// The table the script is written from: a page that is not defined is left as the script on
// disk has it when it isn't defined there either, and else emptied, so that a page being made
// without a picture writes nothing.
PageTable Editor::ScriptTable() const {
  PageTable table = document_.pages();
  for (int n = 0; n < PAGE_COUNT; ++n) {
    Page& page = table[std::size_t(n)];
    if (PageRecordDefined(&page)) continue;
    const Page& before = base_[std::size_t(n)];
    page = PageRecordDefined(&before) ? Page{} : before;
  }
  return table;
}

std::string Editor::DocumentScript() const {
  PageTable table = ScriptTable();
  const Page(&edited)[PAGE_COUNT] = *reinterpret_cast<const Page(*)[PAGE_COUNT]>(table.data());
  return RewriteScript(disk_.bytes, edited);
}

bool Editor::Dirty() const {
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (document_.Listed(n) && !PageRecordDefined(&document_.page(n))) return true;
  }
  return !disk_.exists || DocumentScript() != disk_.bytes;
}

void Editor::Recheck() {
  checked_ = CheckScript(disk_.name, DocumentScript(), &memory_, disk_.exists);
  checkedVersion_ = document_.version();
}

Reply Editor::StateReply(int page, int slot) {
  if (checkedVersion_ != document_.version()) Recheck();
  std::vector<std::string> pictures = FolderPictures();
  StateParts parts{document_, *checked_, memory_, pictures, folder_, disk_.name, Dirty()};
  json state = StateJson(parts);
  if (page >= 0) state["selected"] = {{"page", page}, {"slot", slot}};
  return JsonReply(200, state);
}

Reply Editor::State() {
  std::lock_guard<std::mutex> hold(mutex_);
  // Asked afresh, the pictures are looked at again: one may have changed on disk.
  Recheck();
  return StateReply();
}

Reply Editor::Edit(const std::string& body) {
  std::lock_guard<std::mutex> hold(mutex_);
  EditOutcome outcome = ApplyEdit(&document_, ParsedBody(body), FolderPictures());
  if (!outcome.error.empty()) return Refusal(400, outcome.error);
  return StateReply(outcome.page, outcome.slot);
}

Reply Editor::Undo() {
  std::lock_guard<std::mutex> hold(mutex_);
  if (!document_.Undo()) return Refusal(409, "nothing to undo");
  return StateReply();
}

Reply Editor::Redo() {
  std::lock_guard<std::mutex> hold(mutex_);
  if (!document_.Redo()) return Refusal(409, "nothing to redo");
  return StateReply();
}

Reply Editor::Save(const std::string& body) {
  std::lock_guard<std::mutex> hold(mutex_);
  json request = ParsedBody(body);
  bool overwrite = request.is_object() && request.value("overwrite", false);
  PageTable table = ScriptTable();
  const Page(&edited)[PAGE_COUNT] = *reinterpret_cast<const Page(*)[PAGE_COUNT]>(table.data());
  ScriptSave script = SaveScript(disk_.bytes, edited);
  if (!script.error.empty()) return Refusal(422, script.error);
  SaveOutcome outcome = WriteScriptFile(disk_, script.bytes, overwrite);
  if (outcome.status == SaveStatus::kConflict)
    return JsonReply(409, {{"error", outcome.error}, {"conflict", true}});
  if (outcome.status == SaveStatus::kFailed) return Refusal(500, outcome.error);
  TakeDiskScript(outcome.saved);
  return StateReply();
}

Reply Editor::Reload() {
  std::lock_guard<std::mutex> hold(mutex_);
  TakeDiskScript(ReadDiskScript());
  std::vector<PageState> after;
  for (int n = 0; n < PAGE_COUNT; ++n) after.push_back({n, base_[std::size_t(n)], false});
  document_.Apply("read " + disk_.name + " again", after);
  return StateReply();
}

// The pictures are encoded outside the lock, from a paint that the check shares: a browser
// fetching fifty thumbnails at once keeps no edit waiting.
Reply Editor::PagePicture(int page) {
  std::shared_ptr<const engine::Surface> painted;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (page < 0 || page >= PAGE_COUNT || !document_.Listed(page))
      return Refusal(404, "no such page");
    if (checkedVersion_ != document_.version()) Recheck();
    painted = checked_->facts->pictures[std::size_t(page)].painted;
  }
  return Picture(painted ? *painted : GreyWindow());
}

Reply Editor::Thumbnail(int page) {
  auto one = std::make_unique<check::ShowFacts>();
  {
    std::lock_guard<std::mutex> hold(mutex_);
    if (page < 0 || page >= PAGE_COUNT || !document_.Listed(page))
      return Refusal(404, "no such page");
    if (checkedVersion_ != document_.version()) Recheck();
    one->pages[std::size_t(page)] = checked_->facts->pages[std::size_t(page)];
    one->pictures[std::size_t(page)] = checked_->facts->pictures[std::size_t(page)];
  }
  return Picture(check::Thumbnail(*one, page));
}

Reply Editor::Map() {
  std::lock_guard<std::mutex> hold(mutex_);
  if (checkedVersion_ != document_.version()) Recheck();
  ScratchFolder scratch;
  if (scratch.path().empty()) return Refusal(500, "no temporary folder for the map");
  std::string path = scratch.path() + "/map.svg", error;
  if (!check::WriteShowMap(*checked_->facts, path, &error)) return Refusal(500, error);
  std::ifstream in(path, std::ios::binary);
  std::string svg(std::istreambuf_iterator<char>(in), {});
  return Reply{200, "image/svg+xml", std::move(svg), false};
}

Reply Editor::Import(const std::string& fileName, const std::string& bytes,
                     const std::string& page) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (std::string problem = FileNameProblem(fileName); !problem.empty())
    return Refusal(400, problem);
  json op = {{"op", "add-page"}};
  if (page != "new") {
    char* end = nullptr;
    long n = std::strtol(page.c_str(), &end, 10);
    if (page.empty() || *end != '\0' || n < 0 || n >= PAGE_COUNT || !document_.Listed(int(n)))
      return Refusal(400, "no page " + page + " to show the picture on");
    op = {{"op", "set-picture"}, {"page", n}};
  }
  import::ImportRequest request;
  request.picture = fileName;
  request.bytes = std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  import::ImportResult result = importer_(request);
  if (!result.ok()) return Refusal(422, fileName + ": " + result.error);
  op["file"] = result.name;
  EditOutcome outcome = ApplyEdit(&document_, op, FolderPictures());
  if (!outcome.error.empty()) return Refusal(400, outcome.error);
  return StateReply(outcome.page, outcome.slot);
}

Reply Editor::Try(const std::string& body) {
  std::lock_guard<std::mutex> hold(mutex_);
  if (checkedVersion_ != document_.version()) Recheck();
  json request = ParsedBody(body);
  if (!request.is_object()) return Refusal(400, "no action");
  try {
    return TryAction(request);
  } catch (const json::exception& e) {
    return Refusal(400, std::string("a malformed action: ") + e.what());
  }
}

Reply Editor::TryAction(const json& request) {
  std::string action = request.value("action", "");
  const PageTable& table = document_.pages();
  if (action == "start") {
    try_.Start(short(request.value("page", 0)));
  } else if (action == "click") {
    try_.Click(table, short(request.value("x", 0)), short(request.value("y", 0)),
               request.value("shift", false));
  } else if (action == "key") {
    try_.Key(table, request.value("key", 0));
  } else if (action == "title-ok") {
    try_.StartFromTitle();
  } else if (action != "state") {
    return Refusal(400, "no such action: " + action);
  }
  short page = try_.page();
  const check::PictureFacts* shown = nullptr;
  if (try_.OnPage() && page < PAGE_COUNT && PageRecordDefined(&table[std::size_t(page)]))
    shown = &checked_->facts->pictures[std::size_t(page)];
  return JsonReply(200, try_.State(shown));
}

Reply Editor::TryScreen() {
  std::lock_guard<std::mutex> hold(mutex_);
  if (checkedVersion_ != document_.version()) Recheck();
  short page = try_.page();
  engine::Surface painted = GreyWindow();
  if (try_.OnPage() && page < PAGE_COUNT) {
    const auto& p = checked_->facts->pictures[std::size_t(page)].painted;
    if (p) painted = *p;
  }
  return Picture(try_.Screen(painted));
}

}  // namespace dovra::edit
