/*
 * Plays the game with weighted random input and offers checks that client, screens and server
 * agree. Act draws one move; a move that needs a target asks Aim, which lets Choose pick a control
 * that a press would really reach, weighted by Curiosity, and then counts the use so that the
 * control is less likely next time. Moves are noted in a short trail, which Story prints for a
 * failure. GoHome uses the same Choose with other weights to get back to the main screen. The free
 * functions at the end prepare a late profile, take over incoming messages and compare holdings.
 */
#include "soak/Monkey.h"

#include <cmath>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/unit/BattleUnit.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Text.h"
#include "engine/core/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/render/Stage.h"
#include "engine/scene/World.h"
#include "framework/helpers/BQUtils.h"
#include "framework/services/SceneManager.h"
#include "framework/services/UIManager.h"
#include "net/transport/BQNetwork.h"
#include "net/transport/NetworkWebSocket.h"
#include "net/wire/VardellSerializer.h"
#include "standin/server/Account.h"

namespace threefold {
namespace {

constexpr std::size_t TRAIL_LENGTH = 25;
// The longest step that Idle takes at once: 0.25 seconds pass as frames of 0.1, 0.1 and about
// 0.05.
constexpr float LONG_FRAME = 0.1f;
// Enough to sit through a fight and two tutorials.
constexpr int MOVES_TO_GET_HOME = 300;

// GoHome aims at nothing else. A name must match in full, and all of them weigh the same there.
const std::set<std::string> WAYS_OUT{"Btn@BGMask", "Btn@Cancel", "Btn@Choose", "Btn@Close", "Btn@Continue",
                                     "Btn@Get",    "Btn@Home",   "Btn@No",     "Btn@OK",    "Btn@Op",
                                     "Btn@Open",   "Btn@Skip",   "Btn@Yes",    "Btn@Click", "Btn@Save"};
// Without a bias a run would rarely get past its first levels.
const std::map<std::string, float> BIAS{{"Btn@Start", 25},           {"Btn@Choose", 4},    {"Btn@Continue", 6},
                                        {"Btn@Revive", 6},           {"Btn@Challenge", 8}, {"Btn@Home", 0.1f},
                                        {"Btn@DeleteAccount", 0.05f}};
// Input that text handling easily trips over: markup, format placeholders, a combining accent, an
// emoji, bytes that are not valid UTF-8, and 300 letters in a row.
const std::string WORDS[] = {"THREEFOLD", "Hello there", " ",        "三合一",       "<color=red>",
                             "{0}{",      "%s&\\|\"",    "é\u0301😀", "\xff\xfe\xc3", std::string(300, 'W')};

// A handler that is switched off does not count, so a disabled button is no control even while its
// node is active.
bool TakesInput(const Node& node) {
    return std::ranges::any_of(node.OwnedComponents(), [](const auto& component) {
        return component->IsActiveAndEnabled() &&
               (dynamic_cast<PointerHandler*>(component.get()) || dynamic_cast<DragHandler*>(component.get()));
    });
}

bool IsScreen(const Node& node) {
    return node.Name().starts_with("UIPanel");
}

// The panel that the node belongs to, or else its root.
std::string ScreenOf(const Node* node) {
    while (!IsScreen(*node) && node->Parent()) node = node->Parent();
    return node->Name();
}

// Walks depth first and leaves out an inactive or doomed child with its whole subtree. The node
// passed in is not considered itself, only what lies below it.
void GatherControls(const Node& from, std::vector<Ref<Node>>& controls) {
    for (const auto& child : from.OwnedChildren()) {
        if (!child->ActiveSelf() || child->IsDoomed()) continue;
        if (TakesInput(*child)) controls.emplace_back(child.get());
        GatherControls(*child, controls);
    }
}

// The rows of a list count as one control.
std::string KindOf(const std::string& screen, std::string name) {
    // "Btn@Item7" and "Btn@Item12" both become "Btn@Item", so that a long list does not look like
    // many unused controls. The letter is taken as unsigned because isdigit is undefined for
    // negative values, which the bytes of non-ASCII names can be.
    std::erase_if(name, [](unsigned char letter) { return std::isdigit(letter); });
    return screen + "/" + name;
}

}  // namespace

// The default Restart and mGame both refer to the caller's driver, which must therefore outlive
// the monkey.
Monkey::Monkey(GameDriver& game, std::uint64_t seed) : Restart([&game] { game.Restart(); }), mGame(game), mDice(seed) {}

void Monkey::Act() {
    // The weights add up to 1000, and the roll must stay below that or no entry would be found.
    // Act subtracts them in turn until the roll falls below zero: 500 less 480 leaves 20, less 70
    // is negative, so the move is DoubleTap. Whoever changes one weight has to balance it with
    // another.
    static constexpr std::pair<int, void (Monkey::*)()> MOVES[] = {
        {480, &Monkey::Tap},      {70, &Monkey::DoubleTap}, {70, &Monkey::TapTwo}, {30, &Monkey::TapAnywhere},
        {20, &Monkey::LongPress}, {140, &Monkey::Drag},     {25, &Monkey::Swipe},  {10, &Monkey::Scroll},
        {40, &Monkey::Type},      {10, &Monkey::Pause},     {70, &Monkey::Wait},   {30, &Monkey::Rest},
        {3, &Monkey::TurnDay},    {2, &Monkey::Quit}};
    int roll = mDice.Range(0, 1000);
    const auto move = std::ranges::find_if(MOVES, [&](const auto& entry) { return (roll -= entry.first) < 0; });
    (this->*move->second)();
    if (mDice.OneIn(4)) TipTheFight();

    // Often the next move comes before the game has answered this one.
    mDice.OneIn(3) ? mGame.Step(mDice.Range(0, 4)) : Idle(mDice.Range(0.1f, 0.5f));
    if (mDice.OneIn(50)) mGame.App().Draw();
    if (mGame.App().IsQuitting()) Quit();
}

// An army placed at random would never see the later levels.
void Monkey::TipTheFight() {
    // The battlefield is asked only once its panel is there, no scene is loading and a fight with
    // a map is on, since a move can leave the game in any state.
    if (!mGame.Find("UIPanelBattle") || SceneManager::Instance().IsLoading()) return;
    BattleField& field = BattleField::Instance();
    if (!field.IsInBattle() || !field.Map()) return;
    // One time in eight the opponent gets the bonus, so that defeats are played through as well.
    const BattleCamp favoured = mDice.OneIn(8) ? BattleCamp::Opponent : BattleCamp::Player;
    for (const MapCell* cell : field.Map()->GetTakenCells(favoured))
        cell->MyUnit()->UnitAttr().ChangeAdditionAttr(AttrName::DamageAddition, 2000);
}

void Monkey::Tap() {
    TapAt(Aim("tap"));
}

void Monkey::DoubleTap() {
    // The point is drawn once for both taps. The second does not aim again, so it may meet
    // whatever the first has opened there.
    const Vec2 point = Aim("double tap");
    TapAt(point);
    mGame.Step(mDice.Range(0, 8));
    TapAt(point);
}

// Both are chosen first, so the second lands on whatever the first has set in motion.
void Monkey::TapTwo() {
    const Vec2 first = Aim("tap"), second = Aim("and at once");
    TapAt(first);
    TapAt(second);
}

void Monkey::TapAnywhere() {
    Note("tap anywhere");
    TapAt(Anywhere());
}

void Monkey::LongPress() {
    const Vec2 point = Aim("long press");
    // Asked before the finger goes down, because a press that has begun must also be released.
    // Idle and Interfere run while it is held.
    if (Spares(point)) return;
    mGame.Press(point);
    Idle(mDice.Range(0.2f, 1.5f));
    Interfere();
    mGame.Release(point);
}

void Monkey::Drag() {
    // Buttons keep a twentieth of their weight here, so that most drags start on something that
    // can be moved.
    const auto pieces = [this](const Target& target) {
        return Curiosity(target) * (target.Control->GetComponent<Button>() ? 0.05f : 1);
    };
    const auto places = [](const Target& target) { return target.Control->GetComponent<MapCell>() ? 1 : 0.1f; };
    const Vec2 from = Aim("drag", pieces);
    // One drag in six ends at a random point. The rest are split evenly between another piece and
    // a place, where a map cell weighs ten times as much as other controls.
    const Vec2 to = mDice.OneIn(6) ? Anywhere() : mDice.OneIn(2) ? Aim("to", pieces) : Aim("to", places);
    if (Spares(from)) return;
    mGame.Press(from);
    if (mDice.OneIn(2)) Idle(0.2f);
    // Moves in three steps, as a finger would: from 100 to 300 it passes 120 and 200. Interfere
    // may then come in at the end point, before the release.
    for (const float share : {0.1f, 0.5f, 1.0f}) mGame.MoveTo(Lerp(from, to, share));
    if (mDice.OneIn(4)) Interfere();
    mGame.Release(to);
}

void Monkey::Swipe() {
    Note("swipe");
    const Vec2 from = Anywhere();
    if (Spares(from)) return;
    // It may end outside the window.
    mGame.DragBetween(from, Lerp(from, Anywhere(), 1.3f), 0.1f);
}

void Monkey::Scroll() {
    mGame.Scroll(Aim("scroll"), mDice.Range(-20.0f, 20.0f));
}

void Monkey::Type() {
    Note("type");
    mGame.Type(mDice.Among(WORDS));
    // Half the time Enter confirms the text; otherwise it is a key drawn from the whole
    // enumeration, where the added 1 lets SelectAll come up too.
    mGame.PressKey(mDice.OneIn(2) ? Key::Enter
                                  : static_cast<Key>(mDice.Range(0, static_cast<int>(Key::SelectAll) + 1)));
}

void Monkey::Pause() {
    Note("lose the focus");
    // The game goes on running without the focus, which is always given back before the next move.
    mGame.App().SetFocus(false);
    Idle(mDice.Range(0.0f, 1.0f));
    mGame.App().SetFocus(true);
}

void Monkey::Wait() {
    Note("wait");
    Idle(mDice.Range(0.5f, 2.0f));
}

void Monkey::Rest() {
    Note("rest");
    Idle(mDice.Range(3.0f, 12.0f));
}

void Monkey::TurnDay() {
    Note("turn the day");
    mGame.SkipCalendar(std::chrono::hours(mDice.Range(12, 100)));
}

// Goes through the Restart member and not straight to the driver, so that a test's own set-up is
// repeated, whether the dice or the game itself asked for the end.
void Monkey::Quit() {
    Note("restart");
    Restart();
}

void Monkey::Interfere() {
    switch (mDice.Range(0, 3)) {
        case 0: {
            const Vec2 point = Aim("second finger");
            // The second finger has the pointer number 1, which keeps it apart from the one that
            // LongPress or Drag still holds down.
            mGame.Press(point, 1);
            return mGame.Release(point, 1);
        }
        case 1:
            return Pause();
        default:
            return Wait();
    }
}

void Monkey::Idle(float seconds) {
    // The calendar moves on by whole seconds only: 2.7 seconds skip 2, and anything under a second
    // skips none, while the frames below cover the full time.
    mGame.SkipCalendar(std::chrono::seconds(FloorToInt(seconds)));
    for (; seconds > 0; seconds -= LONG_FRAME) mGame.App().Step(std::min(seconds, LONG_FRAME));
}

bool Monkey::TryTap(std::string_view path) {
    if (!mGame.WaitUntil([&] { return mGame.CanTap(mGame.Find(path)); }, 2)) return false;
    Note(Format("tap {0}", path));
    TapAt(ScreenRectOf(*mGame.Get(path)).Center());
    return true;
}

// By what a press there would reach, which may lie within the node aimed at or have come over it since.
bool Monkey::IsTaboo(Vec2 point) const {
    // Climbs from the handler that would get the press up to the root, so a taboo name on a parent
    // protects everything below it. With no taboo the hit test is saved.
    for (Ref<Node> node = Taboo.empty() ? nullptr : EventSystem::HandlerAt(point); node; node = node->Parent())
        if (Taboo.contains(node->Name())) return true;
    return false;
}

// True means hands off: the caller drops its gesture, and the trail tells why nothing happened.
bool Monkey::Spares(Vec2 point) {
    if (!IsTaboo(point)) return false;
    Note("and spare it");
    return true;
}

void Monkey::TapAt(Vec2 point) {
    if (!Spares(point)) mGame.TapAt(point);
}

bool Monkey::IsHome() const {
    return mGame.CanTap(mGame.Find("UIPanelMain/Btn@Settings")) && !SceneManager::Instance().IsLoading();
}

testing::AssertionResult Monkey::GoHome() {
    // Kept before the first step, since the search for a way out soon pushes the earlier moves off
    // the trail.
    const std::string before = Story();
    const auto wayOut = [](const Target& target) { return WAYS_OUT.contains(target.Control->Name()) ? 1.0f : 0; };
    // Twice in a row, since an answer or a scene may be on its way.
    for (int moves = 0, timesAtHome = 0; moves < MOVES_TO_GET_HOME; ++moves) {
        timesAtHome = IsHome() ? timesAtHome + 1 : 0;
        if (timesAtHome == 2) return testing::AssertionSuccess();
        // After the first sight of home nothing is tapped, only time passes. If home is gone by
        // the next round, the count starts again from 0.
        if (const auto target = timesAtHome == 0 ? Choose(wayOut) : std::nullopt) {
            Note(Format("leave by {0}/{1}", target->Screen, target->Control->Name()));
            TapAt(target->Point);
        }
        Idle(0.7f);
        if (mGame.App().IsQuitting()) Quit();
    }
    mGame.Screenshot("Stuck");
    return testing::AssertionFailure() << "There is no way home after\n"
                                       << before << "\nThe search ended with\n"
                                       << Story();
}

std::optional<Monkey::Target> Monkey::Choose(const Weigh& weigh) {
    std::vector<Ref<Node>> controls;
    GatherControls(World::Instance().Persistent(), controls);
    GatherControls(World::Instance().Scene(), controls);
    std::vector<Target> targets;
    for (const Ref<Node>& control : controls) {
        Target target{control, ScreenOf(control)};
        // Drops only controls that bear a taboo name themselves. Those inside a taboo node are
        // caught by IsTaboo below, once their point is known.
        target.Weight = Taboo.contains(control->Name()) ? 0 : weigh(target);
        if (target.Weight <= 0) continue;
        // Sorting by this draws by weight without putting back.
        target.Weight /= -std::log(mDice.Range(1e-6f, 0.999f));
        targets.push_back(std::move(target));
    }
    // A weight of 2 with a draw of 0.5 gives 2 / 0.69 = 2.9, and a weight of 1 with a draw of 0.9
    // gives 1 / 0.105 = 9.5 and goes first. Heavier controls lead more often, but not always. The
    // limits of the draw keep the logarithm away from zero and infinity.
    std::ranges::stable_sort(targets, std::greater(), &Target::Weight);

    const Rect screen{{}, mGame.App().ScreenSize()};
    std::set<std::string> covered;
    for (Target& target : targets) {
        const Rect rect = ScreenRectOf(*target.Control);
        // A random spot away from the edges, not the centre, so that partly covered controls are
        // tried where they show and where they do not.
        const Vec2 spot{mDice.Range(0.05f, 0.95f), mDice.Range(0.05f, 0.95f)};
        target.Point = rect.At(spot);
        if (covered.contains(target.Screen) || !screen.Contains(target.Point)) continue;
        const auto hits = Stage::HitsAt(target.Point);
        if (hits.empty() || IsTaboo(target.Point)) continue;
        // The control counts as reachable if the first hit is the control or lies within it, or if
        // the event system would hand the press to it.
        if (hits.front().Target->IsWithin(target.Control) || EventSystem::HandlerAt(target.Point) == target.Control)
            return target;
        // This spares a hit test for each control behind a popup.
        const auto isMask = [&](const Hit& hit) { return ScreenRectOf(*hit.Target).Height() >= screen.Height() - 1; };
        // Looks only at what lies before the target's own screen. If one of those hits is as high
        // as the window, give or take 1, the remaining controls of that screen are skipped without
        // a hit test.
        for (const Hit& hit : hits) {
            if (ScreenOf(hit.Target) == target.Screen || !hit.IsInterface) break;
            if (isMask(hit)) covered.insert(target.Screen);
        }
    }
    return std::nullopt;
}

float Monkey::Curiosity(const Target& target) const {
    const auto uses = mUses.find(KindOf(target.Screen, target.Control->Name()));
    const auto bias = BIAS.find(target.Control->Name());
    // An unused control gets 1.83, one used once 0.71 and one used eight times 0.33. The 0.3
    // stands in for the count so that new controls clearly lead.
    const float novelty = 1 / std::sqrt(uses == mUses.end() ? 0.3f : 1.0f + uses->second);
    // Cells go by whether a unit stands on them, not by BIAS; otherwise the many empty ones would
    // draw most of the taps.
    if (const auto cell = target.Control->GetComponent<MapCell>()) return novelty * (cell->MyUnit() ? 1 : 0.03f);
    return novelty * (bias == BIAS.end() ? 1 : bias->second);
}

Vec2 Monkey::Aim(const char* move, const Weigh& weigh) {
    const auto target = Choose(weigh ? weigh : [this](const Target& each) { return Curiosity(each); });
    if (!target) {
        Note(Format("{0} nothing", move));
        return Anywhere();
    }
    Note(Format("{0} {1}/{2}", move, target->Screen, target->Control->Name()));
    // Counted when aimed at, even if the gesture is spared afterwards. A random point, as returned
    // above, counts for no control or screen.
    ++mUses[KindOf(target->Screen, target->Control->Name())];
    mReached.insert(target->Screen);
    return target->Point;
}

Vec2 Monkey::Anywhere() {
    const Vec2 share{mDice.Range(0.0f, 1.0f), mDice.Range(0.0f, 1.0f)};
    return share * Vec2(mGame.App().ScreenSize());
}

void Monkey::Note(std::string move) {
    // Printed before the move is carried out and flushed at once, so the last line survives a
    // crash. It must also come before the string is moved into the trail.
    if (std::getenv("THREEFOLD_TEST_LOG")) std::cout << "monkey: " << move << std::endl;
    mTrail.push_back(std::move(move));
    if (mTrail.size() > TRAIL_LENGTH) mTrail.pop_front();
}

std::string Monkey::Story() const {
    std::string story;
    for (const std::string& move : mTrail) story += move + "; ";
    story += "\nOpen:";
    if (const auto* screens = BQGame::FindModule<UIManager>())
        for (const auto& panel : screens->ActivePanels()) story += " " + panel->GetNode()->Name();
    return story;
}

void SkipToLateGame(GameDriver& game) {
    game.SkipToHome({.PassedChapters = 6, .Diamonds = 200'000}, [](standin::Account& account) {
        for (const ItemType item :
             {ItemType::UnitRefresh, ItemType::SpeedUp, ItemType::EndlessTicket, ItemType::RecastLock})
            account.Grant({{static_cast<int>(item), 5}});
        account.Grant({{static_cast<int>(ItemType::RecastStone), 500}, {PlayerData::DEFAULT_HERO_ID, 500}});
    });
}

void InterceptMessages(std::function<void(const CmdData&)> receive) {
    auto transport = std::make_unique<NetworkWebSocketAndroid>();
    // The reference is taken before ownership passes to the network. Moving the pointer leaves the
    // object where it is, so the reference still holds afterwards.
    NetworkBase& wire = *transport;
    BQNetwork::Instance().SetTransport(std::move(transport));
    wire.ReceiveMsg([receive](const std::string& frame) {
        receive(VardellSerializer::FromFrame(std::vector<std::uint8_t>(frame.begin(), frame.end())));
    });
}

void ExpectScreensShowWhatIsHeld(GameDriver& game) {
    const PlayerData& player = PlayerData::Instance();
    constexpr std::string_view BAR = "UIPanelMain/Content/Btn@Settings/ResBar@Diamond/Count";
    constexpr std::string_view TO_GO = "UIPanelTreasure/Content/ButtonGroup/Txt@GetCount";
    // A reward on show flies its diamonds in as it closes.
    if (game.Find(BAR) && !game.Find("UIPanelReward")) {
        // With 500 diamonds held and 30 still flying, the bar has to read 470. A negative number
        // in flight counts as none.
        const int shown = SaturatingAdd(player.Diamond(), -std::int64_t{std::max(player.DiamondToFly(), 0)});
        EXPECT_EQ(game.Get<Text>(BAR)->GetText(), std::to_string(shown)) << "the diamond bar";
    }
    if (game.Find(TO_GO)) {
        const int toGo = BQGame::GetSettings<GameSettings>().TreasureFullCount - player.TreasureGetCount();
        EXPECT_EQ(game.Get<Text>(TO_GO)->GetText(), BQUtils::GetLangTxt("Main_DrawMore", toGo))
            << "the summons until a golden treasure";
    }
}

void ExpectAgreement(standin::StandInServer& server) {
    PlayerData& player = PlayerData::Instance();
    // Expects rather than asserts, so that one run lists every holding that differs.
    const auto compare = [&](const std::string& what, std::int64_t onClient, std::int64_t onServer) {
        EXPECT_EQ(onClient, onServer) << what;
    };
    server.WithAccount(player.Account(), [&](standin::Account& account) {
        const auto& profile = account.Profile.Value;
        compare("diamonds", player.Diamond(), profile.gold());
        compare("re-rolls", player.ChangeUnitChance(), profile.cardbranch());
        compare("speed-ups", player.SpeedUpCount(), profile.cardacc());
        compare("tickets", player.EndlessTicketCount(), profile.cardchallengead());
        compare("recast stones", player.RecastStoneCount(), profile.numrecaststone());
        compare("recast locks", player.RecastLockCount(), profile.numawakelock());
        compare("draws", player.TreasureGetCount(), profile.cntbw());
        compare("chapters", player.UnlockedChapterCount(), account.ChaptersPassed());
        compare("hero", player.HeroInBattle(), profile.heroid());
        compare("scheme", player.CurSlotSchemeIdx(), profile.cursuitidx());
        // The client counts treasures and hero fragments apart, while the server has one set of
        // items, so the two counts are added for each id.
        for (const auto& [id, count] : profile.itemset())
            compare(Format("item {0}", id), player.GetTreasureCount(id) + player.GetHeroFragmentCount(id), count);
        compare("heroes", player.HeroDic().size(), profile.herolst_size());
        for (const auto& hero : profile.herolst())
            if (player.HasHero(hero.id())) compare("a hero's level", player.HeroDic().at(hero.id()), hero.lvl());
        for (const auto& treasure : profile.treasurelst())
            compare("a treasure's stars", player.GetTreasureInfo(treasure.id())->Star, treasure.lvl());
        // The server keeps a list of worn treasures for each scheme, and the one in use is
        // compared slot by slot, order included.
        const auto& worn = profile.weartreasurelst(profile.cursuitidx()).treasurelst();
        EXPECT_EQ(player.TreasureSlotIDs(), std::vector<int>(worn.begin(), worn.end()));
    });
}

}  // namespace threefold
