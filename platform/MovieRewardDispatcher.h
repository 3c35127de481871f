#pragma once

// The rewarded movie. Callers poll: IsLoaded, Display, then IsClose every frame and IsReward once closed.
class MovieRewardInterface {
 public:
  virtual ~MovieRewardInterface() = default;
  // Requests a movie.
  virtual void Load() = 0;
  virtual bool IsLoading() = 0;
  virtual bool IsLoaded() = 0;
  virtual void Display() = 0;
  // Whether the movie shown last was closed (the dispatcher answers true while none is
  // registered, so no caller waits).
  virtual bool IsClose() = 0;
  // Whether the movie shown last paid out its reward.
  virtual bool IsReward() = 0;
};

// Forwards to the registered MovieRewardInterface, which it owns; without one every operation
// answers its default. One static object for the run (see getInstance).
class MovieRewardDispatcher {
 public:
  static MovieRewardDispatcher* getInstance();
  virtual ~MovieRewardDispatcher();
  MovieRewardDispatcher(const MovieRewardDispatcher&) = delete;
  MovieRewardDispatcher& operator=(const MovieRewardDispatcher&) = delete;

  // Deletes the implementation held so far, then keeps impl (which may be null).
  void SetInterface(MovieRewardInterface* impl);

  virtual void Load();
  virtual bool IsLoading();
  virtual bool IsLoaded();
  virtual void Display();
  virtual bool IsClose();
  virtual bool IsReward();

 private:
  MovieRewardDispatcher() = default;

  MovieRewardInterface* m_interface = nullptr;
};
