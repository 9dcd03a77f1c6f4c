#pragma once

struct PlayTreeNode;

// The problem author's rules for the defenders beyond a Free node of the play tree.

inline constexpr int RULE_VALUES = 50;
inline constexpr int MAX_DEFENDER_RULES = 30;
inline constexpr int RULE_ACTION = 36;       // index of the action
inline constexpr int RULE_FIRST_BOUND = 37;  // indexes 37..49: West's bound cards, 200 none
inline constexpr int RULE_LAST_CONDITION = 35;

enum RuleConditionKind {
    COND_IS_TO_LEAD = 1,
    COND_HAS_CARD = 2,
    COND_SUIT_LENGTH = 3,
    COND_IS_TO_PLAY = 4,
    COND_LACKS_CARD = 5,
    COND_LED_SUIT = 6,
    COND_MUST_PITCH = 7,
    COND_PLAYED_CARD = 8,
    COND_RANDOM = 9,
    COND_IS_WINNING = 10,
};
// Who of a condition (stored plus 200): a seat 1..4, 5 East-West, 6 North-South, 0 with Random.
enum : int { WHO_EAST_WEST = 5, WHO_NORTH_SOUTH = 6 };
// Actions: 1 a discard; otherwise a card code, rank 0 the lowest of the suit, 15 the highest; 100
// added marks the card as East's for the editor.
enum : int { ACTION_PITCH = 1, ACTION_EAST_MARK = 100, RANK_LOW = 0, RANK_HIGH = 15 };

struct DefenderRule {
    int value[RULE_VALUES] = {};
};

struct DefenderRules {
    DefenderRule rule[MAX_DEFENDER_RULES];
    int last = -1;  // index of the last rule, -1 none
};

extern DefenderRules g_defender_rules;
void reset_defender_rules();

// 1 when rule n applies to the card the node stands for (its card is then in the current play-record
// entry and its bound cards in the node's West hand), else 0.
int test_defender_rule(int n, PlayTreeNode* node);
