// Building the map's graph: a node for each defined page (its thumbnail and its number), for
// the title, for quit and for every target that names no page; an edge for each hotspot a
// visitor can hit, labelled with the hotspot's number.
#include <set>

#include "map_graph.h"
#include "png/png_file.h"
#include "show_graph.h"
#include "thumbnail.h"

namespace dovra::check {
namespace {

// cgraph takes names and values as char*, though it copies them.
char* C(const std::string& s) {
  return const_cast<char*>(s.c_str());
}

void Set(void* object, const std::string& name, const std::string& value) {
  agsafeset(object, C(name), C(value), C(std::string()));
}

std::string NodeName(int target) {
  if (target == QUIT_PAGE) return "quit";
  if (target < 0) return "title";
  return "page " + std::to_string(target);
}

Agnode_t* PageNode(Agraph_t* g, const ShowFacts& facts, int n, bool reachable,
                   const std::string& folder) {
  Agnode_t* node = agnode(g, C(NodeName(n)), 1);
  std::string picture = folder + "/page" + std::to_string(n) + ".png";
  WritePng(Thumbnail(facts, n), picture);
  std::string caption = "page " + std::to_string(n) + (reachable ? "" : " (unreachable)");
  std::string label = "<<TABLE BORDER=\"0\" CELLSPACING=\"2\"><TR><TD><IMG SRC=\"" + picture +
                      "\"/></TD></TR><TR><TD>" + caption + "</TD></TR></TABLE>>";
  agset(node, C(std::string("label")), agstrdup_html(g, C(label.substr(1, label.size() - 2))));
  if (!reachable) Set(node, "color", "red"), Set(node, "style", "dashed");
  return node;
}

// A target that names no page the player can show.
Agnode_t* MissingNode(Agraph_t* g, int target) {
  Agnode_t* node = agnode(g, C(NodeName(target)), 1);
  Set(node, "label", NodeName(target) + "\nnot defined");
  Set(node, "color", "red");
  Set(node, "fontcolor", "red");
  Set(node, "style", "dashed");
  return node;
}

Agnode_t* TargetNode(Agraph_t* g, const ShowFacts& facts, int target) {
  if (Agnode_t* node = agnode(g, C(NodeName(target)), 0)) return node;
  if (target == QUIT_PAGE || target < 0) return agnode(g, C(NodeName(target)), 1);
  return Defined(facts, target) ? nullptr : MissingNode(g, target);
}

void Defaults(Agraph_t* g) {
  agattr(g, AGRAPH, C(std::string("rankdir")), C(std::string("LR")));
  // Fewer passes at untangling the arrows: a show of 50 pages and 300 arrows is laid out in a
  // fraction of a second instead of minutes, and reads as well.
  agattr(g, AGRAPH, C(std::string("mclimit")), C(std::string("0.1")));
  agattr(g, AGRAPH, C(std::string("nslimit")), C(std::string("2")));
  agattr(g, AGRAPH, C(std::string("nslimit1")), C(std::string("2")));
  agattr(g, AGRAPH, C(std::string("splines")), C(std::string("polyline")));
  agattr(g, AGRAPH, C(std::string("fontname")), C(std::string("DejaVu Sans")));
  agattr(g, AGNODE, C(std::string("shape")), C(std::string("box")));
  agattr(g, AGNODE, C(std::string("label")), C(std::string("\\N")));
  agattr(g, AGNODE, C(std::string("color")), C(std::string("black")));
  agattr(g, AGNODE, C(std::string("fontcolor")), C(std::string("black")));
  agattr(g, AGNODE, C(std::string("style")), C(std::string("solid")));
  agattr(g, AGNODE, C(std::string("fontname")), C(std::string("DejaVu Sans")));
  agattr(g, AGEDGE, C(std::string("taillabel")), C(std::string("")));
  agattr(g, AGEDGE, C(std::string("fontname")), C(std::string("DejaVu Sans")));
}

}  // namespace

Agraph_t* BuildMapGraph(const ShowFacts& facts, const std::string& folder) {
  Agraph_t* g = agopen(C(std::string("show")), Agdirected, nullptr);
  Defaults(g);
  std::array<bool, PAGE_COUNT> reachable = ReachableFromStart(facts);
  Agnode_t* title = agnode(g, C(std::string("title")), 1);
  Set(title, "shape", "ellipse");
  for (int n = 0; n < PAGE_COUNT; ++n) {
    if (Defined(facts, n)) PageNode(g, facts, n, reachable[std::size_t(n)], folder);
  }
  agedge(g, title, TargetNode(g, facts, 0), C(std::string("start")), 1);
  if (AnyQuit(facts)) Set(agnode(g, C(std::string("quit")), 1), "shape", "doublecircle");
  for (int n = 0; n < PAGE_COUNT; ++n) {
    Agnode_t* from = agnode(g, C(NodeName(n)), 0);
    for (const Link& link : LinksOf(facts, n)) {
      Agnode_t* to = TargetNode(g, facts, link.target);
      std::string name = NodeName(n) + " hotspot " + std::to_string(link.slot + 1);
      Agedge_t* e = agedge(g, from, to, C(name), 1);
      Set(e, "taillabel", std::to_string(link.slot + 1));
    }
  }
  return g;
}

}  // namespace dovra::check
