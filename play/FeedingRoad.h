#pragma once

#include <cstdint>
#include <functional>

class NodeTagAdmin;

namespace engine {
class Action;
class Node;
}  // namespace engine

// The road a candle takes from the stock to the doll, shared by both play layers: each builds
// one over its own members and tags. Growth (or experience) is carried as one whole amount a
// candle, so what a flight adds on landing is exactly what it took in flight.
struct FeedingRoad {
  struct Tags {
    int heart;      // pulses while a burst flies
    int dark;       // window-sized layer that darkens the screen during a burst
    int stock;      // label showing the candle stock
    int pool;       // tag of the first of the pooled candle sprites
    int dimmed[4];  // buttons dimmed during a burst
  };
  static constexpr unsigned int kPoolSize = 50;

  engine::Node* layer;
  const Tags& tags;
  int candleZ;  // the flying candle's z order
  NodeTagAdmin& pool;
  int* slots;             // kPoolSize entries, entry i holding i
  int& inFlight;          // what the candles still flying carry
  int& effectId;          // the looping food sound, -1 none
  engine::Action* pulse;  // the heart's retained pulse
  bool preloadEffect;     // preload the food sound at the start of each burst

  // growthRate percent of 10 points, truncated once.
  static int candleAmount(int32_t growthRate);

  // Sends one candle unless the stock is empty, what is earned and in flight has reached
  // `limit`, or no pooled sprite is free; the first candle of a burst starts the burst. The
  // flight ends by calling `landed` with the address of the candle's slot entry.
  bool send(int32_t& stock, int32_t earned, int32_t limit, int amount, const std::function<void(void*)>& landed);
  // The pool index behind a landed slot, -1 for a null slot or one past the pool.
  static int slotIndex(const void* slot);
  // A candle has landed: its amount moves from the flight to what is earned.
  void land(int32_t& earned, int amount);
  // After the landing: the burst ends with its last candle, and the candle's sprite is free.
  void release(int index);
  void stopEffect();
  void showStock(int32_t stock) const;

 private:
  void startBurst();
  void endBurst();
};
