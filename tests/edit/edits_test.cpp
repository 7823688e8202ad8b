// The edits as the page sends them: what an author draws is what takes clicks, slots keep the
// player's order and its end of the list, and the findings follow every change with their page
// and hotspot.
#include "editor_fixture.h"
#include "edit_operations.h"

namespace dovra::test {
namespace {

using nlohmann::json;

TEST(InsertHotspotTest, ANewHotspotIsTriedAfterTheLiveOnesAndDeadSlotsStayDead) {
  auto spot = [](short l, short t) { return Hotspot{l, short(l + 9), t, short(t + 10), 3}; };
  struct Case {
    std::vector<Hotspot> slots;  // the page's first slots; the rest are empty
    int expectedSlot;            // -1: no room
    std::vector<short> lefts;    // every slot's left afterwards
  };
  const Hotspot end = {50, 50, 0, 10, 0};  // left equals right: ends the list, holds numbers
  const std::vector<Case> cases = {
      {{}, 0, {100, 0, 0, 0, 0, 0}},
      {{spot(1, 1), spot(2, 2)}, 2, {1, 2, 100, 0, 0, 0}},
      // A dead slot after an empty one stays behind the end of the list.
      {{spot(1, 1), Hotspot{}, spot(3, 3)}, 1, {1, 100, 0, 3, 0, 0}},
      // A slot that ends the list but holds numbers is kept, after the new one.
      {{spot(1, 1), end}, 1, {1, 100, 50, 0, 0, 0}},
      {{spot(1, 1), spot(2, 2), spot(3, 3), spot(4, 4), spot(5, 5), spot(6, 6)}, -1,
       {1, 2, 3, 4, 5, 6}},
      {{spot(1, 1), end, spot(3, 3), spot(4, 4), spot(5, 5), spot(6, 6)}, -1, {1, 50, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    Page page = {};
    for (std::size_t k = 0; k < c.slots.size(); ++k) page.hotspots[k] = c.slots[k];
    EXPECT_EQ(edit::InsertHotspot(&page, spot(100, 100)), c.expectedSlot);
    std::vector<short> lefts;
    for (const Hotspot& h : page.hotspots) lefts.push_back(h.left);
    EXPECT_EQ(lefts, c.lefts);
  }
}

class EditsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    const std::string script = "page 0 a.bmp 0 0   10 20 110 60 1\npage 1 a.bmp 0 0   0 0 640 480 0\n";
    Start(&script, {{"a.bmp", PagePicture()}});
  }
  json Edit(const json& op, int status = 200) {
    auto reply = Post("/api/edit", op);
    EXPECT_EQ(reply->status, status) << op.dump() << " " << reply->body;
    return json::parse(reply->body);
  }
};

// The pictures a page may pick: BMPs by their name or, since the player draws one under any
// name, by their first bytes; nothing else, and in the case the script writes them.
TEST_F(EditsTest, PicturesAreTheFolderBmpsByNameOrByTheirBytes) {
  folder_.Write("C16", PagePicture());
  folder_.Write("logo.img", PagePicture());
  folder_.Write("notes.txt", "not a picture\n");
  folder_.Write("empty.bmp", "");
  folder_.Write(".hidden", PagePicture());
  EXPECT_EQ(State()["pictures"],
            (json{"a.bmp", "c16", "empty.bmp", "logo.img"}));
  EXPECT_EQ(Edit({{"op", "set-picture"}, {"page", 0}, {"file", "c16"}})["pages"][0]["file"],
            "c16");
}

TEST_F(EditsTest, TheDrawnPixelsAreThoseThatTakeClicks) {
  json state = Edit({{"op", "add-hotspot"}, {"page", 0}, {"region", {300, 100, 340, 130}},
                     {"target", 1}});
  EXPECT_EQ(state["selected"], (json{{"page", 0}, {"slot", 2}}));
  const json& spot = state["pages"][0]["hotspots"][1];
  EXPECT_EQ(spot["left"], 300);
  EXPECT_EQ(spot["top"], 100);
  EXPECT_EQ(spot["right"], 339);
  EXPECT_EQ(spot["bottom"], 130);
  EXPECT_EQ(spot["region"], (json{300, 100, 340, 130}));
  // Try it follows the player's own click rule: x 339 is in, x 340 and y 130 are out.
  ASSERT_EQ(Post("/api/try", {{"action", "start"}, {"page", 0}})->status, 200);
  auto click = [&](int x, int y) {
    return json::parse(Post("/api/try", {{"action", "click"}, {"x", x}, {"y", y}})->body);
  };
  EXPECT_EQ(click(340, 110)["page"], 0);
  EXPECT_EQ(click(320, 130)["page"], 0);
  json moved = click(339, 129);
  EXPECT_EQ(moved["page"], 1);
  EXPECT_TRUE(moved["chime"]);
  json readout = json::parse(Post("/api/try", {{"action", "click"}, {"x", 5}, {"y", 120},
                                               {"shift", true}})->body);
  EXPECT_EQ(readout["readout"], "01  005,120");
  EXPECT_EQ(readout["page"], 1);
}

TEST_F(EditsTest, RegionsThatNoSlotCanHoldAreRefused) {
  const std::vector<json> regions = {{10, 10, 10, 20}, {10, 10, 11, 20}, {10, 20, 30, 20},
                                     {30, 10, 10, 20}, {10, 10, 40000, 20}, {1, 2, 3}};
  for (const json& region : regions)
    Edit({{"op", "add-hotspot"}, {"page", 0}, {"region", region}}, 400);
  Edit({{"op", "add-hotspot"}, {"page", 7}, {"region", {0, 0, 10, 10}}}, 400);
  Edit({{"op", "set-numbers"}, {"page", 0}, {"slot", 7}, {"left", 1}, {"top", 1}, {"right", 2},
        {"bottom", 2}}, 400);
  Edit({{"op", "set-position"}, {"page", 0}, {"x", 32768}, {"y", 0}}, 400);
  Edit({{"op", "no-such-edit"}}, 400);
  EXPECT_EQ(State()["version"], 0);
}

TEST_F(EditsTest, FindingsFollowEveryEditWithTheirPageAndHotspot) {
  json state = State();
  for (const json& f : state["findings"]) EXPECT_NE(f["kind"], "covered-hotspot");
  // A second hotspot on page 1 inside the first, which covers the whole window.
  state = Edit({{"op", "add-hotspot"}, {"page", 1}, {"region", {100, 100, 200, 200}},
                {"target", 0}});
  json covered;
  for (const json& f : state["findings"]) {
    if (f["kind"] == "covered-hotspot") covered = f;
  }
  ASSERT_FALSE(covered.is_null()) << state["findings"].dump();
  // The finding points at the new hotspot's first number on page 1's line, wherever the
  // rewritten line puts it.
  const std::string line = state["pages"][1]["lineText"];
  const std::size_t at = line.find("100 100 199 200 0");
  ASSERT_NE(at, std::string::npos) << line;
  EXPECT_EQ(covered["text"], "dovra.ini:2:" + std::to_string(at + 1) +
                                 ": warning: hotspot 2 is wholly covered by hotspot 1, which is "
                                 "tried first: it is never hit [covered-hotspot]");
  EXPECT_EQ(covered["page"], 1);
  EXPECT_EQ(covered["slot"], 2);
  EXPECT_EQ(state["pages"][1]["worst"], "warning");
  // Taking it back takes the finding away.
  state = json::parse(Post("/api/undo", json::object())->body);
  for (const json& f : state["findings"]) EXPECT_NE(f["kind"], "covered-hotspot");
}

TEST_F(EditsTest, PagesAreAddedAtTheFirstFreeNumberAndTargetsCanMakeThem) {
  json state = Edit({{"op", "add-page"}});
  EXPECT_EQ(state["selected"]["page"], 2);
  EXPECT_EQ(state["pages"][2]["file"], "a.bmp");
  Edit({{"op", "delete-page"}, {"page", 1}});
  state = Edit({{"op", "set-target"}, {"page", 0}, {"slot", 1}, {"target", "new"}});
  EXPECT_EQ(state["pages"][0]["hotspots"][0]["target"], 1);
  EXPECT_EQ(state["pages"][1]["number"], 1);
  // One undo takes back both the target and the page it made.
  state = json::parse(Post("/api/undo", json::object())->body);
  EXPECT_EQ(state["pages"].size(), 2u);
  EXPECT_EQ(state["pages"][0]["hotspots"][0]["target"], 1);
  EXPECT_EQ(state["pages"][1]["number"], 2);
}

TEST_F(EditsTest, HotspotsMoveInTheOrderTheyAreTried) {
  Edit({{"op", "add-hotspot"}, {"page", 0}, {"region", {300, 100, 340, 130}}, {"target", 1}});
  json state = Edit({{"op", "move-hotspot"}, {"page", 0}, {"slot", 2}, {"to", 1}});
  EXPECT_EQ(state["pages"][0]["hotspots"][0]["left"], 300);
  EXPECT_EQ(state["pages"][0]["hotspots"][1]["left"], 10);
  EXPECT_EQ(state["selected"]["slot"], 1);
  state = Edit({{"op", "delete-hotspot"}, {"page", 0}, {"slot", 1}});
  ASSERT_EQ(state["pages"][0]["hotspots"].size(), 1u);
  EXPECT_EQ(state["pages"][0]["hotspots"][0]["left"], 10);
}

}  // namespace
}  // namespace dovra::test
