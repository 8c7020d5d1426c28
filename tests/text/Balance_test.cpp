// The fights of the adventure, simulated with the creatures' stat lines as the rooms print them
// and the program's own to-hit and saving-throw tables, for the two parties the module is
// written for: three first-level characters and six second-level ones. Each fight is fought
// many times from a fixed seed; a fight whose win rate leaves its band fails the test, so that
// an edit to a stat line that breaks the balance shows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "StatLines.h"
#include "rules/RuleTables.h"
#include "text/Appendix.h"

namespace ironmaw {
namespace {

using testing::StatLine;
using testing::StatLineOf;

// ---- The rules -----------------------------------------------------------------------------

int HitGroupOf(char classKey) {
  switch (classKey) {
    case 'C':
      return 1;
    case 'M':
      return 2;
    case 'F':
      return 3;
    case 'T':
      return 4;
    default:
      return 5;
  }
}

// The d20 roll a class (or a monster, key 0) of a level (hit dice) needs to hit an armour class.
int RollToHit(char classKey, float level, int armourClass) {
  const int group = HitGroupOf(classKey);
  return RollNeeded(group, HitRow(group, level), armourClass);
}

// The roll a class of a level needs to save in a category (1 poison, 5 spell).
int RollToSave(char classKey, int level, int category) {
  return SaveTable[SaveRow(classKey, level)][category];
}

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  int Roll(int low, int high) {
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  int D(int sides) { return Roll(1, sides); }

 private:
  std::mt19937 engine_;
};

// ---- The parties ---------------------------------------------------------------------------

struct Character {
  std::string name;
  char classKey;
  int level;
  int hp;
  int armourClass;
  int damageLow, damageHigh;  // the melee weapon
  bool front;                 // stands in the front rank
  int cures = 0;              // cure light wounds (1d8), a day
  int missiles = 0;           // magic missiles (1d4+1, never miss), a day
  bool throwsOil = false;     // throws the oil flasks of Room #7 when the fight has them
};

// Three first-level characters: a fighter with chain mail and shield and a long sword, a
// cleric with chain mail and shield and a mace, a thief in leather with a short sword.
const std::vector<Character> kSmallParty = {
    {.name = "fighter",
     .classKey = 'F',
     .level = 1,
     .hp = 8,
     .armourClass = 4,
     .damageLow = 1,
     .damageHigh = 8,
     .front = true},
    {.name = "cleric",
     .classKey = 'C',
     .level = 1,
     .hp = 6,
     .armourClass = 4,
     .damageLow = 2,
     .damageHigh = 7,
     .front = true,
     .cures = 1},
    {.name = "thief",
     .classKey = 'T',
     .level = 1,
     .hp = 4,
     .armourClass = 7,
     .damageLow = 1,
     .damageHigh = 6,
     .front = false,
     .throwsOil = true},
};

// Six second-level characters: two fighters (one in banded mail), two clerics, a thief and a
// magic user with a dagger and two magic missiles.
const std::vector<Character> kLargeParty = {
    {.name = "fighter",
     .classKey = 'F',
     .level = 2,
     .hp = 14,
     .armourClass = 3,
     .damageLow = 1,
     .damageHigh = 8,
     .front = true},
    {.name = "fighter",
     .classKey = 'F',
     .level = 2,
     .hp = 11,
     .armourClass = 4,
     .damageLow = 1,
     .damageHigh = 8,
     .front = true},
    {.name = "cleric",
     .classKey = 'C',
     .level = 2,
     .hp = 10,
     .armourClass = 4,
     .damageLow = 2,
     .damageHigh = 7,
     .front = true,
     .cures = 2},
    {.name = "cleric",
     .classKey = 'C',
     .level = 2,
     .hp = 8,
     .armourClass = 4,
     .damageLow = 2,
     .damageHigh = 7,
     .front = true,
     .cures = 2},
    {.name = "thief",
     .classKey = 'T',
     .level = 2,
     .hp = 7,
     .armourClass = 7,
     .damageLow = 1,
     .damageHigh = 6,
     .front = false,
     .throwsOil = true},
    {.name = "magic user",
     .classKey = 'M',
     .level = 2,
     .hp = 5,
     .armourClass = 9,
     .damageLow = 1,
     .damageHigh = 4,
     .front = false,
     .missiles = 2},
};

// ---- The fights ----------------------------------------------------------------------------

// Some creatures of one stat line: the first `count` of its hit points, coming in `arrives`.
struct Group {
  int room;
  std::string name;
  int count;
  int arrives = 1;      // the round they join the fight
  int yieldsAt = 0;     // surrenders or flees at this many hp or fewer (0: by morale only)
  bool leader = false;  // checks morale alone, when down to half his hp
  bool asleep = false;  // hit at +4 until hurt or awake; wakes on a 1 on 1d6 each round
};

// A win-rate band in per cent, low and high included.
struct Band {
  double low;
  double high;
};

struct Fight {
  std::string name;
  bool pathToVesk = false;  // on the only way to Vesk
  std::vector<Group> foes;
  Band smallWins;            // the three first-level characters' win rate
  int frontage = 99;         // how many of each side can fight hand to hand (a doorway: 2)
  int surprise = 0;          // the foes are surprised on 1..surprise of 1d6
  int ambush = 0;            // the party is surprised on 1..ambush of 1d6
  bool strikeLast = false;   // the foes always act after the party (zombies)
  int turnLevel1 = 0;        // the cleric's turning roll on 1d20 at level 1 (0: no turning)
  int turnLevel2 = 0;        // and at level 2
  bool oil = false;          // the three flasks of Room #7
  bool burnsOn = false;      // a foe the oil hits burns until it falls (the zombies)
  bool veskSpells = false;   // hold, fear and the wounding touch
  bool shootsFirst = false;  // Gorund's crossbow (1-6) before he closes
  bool poison = false;       // a bitten character saves vs. poison or is too sick to fight
};

struct Fighter {
  std::string name;
  bool isParty;
  char classKey;  // for hitting and saving; 0 for a monster
  float level;    // class level or hit dice
  char savesAs;
  int saveLevel;
  int hp, maxHp;
  int armourClass;
  int hitBonus;
  int damageLow, damageHigh;
  bool front;
  int cures, missiles;
  bool throwsOil;
  int arrives;
  int yieldsAt;
  bool leader;
  bool asleep;
  int morale;
  int group;         // index of the foe group
  bool out = false;  // dead, fled, surrendered or turned away
  int heldFor = 0;   // rounds left held
  int awayFor = 0;   // rounds left away (afraid, turned)
  int burning = 0;   // fire damage dice still to come
  bool checkedHalf = false;

  bool Up() const { return !out && hp > 0; }
  bool Acts(int round) const { return Up() && round >= arrives && heldFor == 0 && awayFor == 0; }
};

struct Result {
  bool won;
  int rounds;
  bool someoneFell;
};

class Battle {
 public:
  Battle(const Fight& fight, const std::vector<Character>& party, Dice& dice)
      : fight_(fight), dice_(dice) {
    for (const Character& c : party) {
      fighters_.push_back({c.name,
                           true,
                           c.classKey,
                           static_cast<float>(c.level),
                           c.classKey,
                           c.level,
                           c.hp,
                           c.hp,
                           c.armourClass,
                           0,
                           c.damageLow,
                           c.damageHigh,
                           c.front,
                           c.cures,
                           c.missiles,
                           c.throwsOil,
                           1,
                           0,
                           false,
                           false,
                           12,
                           -1});
    }
    for (std::size_t g = 0; g < fight.foes.size(); ++g) {
      const Group& group = fight.foes[g];
      const StatLine creature = StatLineOf(group.room, group.name);
      groupSize_.push_back(group.count);
      for (int i = 0; i < group.count && i < static_cast<int>(creature.hp.size()); ++i) {
        const int hp = creature.hp[i];
        fighters_.push_back(
            {creature.name,
             false,
             creature.hitsAs,
             creature.hitsAs ? static_cast<float>(creature.classLevel) : creature.hitDice,
             creature.savesAs,
             creature.saveLevel,
             hp,
             hp,
             creature.armourClass,
             creature.hitBonus,
             creature.damageLow,
             creature.damageHigh,
             true,
             0,
             0,
             false,
             group.arrives,
             group.yieldsAt,
             group.leader,
             group.asleep,
             creature.morale,
             static_cast<int>(g)});
      }
    }
  }

  Result Run() {
    const bool surprised = fight_.surprise > 0 && dice_.D(6) <= fight_.surprise;
    const bool ambushed = !surprised && fight_.ambush > 0 && dice_.D(6) <= fight_.ambush;
    int turnsLeft = fight_.turnLevel1 > 0 ? 1 : 0;
    int oil = fight_.oil ? 3 : 0;
    int spells = fight_.veskSpells ? 3 : 0;  // hold, fear, wounding touch
    bool shot = !fight_.shootsFirst;
    for (int round = 1; round <= 60; ++round) {
      Tick();
      if (PartyDown()) return {false, round, true};
      if (FoesOut()) return {true, round - 1, SomeoneFell()};
      const bool partyFirst = fight_.strikeLast || dice_.D(6) >= dice_.D(6);
      for (int side = 0; side < 2; ++side) {
        const bool partySide = (side == 0) == partyFirst;
        if (partySide) {
          if (!(ambushed && round == 1)) PartyActs(round, turnsLeft, oil);
        } else if (!(surprised && round == 1)) {
          FoesAct(round, spells, shot);
        }
        Morale();
        if (PartyDown()) return {false, round, true};
        if (FoesOut()) return {true, round, SomeoneFell()};
      }
    }
    return {false, 60, SomeoneFell()};
  }

 private:
  void Tick() {
    for (Fighter& f : fighters_) {
      if (f.heldFor > 0) --f.heldFor;
      if (f.awayFor > 0 && --f.awayFor == 0 && !f.isParty && f.hp > 0) f.out = false;
      if (f.burning > 0 && f.Up()) {
        --f.burning;
        Hurt(f, dice_.D(6));
      }
    }
  }

  bool PartyDown() const {
    return std::none_of(fighters_.begin(), fighters_.end(),
                        [](const Fighter& f) { return f.isParty && f.Up(); });
  }
  bool SomeoneFell() const {
    return std::any_of(fighters_.begin(), fighters_.end(),
                       [](const Fighter& f) { return f.isParty && f.hp <= 0; });
  }
  // No foe is left who fights now or will come, nor one turned away who will come back.
  bool FoesOut() const {
    return std::none_of(fighters_.begin(), fighters_.end(), [](const Fighter& f) {
      return !f.isParty && f.hp > 0 && (!f.out || f.awayFor > 0);
    });
  }

  void Hurt(Fighter& f, int damage) {
    f.hp -= damage;
    f.asleep = false;
    if (f.hp > 0 && f.yieldsAt > 0 && f.hp <= f.yieldsAt) f.out = true;
  }

  std::vector<Fighter*> Standing(bool party, int round, bool frontOnly) {
    std::vector<Fighter*> list;
    for (Fighter& f : fighters_) {
      if (f.isParty != party || !f.Up() || f.awayFor > 0 || round < f.arrives) continue;
      list.push_back(&f);
    }
    if (frontOnly && static_cast<int>(list.size()) > fight_.frontage) {
      std::stable_partition(list.begin(), list.end(), [](Fighter* f) { return f->front; });
      list.resize(fight_.frontage);
    }
    return list;
  }

  void Attack(Fighter& attacker, Fighter& target, int low, int high, int bonus) {
    int needed = RollToHit(attacker.classKey, attacker.level, target.armourClass) - bonus;
    if (target.heldFor > 0 || target.asleep) needed -= 4;
    if (dice_.D(20) < needed) return;
    Hurt(target, dice_.Roll(low, high));
    if (fight_.poison && !attacker.isParty && target.Up() &&
        dice_.D(20) < RollToSave(target.savesAs, target.saveLevel, 1)) {
      target.out = true;
    }
  }

  void PartyActs(int round, int& turnsLeft, int& oil) {
    std::vector<Fighter*> melee = Standing(true, round, true);
    for (Fighter* c : Standing(true, round, false)) {
      if (!c->Acts(round)) continue;
      std::vector<Fighter*> foes = Standing(false, round, false);
      if (foes.empty()) return;
      // The careful party strikes the weakest foe first, to cut down the foes' blows.
      Fighter* target = *std::min_element(foes.begin(), foes.end(),
                                          [](Fighter* a, Fighter* b) { return a->hp < b->hp; });
      const bool inMelee = std::find(melee.begin(), melee.end(), c) != melee.end();
      if (c->classKey == 'C' && turnsLeft > 0) {
        --turnsLeft;
        const int needed = c->level >= 2 ? fight_.turnLevel2 : fight_.turnLevel1;
        if (dice_.D(20) >= needed) {
          int turned = dice_.D(6);
          for (Fighter* f : foes) {
            if (turned-- <= 0) break;
            f->out = true;
            f->awayFor = 10;  // they flee for a turn, then come back
          }
        }
        continue;
      }
      if (c->cures > 0) {
        Fighter* hurt = nullptr;
        for (Fighter& f : fighters_) {
          if (f.isParty && f.Up() && f.hp * 3 <= f.maxHp && (!hurt || f.hp < hurt->hp)) hurt = &f;
        }
        if (hurt) {
          --c->cures;
          hurt->hp = std::min(hurt->maxHp, hurt->hp + dice_.D(8));
          continue;
        }
      }
      if (c->missiles > 0) {
        --c->missiles;
        Hurt(*target, dice_.D(4) + 1);
        continue;
      }
      if (c->throwsOil && oil > 0) {
        --oil;
        if (dice_.D(20) >= RollToHit(c->classKey, c->level, 10)) {
          Hurt(*target, dice_.D(6) + dice_.D(6));
          // The dead burn on until they fall; anything else for one more round.
          if (target->Up()) target->burning = fight_.burnsOn ? 99 : 1;
        }
        continue;
      }
      if (inMelee) {
        Attack(*c, *target, c->damageLow, c->damageHigh, 0);
      } else {
        Attack(*c, *target, 1, 4, 0);  // a sling from the second rank
      }
    }
  }

  void FoesAct(int round, int& spells, bool& shot) {
    std::vector<Fighter*> targets = Standing(true, round, fight_.frontage < 99);
    std::vector<Fighter*> melee = Standing(false, round, true);
    for (Fighter* m : Standing(false, round, false)) {
      if (!m->Acts(round) || m->asleep) {
        if (m->asleep && dice_.D(6) == 1) m->asleep = false;
        continue;
      }
      targets = Standing(true, round, fight_.frontage < 99);
      if (targets.empty()) return;
      // The strongest-looking foe first: the one with the most hit points left.
      Fighter* strongest = *std::max_element(targets.begin(), targets.end(),
                                             [](Fighter* a, Fighter* b) { return a->hp < b->hp; });
      Fighter* target = targets[dice_.Roll(0, static_cast<int>(targets.size()) - 1)];
      if (m->classKey == 'C' && spells > 0) {
        if (spells == 3) {  // hold: save vs. spell or held for 3 rounds
          if (dice_.D(20) < RollToSave(strongest->savesAs, strongest->saveLevel, 5)) {
            strongest->heldFor = 3 + 1;
          }
        } else if (spells == 2) {  // fear: save vs. spell or flee for 1d4 rounds
          if (dice_.D(20) < RollToSave(target->savesAs, target->saveLevel, 5)) {
            target->awayFor = dice_.D(4) + 1;
          }
        } else {  // the wounding touch: a hit roll, 1d8
          Attack(*m, *target, 1, 8, 0);
        }
        --spells;
        continue;
      }
      if (!shot && m->classKey == 'F') {
        shot = true;
        Attack(*m, *target, 1, 6, 0);
        continue;
      }
      const bool inMelee = std::find(melee.begin(), melee.end(), m) != melee.end();
      if (!inMelee) continue;
      if (m->classKey == 'F') target = strongest;
      Attack(*m, *target, m->damageLow, m->damageHigh, m->hitBonus);
    }
  }

  // A group checks its morale (2d6 above ML: it flees or yields) when its first falls and when
  // half are down; a leader alone when he is down to half his hit points.
  void Morale() {
    for (std::size_t g = 0; g < groupSize_.size(); ++g) {
      int down = 0, left = 0;
      for (const Fighter& f : fighters_) {
        if (f.isParty || f.group != static_cast<int>(g)) continue;
        if (f.hp <= 0)
          ++down;
        else if (!f.out)
          ++left;
      }
      if (left == 0) continue;
      const int stage = down * 2 >= groupSize_[g] ? 2 : down >= 1 ? 1 : 0;
      if (groupStage_.size() <= g) groupStage_.resize(g + 1, 0);
      for (; groupStage_[g] < stage; ++groupStage_[g]) {
        if (dice_.D(6) + dice_.D(6) <= MoraleOf(static_cast<int>(g))) continue;
        for (Fighter& f : fighters_) {
          if (!f.isParty && f.group == static_cast<int>(g) && f.hp > 0) f.out = true;
        }
      }
    }
    for (Fighter& f : fighters_) {
      if (f.isParty || !f.leader || !f.Up() || f.checkedHalf || f.hp * 2 > f.maxHp) continue;
      f.checkedHalf = true;
      if (dice_.D(6) + dice_.D(6) > f.morale) f.out = true;
    }
  }

  int MoraleOf(int g) const {
    for (const Fighter& f : fighters_) {
      if (!f.isParty && f.group == g) return f.leader ? 12 : f.morale;
    }
    return 12;
  }

  const Fight& fight_;
  Dice& dice_;
  std::vector<Fighter> fighters_;
  std::vector<int> groupSize_;
  std::vector<int> groupStage_;
};

struct Rates {
  double win;
  double oneRound;
  double fell;
  double rounds;
};

Rates Simulate(const Fight& fight, const std::vector<Character>& party, std::uint32_t seed) {
  constexpr int kRuns = 4000;
  Dice dice(seed);
  int wins = 0, oneRound = 0, fell = 0, rounds = 0;
  for (int run = 0; run < kRuns; ++run) {
    Battle battle(fight, party, dice);
    const Result result = battle.Run();
    wins += result.won;
    oneRound += result.won && result.rounds <= 1;
    fell += result.someoneFell;
    rounds += result.rounds;
  }
  return {100.0 * wins / kRuns, 100.0 * oneRound / kRuns, 100.0 * fell / kRuns,
          static_cast<double>(rounds) / kRuns};
}

// The fights as the rooms tell them, each taken fresh (the party rested, its spells back),
// with the tactics the rooms give a careful small party. The bands are those of the three
// first-level characters: at least 60 % on the way to Vesk; elsewhere the rate the module's
// advice promises (a fight it tells a small party to avoid stays one they lose).
std::vector<Fight> Fights() {
  return {
      {.name = "Room #1: Gorund alone, at the secret door",
       .pathToVesk = true,
       .foes = {{.room = 10, .name = "Gorund", .count = 1, .yieldsAt = 6, .leader = true}},
       .smallWins = {60, 100}},
      {.name = "Room #8: zombies at the door, turned, burned",
       .pathToVesk = true,
       .foes = {{.room = 8, .name = "Zombie", .count = 4}},
       .smallWins = {60, 100},
       .frontage = 2,
       .strikeLast = true,
       .turnLevel1 = 10,
       .turnLevel2 = 7,
       .oil = true,
       .burnsOn = true},
      {.name = "Room #11: Vesk alone, warned",
       .pathToVesk = true,
       .foes = {{.room = 11, .name = "Vesk", .count = 1, .yieldsAt = 4, .leader = true}},
       .smallWins = {60, 100},
       .veskSpells = true},
      {.name = "Room #10: Gorund, Vesk in round 4",
       .foes =
           {{.room = 10, .name = "Gorund", .count = 1, .yieldsAt = 6, .leader = true},
            {.room = 11, .name = "Vesk", .count = 1, .arrives = 4, .yieldsAt = 4, .leader = true}},
       .smallWins = {0, 59},
       .veskSpells = true,
       .shootsFirst = true},
      {.name = "Room #2: three orcs, the gong stopped",
       .foes = {{.room = 2, .name = "Orc", .count = 3}},
       .smallWins = {70, 100},
       .surprise = 3},
      {.name = "Room #3: two orcs (a small party's)",
       .foes = {{.room = 3, .name = "Orc", .count = 2}},
       .smallWins = {70, 100}},
      {.name = "Room #3: four orcs",
       .foes = {{.room = 3, .name = "Orc", .count = 4}},
       .smallWins = {0, 100}},
      {.name = "Room #4: four orcs waking",
       .foes = {{.room = 4, .name = "Orc", .count = 4, .arrives = 2}},
       .smallWins = {70, 100}},
      {.name = "Room #6: Grukk and his guards",
       .foes = {{.room = 6, .name = "Grukk", .count = 1, .arrives = 2, .leader = true},
                {.room = 6, .name = "Orc", .count = 2}},
       .smallWins = {0, 50}},
      {.name = "Room #6: Grukk asleep, no guards (a small party's)",
       .foes = {{.room = 6, .name = "Grukk", .count = 1, .leader = true, .asleep = true}},
       .smallWins = {60, 100}},
      {.name = "Room #7: six giant rats",
       .foes = {{.room = 7, .name = "Giant rat", .count = 6}},
       .smallWins = {80, 100}},
      {.name = "Room #14: two giant centipedes",
       .foes = {{.room = 14, .name = "Giant centipede", .count = 2}},
       .smallWins = {80, 100},
       .ambush = 3,
       .poison = true},
      {.name = "Room #15: three skeletons",
       .foes = {{.room = 15, .name = "Skeleton", .count = 3}},
       .smallWins = {70, 100},
       .turnLevel1 = 7,
       .turnLevel2 = 4},
      {.name = "Room #17: the ogre awake",
       .foes = {{.room = 17, .name = "Ogre", .count = 1, .leader = true}},
       .smallWins = {0, 50}},
  };
}

// The appendix's table of the fights: "| #8 | zombies at the door | 64 | 62 | 99 | 0 | 3 |", by the
// fight's name as the list above gives it ("Room #8: zombies at the door").
std::map<std::string, std::vector<int>> AppendixFigures() {
  static const std::regex row(
      R"(\| (#\d+) \| ([^|]+) \| (\d+) \| (\d+) \| (\d+) \| (\d+) \| (\d+) \|)");
  std::map<std::string, std::vector<int>> figures;
  for (const AppendixSection& section : ModuleAppendix()) {
    for (std::string_view paragraph : section.paragraphs) {
      const std::string text(paragraph);
      std::smatch match;
      if (!std::regex_match(text, match, row)) continue;
      figures["Room " + match[1].str() + ": " + match[2].str()] = {
          std::stoi(match[3]), std::stoi(match[4]), std::stoi(match[5]), std::stoi(match[6]),
          std::stoi(match[7])};
    }
  }
  return figures;
}

TEST(BalanceTest, FightsStayInTheirBands) {
  const std::map<std::string, std::vector<int>> printed = AppendixFigures();
  EXPECT_EQ(printed.size(), Fights().size()) << "the appendix's table has a row for each fight";
  std::printf("%-46s %6s %6s %6s %5s | %6s %6s %6s %5s\n", "fight (per cent; mean rounds)", "3 win",
              "1 rnd", "fell", "rnds", "6 win", "1 rnd", "fell", "rnds");
  std::uint32_t seed = 1;
  for (const Fight& fight : Fights()) {
    SCOPED_TRACE(fight.name);
    const Rates small = Simulate(fight, kSmallParty, seed++);
    const Rates large = Simulate(fight, kLargeParty, seed++);
    std::printf("%-46s %5.1f%% %5.1f%% %5.1f%% %5.1f | %5.1f%% %5.1f%% %5.1f%% %5.1f\n",
                fight.name.c_str(), small.win, small.oneRound, small.fell, small.rounds, large.win,
                large.oneRound, large.fell, large.rounds);
    EXPECT_GE(small.win, fight.smallWins.low);
    EXPECT_LE(small.win, fight.smallWins.high);
    if (fight.pathToVesk) {
      EXPECT_GE(small.win, 60.0);
    }
    // Six second-level characters win, but not at once: no fight is theirs in one round.
    EXPECT_GE(large.win, 90.0);
    EXPECT_LT(large.oneRound, 90.0);
    // The appendix prints these figures, rounded: the small party's wins and losses of a
    // character, the large party's wins, wins in one round and losses of a character.
    const auto row = printed.find(fight.name);
    if (row == printed.end()) {
      ADD_FAILURE() << "the appendix has no row for this fight";
      continue;
    }
    EXPECT_NEAR(row->second[0], small.win, 1.0);
    EXPECT_NEAR(row->second[1], small.fell, 1.0);
    EXPECT_NEAR(row->second[2], large.win, 1.0);
    EXPECT_NEAR(row->second[3], large.oneRound, 1.0);
    EXPECT_NEAR(row->second[4], large.fell, 1.0);
  }
}

}  // namespace
}  // namespace ironmaw
