#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// The choice rows that both play layers share: the destiny screens and the delusion question's
// answers. Up to four rows, each a button with an optional word label over it and an optional
// finish badge at its left; an optional title; a yes/no prompt. Nodes are children of the play
// layer under each screen's tags; a tag of -1 means the screen has no such node.
class DestinyChoice {
 public:
  static constexpr int kOptions = 4;

  struct Tags {
    int title;
    int prompt;
    int yes;
    int no;
    int firstButton;
    int firstBadge;
    int firstLabel;
  };

  // Where the rows sit and how their moves are timed.
  struct Moves {
    int options;
    float firstRowY;  // from the top; the rows are 70 points apart
    float pickedY;    // where the picked row goes
    float othersFadeSeconds;
    float promptOutDelay;  // after yes, the yes button and the prompt wait this long, then fade
    float swellDelay;      // after yes, the picked row waits this long, then swells and fades
    bool swellPulse;       // the picked row stops its moves and pulses fast while it waits
  };
  static constexpr Moves kDestinyMoves{kOptions, 170.0f, 180.0f, 0.5f, 1.8f, 4.1f, true};

  enum class Answer { None, Yes, No };

  constexpr DestinyChoice(const Tags& tags, const Moves& moves) : m_tags(tags), m_moves(moves) {}
  explicit constexpr DestinyChoice(const Tags& tags) : DestinyChoice(tags, kDestinyMoves) {}

  static constexpr float kButtonX = 160.0f;
  static constexpr float kBadgeX = 40.0f;
  float rowY(int option) const { return m_moves.firstRowY + 70.0f * static_cast<float>(option); }

  // The destiny screen's title, fading in, and its prompt with yes and no, hidden.
  void buildHeader(engine::Node* layer) const;
  // Row parts fading in over 0.1 s: the button, the finish badge, the word label.
  void addButton(engine::Node* layer, int option, const std::string& frame) const;
  void addBadge(engine::Node* layer, int option) const;
  void addLabel(engine::Node* layer, int option, const std::string& text) const;

  // The option whose button exists, is visible and holds the point (in the layer's space),
  // testing them in order; -1 for none.
  int optionAt(const engine::Node* layer, const engine::Vec2& point) const;
  // Yes when any point is inside the yes button, else No when any is inside the no button.
  Answer answerAt(const engine::Node* layer, const std::vector<engine::Vec2>& points) const;
  // The touches of one event on the rows: the last point on a row picks it, storing the option
  // and the picked state.
  void pickAt(const engine::Node* layer, const std::vector<engine::Vec2>& points, int& choice, int& state,
              int pickedState) const;
  // The touches of one event on the prompt: the state becomes yesState or noState by answerAt.
  void answerAt(const engine::Node* layer, const std::vector<engine::Vec2>& points, int& state, int yesState,
                int noState) const;
  // The yes and no effects, preloaded before the rows take touches; the yes effect of a confirmation.
  static void preloadEffects();
  static void playYesEffect();
  // The pick, with the yes effect: the title goes, the prompt comes, the picked row moves up and
  // pulses, the others fade out.
  void pick(engine::Node* layer, int choice) const;
  // No, with its effect: the prompt goes, the title and every row come back.
  void undo(engine::Node* layer, int choice) const;
  // Yes: the prompt goes, and the picked row swells and fades out.
  void confirm(engine::Node* layer, int choice) const;
  // Removes the title, the prompt and every option's nodes that exist.
  void remove(engine::Node* layer) const;

  // After a confirmed destiny: once 3 s have passed, the growth music whenever none plays.
  static void growthMusicAfterConfirm(float timer);

 private:
  static engine::Node* node(const engine::Node* layer, int firstTag, int option);
  engine::Node* button(const engine::Node* layer, int option) const;
  engine::Node* badge(const engine::Node* layer, int option) const;
  engine::Node* label(const engine::Node* layer, int option) const;

  Tags m_tags;
  Moves m_moves;
};
