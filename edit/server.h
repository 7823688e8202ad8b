// The editor's HTTP server: the page and its files, and the editor's calls as a small JSON API,
// all behind the guard of the Host header and the token.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>

#include "editor.h"
#include "request_guard.h"

namespace dovra::edit {

class EditorServer {
 public:
  EditorServer(Editor* editor, std::string token);

  // Listens on `address` and `port` (0: any free port); false with the reason in `error`.
  bool Bind(const std::string& address, int port, std::string* error);
  // Serves until Stop; false when serving failed.
  bool Run();
  // Ends Run from any thread.
  void Stop();

  int port() const { return served_.port; }
  // The address the browser opens: the page, with the token.
  std::string Url() const;

 private:
  void Routes();
  bool Allowed(const httplib::Request& request) const;
  void Page(httplib::Response& response) const;
  void Import(const httplib::Request& request, httplib::Response& response,
              const httplib::ContentReader& reader);

  httplib::Server server_;
  Editor* editor_;
  std::string token_;
  Served served_;
  std::atomic<bool> entered_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> stopping_{false};
};

// The page's HTML on either side of the state it carries, with the token given to its scripts
// and to the addresses of its modules, and `nonce` allowing its one inline script (the import
// map).
struct PageHtmlParts {
  std::string head;  // up to the state
  std::string tail;  // after it
};
PageHtmlParts PageHtml(const std::string& token, const std::string& nonce);

// `json` as it can stand inside the page's script element: every "<" written \u003c, so that
// no string in it (a picture's name, the folder's) can end the element or open a comment in
// it, while JSON reads the same value back.
std::string ScriptSafeJson(const std::string& json);

}  // namespace dovra::edit
