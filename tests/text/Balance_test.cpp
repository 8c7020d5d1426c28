// The fights of the adventure, simulated with the creatures' stat lines as the rooms print them
// and the program's own to-hit and saving-throw tables, for the two parties the module is
// written for: three first-level characters with the town's man-at-arms, and six second-level
// ones. Each fight is fought many times from a fixed seed; a fight whose win rate leaves its
// band fails the test, so that an edit to a stat line that breaks the balance shows at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "StatLines.h"
#include "rules/RuleTables.h"
#include "text/Appendix.h"
#include "text/RoomText.h"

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

// The rule for 0 hit points (Appendix A, "Dying"): a character at 0 hp or below is down and
// does nothing; each round after the one he fell in that no friend spends binding him, he loses
// 1 hp more; at this figure or below he is dead. A friend's round of binding or any cure saves
// him (a cure puts him back on his feet with its 1d8 hp); bound, he wakes with 1 hp after a full
// day's rest. A party all down is slain by its foes.
constexpr int kDeadAt = -4;
constexpr bool kFallBack = true;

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
  int morale = 12;            // the characters never flee; a hireling has his ML
};

// The man-at-arms the town lends a small party, by his stat line in Appendix C: "Man-at-arms
// (1): AC 6, HD 1 (fighter level 1), hp 8, Att 1 spear (1-6), saves as F1, ML 8, XP none".
Character ManAtArms() {
  static const std::regex line(
      R"(Man-at-arms \(1\): AC (\d+), HD \d+ \(fighter level (\d+)\), hp (\d+), )"
      R"(Att 1 spear \((\d+)-(\d+)\), saves as F(\d+), ML (\d+), XP none)");
  std::string text;
  for (const AppendixSection& section : ModuleAppendix()) {
    for (std::string_view paragraph : section.paragraphs) text += paragraph;
  }
  std::smatch match;
  if (!std::regex_search(text, match, line)) {
    ADD_FAILURE() << "Appendix C gives no full stat line for the man-at-arms";
    return {};
  }
  EXPECT_EQ(match[2], match[6]) << "the man-at-arms saves as the fighter he is";
  return {.name = "man-at-arms",
          .classKey = 'F',
          .level = std::stoi(match[2]),
          .hp = std::stoi(match[3]),
          .armourClass = std::stoi(match[1]),
          .damageLow = std::stoi(match[4]),
          .damageHigh = std::stoi(match[5]),
          .front = true,
          .morale = std::stoi(match[7])};
}

// Three first-level characters: a fighter with chain mail and shield and a long sword, a
// cleric with chain mail and shield and a mace, a thief in leather with a short sword; and the
// man-at-arms.
std::vector<Character> SmallParty() {
  return {{.name = "fighter",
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
          ManAtArms()};
}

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

// Some creatures of one stat line: `count` of its hit points from the `from`-th on, coming in
// `arrives`.
struct Group {
  int room;
  std::string name;
  int count;
  int from = 0;            // the first of the stat line's hit points they take
  int arrives = 1;         // the round they join the fight
  int yieldsAt = 0;        // surrenders or flees at this many hp or fewer (0: by morale only)
  bool leader = false;     // checks morale alone, when down to half his hp
  bool asleep = false;     // hit at +4 until hurt or awake; wakes on a 1 on 1d6 each round
  int extraHp = 0;         // the hit points of each creature beyond the stat line's own
  bool allRaised = false;  // every one has extraHp (zombies raised since), none the line's own
};

// A win-rate band in per cent, low and high included.
struct Band {
  double low;
  double high;
};

struct Fight {
  std::string name;
  // Whether the rooms set the fight up for each party; the appendix prints "-" for the other,
  // though the fight is still simulated and kept in its band.
  bool smallMeets = true;
  bool largeMeets = true;
  bool pathToVesk = false;  // on the only way to Vesk
  std::vector<Group> foes;
  Band smallWins;       // the three first-level characters' win rate
  bool climax = false;  // six second-level characters win it in one round seldom, and can die
  std::vector<Group> largeFoes = {};  // the foes for five or six characters, when they differ
  int frontage = 99;                  // how many of each side can fight hand to hand (a doorway: 2)
  bool line = false;                  // a small party fights in a line (Appendix C's advice)
  int surprise = 0;                   // the foes are surprised on 1..surprise of 1d6
  int ambush = 0;                     // the party is surprised on 1..ambush of 1d6
  bool strikeLast = false;            // the foes always act after the party (zombies)
  int turnLevel1 = 0;        // the cleric's turning roll on 1d20 at level 1 (0: no turning)
  int turnLevel2 = 0;        // and at level 2
  bool oil = false;          // the three flasks of Room #7
  bool burnsOn = false;      // a foe the oil hits burns until it falls (the zombies)
  bool veskSpells = false;   // hold, fear and the wounding touch
  bool shootsFirst = false;  // Gorund's crossbow (1-6) before he closes
  bool poison = false;       // a bitten character saves vs. poison or is too sick to fight
};

// A character between fights: his hit points (0 or below while he lies bound, unconscious),
// the cures he has left today, and whether he is dead.
struct Member {
  Character character;
  int hp;
  int cures;
  bool dead = false;
};

std::vector<Member> Fresh(const std::vector<Character>& party) {
  std::vector<Member> members;
  members.reserve(party.size());
  for (const Character& c : party) members.push_back({c, c.hp, c.cures});
  return members;
}

struct Fighter {
  std::string name;
  bool isParty;
  char classKey;  // for hitting and saving; 0 for a monster
  float level;    // class level or hit dice
  float hitDice;  // a foe's hit dice, for his hit rolls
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
  int group;         // index of the foe group; for a character, his index in the party
  bool out = false;  // dead, fled, surrendered or turned away
  int heldFor = 0;   // rounds left held
  int awayFor = 0;   // rounds left away (afraid, turned)
  int burning = 0;   // fire damage dice still to come
  int wokeIn = 0;    // the round a blow woke him in
  bool checkedHalf = false;
  bool fell = false;   // a character brought to 0 hp or below in this fight
  int fellRound = 0;   // the round he fell in
  bool bound = false;  // a friend has bound his wounds
  bool dead = false;

  bool Up() const { return !out && hp > 0; }
  bool Acts(int round) const { return Up() && round >= arrives && heldFor == 0 && awayFor == 0; }
  bool Dying() const { return isParty && hp <= 0 && !dead && !bound; }
};

struct Result {
  bool won;
  int rounds;
  bool someoneDown;
  bool someoneDead;
  std::vector<Member> party;  // as the fight leaves them
  int oilLeft;
};

class Battle {
 public:
  Battle(const Fight& fight, const std::vector<Member>& party, int oil, Dice& dice)
      : fight_(fight),
        dice_(dice),
        party_(party),
        oil_(oil),
        line_(party.size() < 5 && fight.line) {
    for (std::size_t i = 0; i < party.size(); ++i) {
      const Member& m = party[i];
      if (m.dead || m.hp <= 0) continue;  // the dead and the unconscious stay behind
      const Character& c = m.character;
      // A small party's line (Appendix C): one below half his hit points when the fight begins
      // fights from the second rank, with a sling.
      const bool front = c.front && !(line_ && m.hp * 2 < c.hp);
      fighters_.push_back({c.name,
                           true,
                           c.classKey,
                           static_cast<float>(c.level),
                           static_cast<float>(c.level),
                           c.classKey,
                           c.level,
                           m.hp,
                           c.hp,
                           c.armourClass,
                           0,
                           c.damageLow,
                           c.damageHigh,
                           front,
                           m.cures,
                           c.missiles,
                           c.throwsOil,
                           1,
                           0,
                           false,
                           false,
                           c.morale,
                           static_cast<int>(i)});
    }
    const bool large = party.size() >= 5 && !fight.largeFoes.empty();
    const std::vector<Group>& foes = large ? fight.largeFoes : fight.foes;
    for (std::size_t g = 0; g < foes.size(); ++g) {
      const Group& group = foes[g];
      const StatLine creature = StatLineOf(group.room, group.name);
      groupSize_.push_back(group.count);
      for (int i = 0; i < group.count; ++i) {
        const int at = group.from + i;
        const int hp = at < static_cast<int>(creature.hp.size()) && !group.allRaised
                           ? creature.hp[at]
                           : group.extraHp;
        if (hp <= 0) break;
        fighters_.push_back(
            {creature.name,
             false,
             creature.hitsAs,
             creature.hitsAs ? static_cast<float>(creature.classLevel) : creature.hitDice,
             creature.hitDice,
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
    int oil = fight_.oil ? oil_ : 0;
    const int oilBefore = oil;
    int spells = fight_.veskSpells ? 3 : 0;  // hold, fear, wounding touch
    bool shot = !fight_.shootsFirst;
    for (round_ = 1; round_ <= 60; ++round_) {
      Tick();
      if (PartyDown()) return Lost(oilBefore - oil);
      if (FoesOut()) return Won(round_ - 1, oilBefore - oil);
      const bool partyFirst = fight_.strikeLast || dice_.D(6) >= dice_.D(6);
      for (int side = 0; side < 2; ++side) {
        const bool partySide = (side == 0) == partyFirst;
        if (partySide) {
          if (!(ambushed && round_ == 1)) PartyActs(round_, turnsLeft, oil);
        } else if (!(surprised && round_ == 1)) {
          FoesAct(round_, spells, shot);
        }
        Morale();
        if (PartyDown()) return Lost(oilBefore - oil);
        if (FoesOut()) return Won(round_, oilBefore - oil);
      }
      Bleed();
      if (FallsBack()) return Lost(oilBefore - oil);
    }
    return Lost(oilBefore - oil);
  }

 private:
  // The fight is over and won: those still standing bind the dying, one each a round, the
  // nearest to death first; the others bleed on.
  Result Won(int rounds, int oilUsed) {
    BindTheDying();
    return Ended(true, rounds, oilUsed);
  }

  void BindTheDying() {
    const long binders = std::count_if(fighters_.begin(), fighters_.end(),
                                       [](const Fighter& f) { return f.isParty && f.Up(); });
    for (++round_;; ++round_) {
      std::vector<Fighter*> dying;
      for (Fighter& f : fighters_) {
        if (f.Dying()) dying.push_back(&f);
      }
      if (dying.empty()) break;
      std::stable_sort(dying.begin(), dying.end(),
                       [](Fighter* a, Fighter* b) { return a->hp < b->hp; });
      for (long i = 0; i < binders && i < static_cast<long>(dying.size()); ++i) {
        dying[i]->bound = true;
      }
      Bleed();
    }
  }

  // Every character is down: the foes slay them all. (A fight still going after 60 rounds is
  // lost too, but those standing bind the dying.)
  Result Lost(int oilUsed) {
    if (PartyDown()) {
      for (Fighter& f : fighters_) {
        if (f.isParty && f.hp <= 0) f.dead = true;
      }
    } else {
      BindTheDying();
    }
    return Ended(false, round_, oilUsed);
  }

  Result Ended(bool won, int rounds, int oilUsed) {
    Result result{won, rounds, false, false, party_, oil_ - oilUsed};
    for (const Fighter& f : fighters_) {
      if (!f.isParty) continue;
      result.someoneDown |= f.fell;
      result.someoneDead |= f.dead;
      Member& m = result.party[f.group];
      m.hp = f.hp;
      m.cures = f.cures;
      m.dead = f.dead;
    }
    return result;
  }

  // At the end of each round, every character down since an earlier round whom no friend has
  // bound loses 1 hp more.
  void Bleed() {
    for (Fighter& f : fighters_) {
      if (!f.Dying() || f.fellRound >= round_) continue;
      if (--f.hp <= kDeadAt) f.dead = true;
    }
  }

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

  // The careful party falls back at the end of a round once half of it has fallen (Appendix C,
  // Retreats): those standing carry the fallen away, binding them, and the fight is lost.
  bool FallsBack() const {
    int fallen = 0, members = 0;
    for (const Fighter& f : fighters_) {
      if (!f.isParty) continue;
      ++members;
      fallen += f.hp <= 0;
    }
    return kFallBack && fallen * 2 >= members;
  }

  bool PartyDown() const {
    return std::none_of(fighters_.begin(), fighters_.end(),
                        [](const Fighter& f) { return f.isParty && f.Up(); });
  }
  // No foe is left who fights now or will come, nor one turned away who will come back.
  bool FoesOut() const {
    return std::none_of(fighters_.begin(), fighters_.end(), [](const Fighter& f) {
      return !f.isParty && f.hp > 0 && (!f.out || f.awayFor > 0);
    });
  }

  void Hurt(Fighter& f, int damage) {
    const bool wasUp = f.hp > 0;
    f.hp -= damage;
    if (f.asleep) f.wokeIn = round_;  // rule A4: woken by a blow, he acts from the next round
    f.asleep = false;
    if (f.isParty) {
      if (wasUp && f.hp <= 0) {
        f.fell = true;
        f.fellRound = round_;
      }
      if (f.hp <= kDeadAt) f.dead = true;
    }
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
    // Rule A10: every foe, Gorund and Vesk too, hits on the monsters' row for its hit dice.
    int needed =
        (attacker.isParty ? RollToHit(attacker.classKey, attacker.level, target.armourClass)
                          : RollToHit(0, attacker.hitDice, target.armourClass)) -
        bonus;
    if (target.heldFor > 0 || target.asleep) needed -= 4;
    if (dice_.D(20) < needed) return;
    // Rule A4: a blow at a sleeper does double damage.
    Hurt(target, dice_.Roll(low, high) * (target.asleep ? 2 : 1));
    if (fight_.poison && !attacker.isParty && target.Up() &&
        dice_.D(20) < RollToSave(target.savesAs, target.saveLevel, 1)) {
      target.out = true;
    }
  }

  void PartyActs(int round, int& turnsLeft, int& oil) {
    std::vector<Fighter*> melee = Standing(true, round, true);
    if (LineHolds(round)) std::erase_if(melee, [](Fighter* f) { return !f->front; });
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
      // A friend down and dying: a cure puts him back on his feet; without one, a character
      // out of the melee binds him, and anyone does when he would die at the round's end.
      Fighter* dying = nullptr;
      for (Fighter& f : fighters_) {
        if (f.Dying() && (!dying || f.hp < dying->hp)) dying = &f;
      }
      if (dying && c->cures > 0) {
        --c->cures;
        dying->hp = dice_.D(8);
        continue;
      }
      if (dying && (!inMelee || dying->hp <= kDeadAt + 1)) {
        dying->bound = true;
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

  // A small party fighting in a line (Appendix C: in the orcs' rooms) holds the foes off its
  // second rank while as many of its front rank stand as there are foes awake in the melee:
  // their blows fall on the front rank, and those behind use their slings. One foe more, and
  // the second rank is in the melee too.
  bool LineHolds(int round) {
    if (!line_) return false;
    const std::vector<Fighter*> party = Standing(true, round, false);
    const std::vector<Fighter*> foes = Standing(false, round, true);
    const auto front =
        std::count_if(party.begin(), party.end(), [](Fighter* f) { return f->front; });
    return front > 0 && front >= std::count_if(foes.begin(), foes.end(), [&](Fighter* m) {
                          return m->Acts(round) && !m->asleep;
                        });
  }

  void FoesAct(int round, int& spells, bool& shot) {
    std::vector<Fighter*> targets = Standing(true, round, fight_.frontage < 99);
    std::vector<Fighter*> melee = Standing(false, round, true);
    for (Fighter* m : Standing(false, round, false)) {
      if (!m->Acts(round) || m->asleep || m->wokeIn == round) {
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
      if (!target->front && LineHolds(round)) {
        std::erase_if(targets, [](Fighter* f) { return !f->front; });
        target = targets[dice_.Roll(0, static_cast<int>(targets.size()) - 1)];
      }
      if (m->classKey == 'F') target = strongest;
      Attack(*m, *target, m->damageLow, m->damageHigh, m->hitBonus);
    }
  }

  // A group checks its morale (2d6 above ML: it flees or yields) when its first falls and when
  // half are down; a leader alone when he is down to half his hit points, unless his room
  // gives him his own point (rule A3: Gorund's 6 hp, Vesk's 4 replace the roll). The party's
  // hireling checks his when the party loses its first and when half of it is down, and runs.
  void Morale() {
    int partyDown = 0;
    int partySize = 0;
    for (const Fighter& f : fighters_) {
      if (!f.isParty) continue;
      ++partySize;
      partyDown += f.hp <= 0 || f.out;
    }
    const int partyStage = partyDown * 2 >= partySize ? 2 : partyDown >= 1 ? 1 : 0;
    for (; partyStage_ < partyStage; ++partyStage_) {
      for (Fighter& f : fighters_) {
        if (f.isParty && f.Up() && f.morale < 12 && dice_.D(6) + dice_.D(6) > f.morale) {
          f.out = true;
        }
      }
    }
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
      if (f.isParty || !f.leader || f.yieldsAt > 0 || !f.Up() || f.checkedHalf ||
          f.hp * 2 > f.maxHp) {
        continue;
      }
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
  std::vector<Member> party_;
  int oil_;
  bool line_;  // a small party in a line, its front rank shielding its second
  int round_ = 0;
  std::vector<Fighter> fighters_;
  std::vector<int> groupSize_;
  std::vector<int> groupStage_;
  int partyStage_ = 0;
};

constexpr int kRuns = 4000;

// Per cent of the runs: won, won in one round, someone down, someone dead; and mean rounds.
struct Rates {
  double win;
  double oneRound;
  double down;
  double dead;
  double rounds;
};

Rates Simulate(const Fight& fight, const std::vector<Character>& party, std::uint32_t seed) {
  Dice dice(seed);
  int wins = 0, oneRound = 0, down = 0, dead = 0, rounds = 0;
  for (int run = 0; run < kRuns; ++run) {
    Battle battle(fight, Fresh(party), 3, dice);
    const Result result = battle.Run();
    wins += result.won;
    oneRound += result.won && result.rounds <= 1;
    down += result.someoneDown;
    dead += result.someoneDead;
    rounds += result.rounds;
  }
  return {100.0 * wins / kRuns, 100.0 * oneRound / kRuns, 100.0 * down / kRuns,
          100.0 * dead / kRuns, static_cast<double>(rounds) / kRuns};
}

// The hit points of a zombie Vesk raises, as Room #9 gives them ("the zombie (9 hp)").
int RaisedZombieHp() {
  static const std::regex raised(R"(zombie \((\d+) hp\))");
  for (std::string_view line : RoomText[8]) {
    const std::string text(line);
    std::smatch match;
    if (std::regex_search(text, match, raised)) return std::stoi(match[1]);
  }
  ADD_FAILURE() << "Room #9 gives no hit points for a raised zombie";
  return 0;
}

// The hit points of each of the two zombies more that five or six characters meet in Room #8,
// as its line gives them after the stat line's own ("Five or six: six zombies, 9 hp each").
int ExtraZombieHp() {
  static const std::regex extra(R"(Five or six: six zombies, (\d+) hp each)");
  for (std::string_view line : RoomText[7]) {
    const std::string text(line);
    std::smatch match;
    if (!std::regex_search(text, match, extra)) continue;
    return std::stoi(match[1]);
  }
  ADD_FAILURE() << "Room #8 gives no hit points for the big party's two zombies more";
  return 0;
}

// The fights as the rooms tell them, each taken fresh (the party rested, its spells back),
// with the tactics the rooms give a careful small party (in the orcs' rooms, a line). The bands are
// those of the three first-level characters: at least 75 % on the way to Vesk; elsewhere the rate
// the module's advice promises (a fight it tells a small party to avoid stays one they lose).
std::vector<Fight> Fights() {
  return {
      {.name = "Room #1: Gorund alone, at the secret door",
       .largeMeets = false,
       .pathToVesk = true,
       .foes = {{.room = 10, .name = "Gorund", .count = 1, .yieldsAt = 6, .leader = true}},
       .smallWins = {75, 100}},
      {.name = "Room #8: zombies at the door, turned, burned",
       .pathToVesk = true,
       .foes = {{.room = 8, .name = "Zombie", .count = 4}},
       .smallWins = {75, 100},
       .largeFoes = {{.room = 8, .name = "Zombie", .count = 6, .extraHp = ExtraZombieHp()}},
       .frontage = 2,
       .strikeLast = true,
       .turnLevel1 = 10,
       .turnLevel2 = 7,
       .oil = true,
       .burnsOn = true},
      {.name = "Room #11: Vesk alone, warned",
       .largeMeets = false,
       .pathToVesk = true,
       .foes = {{.room = 11, .name = "Vesk", .count = 1, .yieldsAt = 4, .leader = true}},
       .smallWins = {85, 95},
       .veskSpells = true},
      {.name = "Room #10: Gorund, Vesk in round 4; six: both from round 1",
       .foes =
           {{.room = 10, .name = "Gorund", .count = 1, .yieldsAt = 6, .leader = true},
            {.room = 11, .name = "Vesk", .count = 1, .arrives = 4, .yieldsAt = 4, .leader = true}},
       .smallWins = {0, 85},
       .climax = true,
       .largeFoes = {{.room = 10, .name = "Gorund", .count = 1, .yieldsAt = 6, .leader = true},
                     {.room = 11, .name = "Vesk", .count = 1, .yieldsAt = 4, .leader = true}},
       .veskSpells = true,
       .shootsFirst = true},
      {.name = "Room #2: three orcs, the gong stopped",
       .foes = {{.room = 2, .name = "Orc", .count = 3}},
       .smallWins = {70, 100},
       .line = true,
       .surprise = 3},
      {.name = "Room #2: the gong sounds and everyone comes",
       .foes = {{.room = 2, .name = "Orc", .count = 3},
                {.room = 3, .name = "Orc", .count = 2, .arrives = 5},
                {.room = 4, .name = "Orc", .count = 4, .arrives = 8},
                // a small party's patrols, back a turn after the gong
                {.room = 3, .name = "Orc", .count = 2, .from = 2, .arrives = 13},
                {.room = 6, .name = "Orc", .count = 2, .arrives = 13}},
       .smallWins = {0, 59},
       .largeFoes = {{.room = 2, .name = "Orc", .count = 3},
                     {.room = 3, .name = "Orc", .count = 4, .arrives = 5},
                     {.room = 4, .name = "Orc", .count = 4, .arrives = 8}},
       .line = true},
      {.name = "Room #3: two orcs (a small party's)",
       .largeMeets = false,
       .foes = {{.room = 3, .name = "Orc", .count = 2}},
       .smallWins = {70, 100},
       .line = true},
      {.name = "Room #3: four orcs",
       .smallMeets = false,
       .foes = {{.room = 3, .name = "Orc", .count = 4}},
       .smallWins = {0, 100},
       .line = true},
      {.name = "Room #4: four orcs waking",
       .foes = {{.room = 4, .name = "Orc", .count = 4, .arrives = 2}},
       .smallWins = {70, 100},
       .line = true},
      {.name = "Room #6: Grukk and his guards",
       .smallMeets = false,
       .foes = {{.room = 6, .name = "Grukk", .count = 1, .arrives = 2, .leader = true},
                {.room = 6, .name = "Orc", .count = 2}},
       .smallWins = {0, 50},
       .line = true},
      {.name = "Room #6: Grukk asleep, no guards (a small party's)",
       .largeMeets = false,
       .foes = {{.room = 6, .name = "Grukk", .count = 1, .leader = true, .asleep = true}},
       .smallWins = {60, 100},
       .line = true},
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
       .smallWins = {0, 60}},
      {.name = "Room #17: the ogre asleep",
       .foes = {{.room = 17, .name = "Ogre", .count = 1, .leader = true, .asleep = true}},
       .smallWins = {0, 75}},
      // after a retreat, once the clan is back in its rooms (Appendix C)
      {.name = "Room #2: three orcs, warned, the gong stopped",
       .foes = {{.room = 2, .name = "Orc", .count = 3}},
       .smallWins = {60, 100},
       .line = true},
  };
}

const Fight& FightNamed(const std::vector<Fight>& fights, std::string_view name) {
  const auto found = std::find_if(fights.begin(), fights.end(),
                                  [&](const Fight& fight) { return fight.name == name; });
  if (found == fights.end()) throw std::logic_error("no fight " + std::string(name));
  return *found;
}

// After a fight the cleric spends the cures he has left on the most hurt (a cure also wakes
// one lying bound), while one lacks at least 4 hp.
void CureTheHurt(std::vector<Member>& party, Dice& dice) {
  for (Member& cleric : party) {
    while (!cleric.dead && cleric.hp > 0 && cleric.cures > 0) {
      Member* hurt = nullptr;
      for (Member& m : party) {
        if (m.dead || m.character.hp - m.hp < 4) continue;
        if (!hurt || m.hp < hurt->hp) hurt = &m;
      }
      if (!hurt) break;
      --cleric.cures;
      hurt->hp = std::min(hurt->character.hp, std::max(hurt->hp, 0) + dice.D(8));
    }
  }
}

// The rest the text advises (Appendix A, Healing; Appendix C): camped away from the keep, the
// party rests while one lies unconscious or is below half his hit points, at most three
// nights. Each day the clerics cure the most hurt, then everyone heals 1d3 (one lying bound
// wakes with 1 hp); the cures come back each morning. Returns the nights rested.
int Rest(std::vector<Member>& party, Dice& dice) {
  constexpr int kMostNights = 3;
  const auto needsRest = [&] {
    return std::any_of(party.begin(), party.end(), [](const Member& m) {
      return !m.dead && (m.hp <= 0 || m.hp * 2 < m.character.hp);
    });
  };
  int nights = 0;
  while (nights < kMostNights && needsRest()) {
    ++nights;
    for (Member& m : party) {
      if (!m.dead) m.cures = m.character.cures;
    }
    CureTheHurt(party, dice);
    for (Member& m : party) {
      if (m.dead) continue;
      m.hp = m.hp <= 0 ? 1 : std::min(m.character.hp, m.hp + dice.D(3));
    }
  }
  if (nights > 0) {
    for (Member& m : party) {
      if (!m.dead) m.cures = m.character.cures;
    }
  }
  return nights;
}

// The whole path to Vesk, fight after fight: Gorund at the secret door at midnight, the zombies
// at the door of Room #8, Vesk in Room #11, resting between them as the text advises. A party
// that falls back from a fight rests and tries it once more (Appendix C: a retreat buys rest).
// Each night of rest costs a zombie while bodies wait in Room #7 (Appendix C; with Gorund
// fallen, Vesk takes the body from Room #7 himself, so the raising goes on): it stands in
// Room #8 when the party comes there, or, once the party is past Room #8, the party meets the
// new ones there again on its way to Vesk. Gorund in Room #1 has no help, so he is fought first.
// Five or six find Gorund waiting with Vesk in Room #10 instead: they pass Room #1 unopposed,
// fight the zombies, then the two together.
struct PathRates {
  double win;
  double down;
  double dead;
  double nights;
};

PathRates SimulatePath(const std::vector<Character>& characters, std::uint32_t seed) {
  const std::vector<Fight> fights = Fights();
  const Fight& gorund = FightNamed(fights, "Room #1: Gorund alone, at the secret door");
  const Fight& zombies = FightNamed(fights, "Room #8: zombies at the door, turned, burned");
  const bool large = characters.size() >= 5;
  const Fight& last =
      FightNamed(fights, large ? "Room #10: Gorund, Vesk in round 4; six: both from round 1"
                               : "Room #11: Vesk alone, warned");
  const int bodies = large ? 10 : 12;  // in Room #7 (Room #8)
  Dice dice(seed);
  int wins = 0, down = 0, dead = 0, nights = 0;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<Member> party = Fresh(characters);
    int oil = 3;
    bool anyDown = false;
    int bodiesLeft = bodies;
    int newZombies = 0;  // raised since the party last stood in Room #8
    const auto rest = [&] {
      const int slept = Rest(party, dice);
      nights += slept;
      const int raised = std::min(slept, bodiesLeft);
      bodiesLeft -= raised;
      newZombies += raised;
    };
    const auto standing = [&] {
      return std::any_of(party.begin(), party.end(),
                         [](const Member& m) { return !m.dead && m.hp > 0; });
    };
    const auto once = [&](const Fight& which) {
      Battle battle(which, party, oil, dice);
      Result result = battle.Run();
      anyDown |= result.someoneDown;
      party = result.party;
      oil = result.oilLeft;
      CureTheHurt(party, dice);
      return result.won;
    };
    // The zombies of Room #8: the stat line's (for the first time) and those raised since.
    const auto horde = [&](bool first) {
      Fight horde = zombies;
      if (!first) horde.largeFoes.clear();
      std::vector<Group>& foes =
          characters.size() >= 5 && !horde.largeFoes.empty() ? horde.largeFoes : horde.foes;
      if (first) {
        foes[0].count += newZombies;
        foes[0].extraHp = ExtraZombieHp();
      } else {
        foes = {{.room = 8,
                 .name = "Zombie",
                 .count = newZombies,
                 .extraHp = RaisedZombieHp(),
                 .allRaised = true}};
      }
      newZombies = 0;
      return horde;
    };
    // A fight, and once more after resting if the party fell back from it.
    const auto fight = [&](const auto& attempt) {
      if (attempt()) return true;
      if (std::all_of(party.begin(), party.end(), [](const Member& m) { return m.dead; })) {
        return false;
      }
      rest();
      return standing() && attempt();
    };
    bool won = large || fight([&] { return once(gorund); });
    if (won) {
      if (!large) rest();
      bool first = true;
      won = fight([&] {
        const Fight h = horde(first);
        first = false;
        return once(h);
      });
    }
    if (won) {
      rest();
      won = fight([&] { return (newZombies == 0 || once(horde(false))) && once(last); });
    }
    wins += won;
    down += anyDown;
    dead += std::any_of(party.begin(), party.end(), [](const Member& m) { return m.dead; });
  }
  return {100.0 * wins / kRuns, 100.0 * down / kRuns, 100.0 * dead / kRuns,
          static_cast<double>(nights) / kRuns};
}

// The path to the banner, fight after fight: the three orcs of Room #2 (the gong stopped), the
// orcs of Room #3 and Grukk in Room #6, the small party meeting them as the rooms give it (two
// orcs in Room #3, Grukk asleep alone) and five or six the whole of them, in one go: between
// the fights the party binds its wounded (A8) and uses its cures, but does not camp, for a camp
// away from the keep after a fight in the orcs' rooms is a retreat (Appendix C), and the orcs
// left would gather barred in Room #2 and Grukk bar himself in Room #6.
PathRates SimulateBanner(const std::vector<Character>& characters, std::uint32_t seed) {
  const std::vector<Fight> fights = Fights();
  const bool large = characters.size() >= 5;
  const std::vector<const Fight*> steps = {
      &FightNamed(fights, "Room #2: three orcs, the gong stopped"),
      &FightNamed(fights, large ? "Room #3: four orcs" : "Room #3: two orcs (a small party's)"),
      &FightNamed(fights, large ? "Room #6: Grukk and his guards"
                                : "Room #6: Grukk asleep, no guards (a small party's)")};
  Dice dice(seed);
  int wins = 0, down = 0, dead = 0;
  for (int run = 0; run < kRuns; ++run) {
    std::vector<Member> party = Fresh(characters);
    bool anyDown = false;
    bool won = true;
    for (std::size_t i = 0; i < steps.size() && won; ++i) {
      Battle battle(*steps[i], party, 0, dice);
      const Result result = battle.Run();
      anyDown |= result.someoneDown;
      party = result.party;
      CureTheHurt(party, dice);
      won = result.won;
    }
    wins += won;
    down += anyDown;
    dead += std::any_of(party.begin(), party.end(), [](const Member& m) { return m.dead; });
  }
  return {100.0 * wins / kRuns, 100.0 * down / kRuns, 100.0 * dead / kRuns, 0.0};
}

// The appendix's table of the fights, such as "| #8 | zombies at the door | 98 | 22 | 3 | 100 |
// 0 | 3 | 0 |" (three: won, down, dead; six: won, won in one round, down, dead), by the fight's
// name as the list above gives it ("Room #8: zombies at the door"); a figure the table cannot
// give, or any of a party the rooms do not set the fight up for, is "-" (-1).
std::map<std::string, std::vector<int>> AppendixFigures() {
  static const std::regex row(R"(\| (#[^|]*[^ |]) \| ([^|]+) \| (\d+|-) \| (\d+|-) \| (\d+|-) \| )"
                              R"((\d+|-) \| (\d+|-) \| (\d+|-) \| (\d+|-) \|)");
  std::map<std::string, std::vector<int>> figures;
  for (const AppendixSection& section : ModuleAppendix()) {
    for (std::string_view paragraph : section.paragraphs) {
      const std::string text(paragraph);
      std::smatch match;
      if (!std::regex_match(text, match, row)) continue;
      std::vector<int>& numbers = figures["Room " + match[1].str() + ": " + match[2].str()];
      for (int i = 3; i <= 9; ++i) numbers.push_back(match[i] == "-" ? -1 : std::stoi(match[i]));
    }
  }
  return figures;
}

// The last paragraph of the appendix that opens with `opening`, or nothing.
std::string AppendixParagraph(std::string_view opening) {
  std::string found;
  for (const AppendixSection& section : ModuleAppendix()) {
    for (std::string_view paragraph : section.paragraphs) {
      if (paragraph.starts_with(opening)) found = paragraph;
    }
  }
  return found;
}

// The rule for 0 hit points as Appendix A states it, with the figure the simulation uses.
TEST(BalanceTest, TheDyingRuleIsTheOneSimulated) {
  const std::string rule = AppendixParagraph("Dying");
  ASSERT_FALSE(rule.empty()) << "Appendix A states no rule for 0 hit points";
  EXPECT_NE(rule.find("at " + std::to_string(kDeadAt) + " hp"), std::string::npos) << rule;
  EXPECT_NE(rule.find("1 hp"), std::string::npos) << rule;
}

// The small party's line in the orcs' rooms, the hurt behind it, and the path to the banner in
// one go, which the fights there assume, as Appendix C advises them.
TEST(BalanceTest, TheLineIsTheAdviceSimulated) {
  const std::string advice = AppendixParagraph("Small parties");
  ASSERT_FALSE(advice.empty()) << "Appendix C gives no advice for small parties";
  for (std::string_view part :
       {"The small party fights the orcs in a line, the weakest and anyone below half his "
        "hit points behind with slings",
        "Rooms #2, #3 and #6 in one go"}) {
    EXPECT_NE(advice.find(part), std::string::npos) << advice;
  }
  for (const Fight& fight : Fights()) {
    const int room = std::stoi(fight.name.substr(fight.name.find('#') + 1));
    EXPECT_EQ(fight.line, room >= 2 && room <= 6) << fight.name;
  }
}

TEST(BalanceTest, FightsStayInTheirBands) {
  const std::map<std::string, std::vector<int>> printed = AppendixFigures();
  EXPECT_EQ(printed.size(), Fights().size() + 2)
      << "the appendix's table has a row for each fight and one for each of the two paths";
  std::printf("%-60s %5s %5s %5s %5s %4s | %5s %5s %5s %5s %4s\n", "fight (per cent; mean rounds)",
              "3 won", "1 rnd", "down", "dead", "rnds", "6 won", "1 rnd", "down", "dead", "rnds");
  const auto check = [&](const std::string& name, const std::vector<double>& figures) {
    const auto row = printed.find(name);
    if (row == printed.end()) {
      ADD_FAILURE() << "the appendix has no row for " << name;
      return;
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
      if (figures[i] < 0) {
        EXPECT_EQ(row->second[i], -1) << name << ", column " << i + 3;
      } else {
        EXPECT_NEAR(row->second[i], figures[i], 1.0) << name << ", column " << i + 3;
      }
    }
  };
  std::uint32_t seed = 1;
  double largeDeadMost = 0;
  for (const Fight& fight : Fights()) {
    SCOPED_TRACE(fight.name);
    const Rates small = Simulate(fight, SmallParty(), seed++);
    const Rates large = Simulate(fight, kLargeParty, seed++);
    std::printf("%-60s %5.1f %5.1f %5.1f %5.1f %4.1f | %5.1f %5.1f %5.1f %5.1f %4.1f\n",
                fight.name.c_str(), small.win, small.oneRound, small.down, small.dead, small.rounds,
                large.win, large.oneRound, large.down, large.dead, large.rounds);
    EXPECT_GE(small.win, fight.smallWins.low);
    EXPECT_LE(small.win, fight.smallWins.high);
    if (fight.pathToVesk) {
      EXPECT_GE(small.win, 75.0);
    }
    // Six second-level characters win, but not at once: no fight is theirs in one round.
    EXPECT_GE(large.win, 90.0);
    EXPECT_LT(large.oneRound, 90.0);
    largeDeadMost = std::max(largeDeadMost, large.dead);
    // The appendix prints these figures, rounded.
    if (fight.climax) {
      EXPECT_LT(large.oneRound, 5.0);
      EXPECT_GE(large.dead, 1.0);
    }
    const auto shown = [](bool meets, double figure) { return meets ? figure : -1.0; };
    const bool s3 = fight.smallMeets, s6 = fight.largeMeets;
    check(fight.name,
          {shown(s3, small.win), shown(s3, small.down), shown(s3, small.dead), shown(s6, large.win),
           shown(s6, large.oneRound), shown(s6, large.down), shown(s6, large.dead)});
  }
  // Some fight still kills one of six second-level characters now and then.
  EXPECT_GE(largeDeadMost, 1.0);

  const PathRates small = SimulatePath(SmallParty(), seed++);
  const PathRates large = SimulatePath(kLargeParty, seed++);
  std::printf("%-60s %5.1f %5s %5.1f %5.1f %4.1f | %5.1f %5s %5.1f %5.1f %4.1f (nights)\n",
              "The path to Vesk: #1, #8, #11; six: #8, #10, resting", small.win, "-", small.down,
              small.dead, small.nights, large.win, "-", large.down, large.dead, large.nights);
  // Three first-level characters reach Vesk and win most of the time, and seldom lose one.
  EXPECT_GE(small.win, 60.0);
  EXPECT_LE(small.dead, 25.0);
  check("Room #1, #8, #11 (six: #8, #10): the path to Vesk, with rests",
        {small.win, small.down, small.dead, large.win, -1, large.down, large.dead});

  const PathRates smallBanner = SimulateBanner(SmallParty(), seed++);
  const PathRates largeBanner = SimulateBanner(kLargeParty, seed++);
  std::printf("%-60s %5.1f %5s %5.1f %5.1f %4s | %5.1f %5s %5.1f %5.1f %4s (no camp)\n",
              "The path to the banner: #2, #3, #6, in one go", smallBanner.win, "-",
              smallBanner.down, smallBanner.dead, "-", largeBanner.win, "-", largeBanner.down,
              largeBanner.dead, "-");
  // The reward is within a small party's reach by the orcs' rooms too, fought in one go, and a
  // careful one (fighting in a line there, the hurt behind) seldom pays for it with one of its
  // number.
  EXPECT_GE(smallBanner.win, 60.0);
  EXPECT_LE(smallBanner.dead, 15.0);
  check("Room #2, #3, #6: the path to the banner, in one go",
        {smallBanner.win, smallBanner.down, smallBanner.dead, largeBanner.win, -1, largeBanner.down,
         largeBanner.dead});
}

}  // namespace
}  // namespace ironmaw
