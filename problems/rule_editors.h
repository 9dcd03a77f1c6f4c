#pragma once
#include <string>
#include <vector>

#include "platform/window.h"

struct PlayTreeNode;

// The two authoring dialogs of a problem's computer defence: "Rules" edits the defenders' rules and
// "LRT" the author's play tree while the deal is played on the table. Neither template is among the
// program's resources, so neither dialog is ever shown; their commands work on the records.

// What a click on the table adds while a pick runs (the "Done" button on the deal window ends it).
enum EditorPick { PICK_NONE = 0, PICK_BOUND_CARDS, PICK_PITCH_CARDS, PICK_NODE_CARD };

inline constexpr unsigned EDITOR_DONE_BUTTON_ID = 3100;

struct RuleEditorState {
    platform::Window* rules_dialog = nullptr;  // "Rules", placed at 440, 40
    platform::Window* tree_dialog = nullptr;   // "LRT", at the left edge, bottom of the screen
    int current_rule = -1;
    int selected_condition = -1;
    // The condition being built.
    bool building = false;
    int who = -1;        // a seat 1..4, 5 E/W, 6 N/S, 0 with Random; -1 not chosen
    int kind = 0;        // a rule condition kind, 0 not chosen
    int suit = 0;
    int relation = 0;    // 1 "<", 2 "=", 3 ">"
    int value = -1;      // a number, a seat's length (11..14) or a rank
    // The action's three choices: defender 0 West, 1 East; suit 0 "Pitch", 1..4; rank 0 "Low",
    // 1..13 the ranks 2..14, 14 "High".
    int action_defender = 0;
    int action_suit = 0;
    int action_rank = 0;
    // The play-tree editor's node.
    PlayTreeNode* node = nullptr;
    int pick = PICK_NONE;
    platform::Window* done_button = nullptr;
};

extern RuleEditorState g_rule_editor;
void reset_rule_editor_state();

// Would create the two dialogs; their templates are missing, so they stay closed. The tree editor
// first prepares an empty root: 13 tricks needed in notrump when there is no contract, West to lead.
void show_rules_dialog();
void open_tree_editor();
// Shows and enables both dialogs again after a pick on the table.
void show_editor_dialogs();

// "Rules": list 101 chooses a rule (and puts its bound cards on the table: West gets them, East the
// rest of the defenders' cards); list 102 a condition.
void choose_rule(int index);
void choose_condition(int index);
// A button of "Rules" (103..158, 162). 1 handled, 0 not one of its buttons.
int rules_command(unsigned id);
// The action combos: 160 defender, 161 suit, 159 rank; the current rule's action follows them.
void set_rule_action(int defender, int suit, int rank);
// The lines of list 101 and of list 102 for the current rule.
std::vector<std::string> rule_list_lines();
std::vector<std::string> condition_lines(int rule);

// "LRT": the lines it shows for the editor's node, and its buttons (130..136, 175..177).
std::vector<std::string> tree_node_lines();
int tree_command(unsigned id);
// Combo 124: the node's kind (Bound, Dead, Free); Free starts a pitch pick, the others empty the lists.
void set_node_kind(int kind);
// A click on pitch cell (list 0 West, 1 East; slot 1..13) of a Free node toggles its highlight.
void toggle_pitch_cell(int list, int slot);
// Whether an LRT button is enabled for the node as it stands.
bool tree_button_enabled(unsigned id);

// A card clicked on the table while a pick runs: 1 taken, 0 not (no pick, or the card does not fit).
int editor_pick_card(int suit, int rank);
// The "Done" button: the pick ends and the dialogs come back.
void editor_pick_done();
