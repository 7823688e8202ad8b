// The editor behind the page: the show document, its check, its pictures and the try-out,
// with one call for each thing the page asks. The calls take turns, since the show's code
// they run (the reading, the paint on the memory display) is the player's, made for one
// thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "import_picture.h"
#include "picture_memory.h"
#include "script_store.h"
#include "show_check.h"
#include "show_document.h"
#include "try_show.h"

namespace dovra::edit {

struct Reply {
  int status = 200;
  std::string type = "application/json";
  std::string body;
  bool lasting = false;  // its address names its content, so the browser may keep it
};

// What makes an uploaded picture a page: import::ImportPicture, or the program's way to it.
using Importer = std::function<import::ImportResult(const import::ImportRequest&)>;

// Uploads larger than this are refused.
inline constexpr std::size_t kUploadLimit = 64u * 1024 * 1024;

class Editor {
 public:
  // Reads the show of the current folder; `folder` is the name the author gave it. A folder
  // without a script starts a new show with page 0. Imports go through `importer`.
  Editor(std::string folder, Importer importer);

  // Checks the show, painting its pictures, ahead of the first call that needs it; a call
  // that comes meanwhile waits for it. Without it, the first such call checks.
  void Warm();

  Reply State();
  Reply Edit(const std::string& body);
  Reply Undo();
  Reply Redo();
  // {"overwrite": true} writes over a script that changed on disk since it was read.
  Reply Save(const std::string& body);
  // Reads the script on disk again, as one change that Undo takes back.
  Reply Reload();
  Reply PagePicture(int page);
  Reply Thumbnail(int page);
  Reply Map();
  // A picture file uploaded as `fileName`, made a BMP page in the folder and shown on `page`
  // (a number, or "new" for a new page).
  Reply Import(const std::string& fileName, const std::string& bytes, const std::string& page);
  Reply Try(const std::string& body);
  Reply TryScreen();

 private:
  PageTable ScriptTable() const;
  std::string DocumentScript() const;
  bool Dirty() const;
  void Recheck();
  void TakeDiskScript(const DiskScript& script);
  Reply StateReply(int page = -1, int slot = 0);
  Reply TryAction(const nlohmann::json& request);

  std::mutex mutex_;
  std::string folder_;
  Importer importer_;
  DiskScript disk_;  // the script as last read or written
  PageTable base_;   // what the player reads from it
  ShowDocument document_;
  PictureMemory memory_;
  std::unique_ptr<CheckedShow> checked_;
  long checkedVersion_ = -1;
  TryShow try_;
};

}  // namespace dovra::edit
