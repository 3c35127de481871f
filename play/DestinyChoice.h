#pragma once

namespace engine {
class Node;
struct Vec2;
}  // namespace engine

// The destiny screen's moves that both play layers share: up to four option rows (a button,
// an optional word label over it and an optional finish badge at its left), a title, and a
// yes/no prompt. Nodes are children of the play layer under each twin's tags; a label tag of
// -1 means the twin has no word labels.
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

  explicit constexpr DestinyChoice(const Tags& tags) : m_tags(tags) {}

  // Where option i sits (x of the button column, y from the top), and where the picked one goes.
  static constexpr float kButtonX = 160.0f;
  static constexpr float kBadgeX = 40.0f;
  static float rowY(int option) { return 170.0f + 70.0f * static_cast<float>(option); }
  static constexpr float kPickedY = 180.0f;

  // The option whose button exists, is visible and holds the point (in the layer's space),
  // testing them in order; -1 for none.
  int optionAt(const engine::Node* layer, const engine::Vec2& point) const;
  // The pick: the title goes, the prompt comes, the picked row moves up and pulses, the others fade out.
  void pick(engine::Node* layer, int choice) const;
  // No: the prompt goes, the title and every row come back.
  void undo(engine::Node* layer, int choice) const;
  // Yes: the prompt goes, and the picked button swells and fades out after 4.1 s.
  void confirm(engine::Node* layer, int choice) const;
  // Removes the title, the prompt and every option's nodes that exist.
  void remove(engine::Node* layer) const;

 private:
  engine::Node* button(const engine::Node* layer, int option) const;
  engine::Node* badge(const engine::Node* layer, int option) const;
  engine::Node* label(const engine::Node* layer, int option) const;

  Tags m_tags;
};
