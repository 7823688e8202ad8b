// A show folder with the editor serving it from inside the test process, and a real HTTP
// client to talk to it, so that every rule is tested as the browser meets it.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "editor.h"
#include "server.h"
#include "support/scratch_dir.h"

namespace dovra::test {

// A 640 x 480 picture in two colours, as a page shows it.
std::string PagePicture();

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the files (and the script, when `script` isn't null) and starts the editor on them;
  // the editor calls the folder `folderName`, or by its path when that is empty.
  void Start(const std::string* script, const std::map<std::string, std::string>& files = {},
             const std::string& folderName = "");

  // A client that sends the token in its header, or none.
  std::unique_ptr<httplib::Client> Client(bool withToken = true) const;
  nlohmann::json State() const;
  // Sends an edit; the reply's status and body.
  httplib::Result Post(const std::string& path, const nlohmann::json& body) const;
  std::string FileBytes(const std::string& name) const;

  ScratchDir folder_;
  std::string token_;
  std::unique_ptr<edit::Editor> editor_;
  std::unique_ptr<edit::EditorServer> server_;
  std::thread serving_;
};

}  // namespace dovra::test
