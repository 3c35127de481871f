#pragma once

// Analytics events. Nothing registers an implementation and nothing sends an event.
class FirebaseInterface {
 public:
  virtual ~FirebaseInterface() = default;
  virtual void EventContentSelect(const char* contentType, const char* itemId) = 0;
  virtual void EventLevel(long level, const char* character) = 0;
  virtual void EventTutorialBegin() = 0;
  virtual void EventTutorialComplete() = 0;
  virtual void EventSpendCurrency(const char* itemName, const char* currency, long value) = 0;
};

// Forwards to the FirebaseInterface it was given, which it owns. Nothing creates one in
// the game, so it has no single instance.
class FirebaseDispatcher {
 public:
  FirebaseDispatcher() = default;
  virtual ~FirebaseDispatcher();
  FirebaseDispatcher(const FirebaseDispatcher&) = delete;
  FirebaseDispatcher& operator=(const FirebaseDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(FirebaseInterface* impl);

  virtual void EventContentSelect(const char* contentType, const char* itemId);
  virtual void EventLevel(long level, const char* character);
  virtual void EventTutorialBegin();
  virtual void EventTutorialComplete();
  virtual void EventSpendCurrency(const char* itemName, const char* currency, long value);

 private:
  FirebaseInterface* m_interface = nullptr;
};
