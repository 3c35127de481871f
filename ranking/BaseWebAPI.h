#pragma once

#include <cstdint>
#include <string>

// A long ranking operation run frame by frame: the caller constructs it, calls Begin()
// once and Update(dt) every frame until it answers true, then reads `started` and `code`
// and destroys it.
//
// Update answers true only when the object was already finished at the start of the call
// (and on every later call), so a step that ends during an update is reported by the
// next one. Before Begin() it does nothing and answers false. Destroying an unfinished
// object does not cancel its request: the slot stays busy until the reply, which still
// updates the records.
class BaseWebAPI {
 public:
  // The outcome in `code` besides a slot's result (1 success, 2 failure, 3 login refused).
  enum Code : int32_t { CodeNone = 0, CodeSkipped = 3 };

  virtual ~BaseWebAPI() = default;
  virtual void Begin() = 0;
  virtual bool Update(float dt) = 0;

  int32_t started = 0;  // the sending operation's answer (LoginWebAPI: 0 to 3)
  int32_t code = 0;     // the slot's result; 3 also when skipped; 0 when nothing came
  float elapsed = 0;    // seconds waited for the reply
  float waitLimit = 20.0f;

  // The last status text any request object set, in the current language.
  static std::string m_status_str;

 protected:
  static void SetStatus(const char* key);
  // The key's text used as a format with one int (texts without "%d" ignore it).
  static void SetStatus(const char* key, int number);

  // One frame of waiting for a sent request's reply: adds dt to `elapsed`; past `waitLimit`
  // logs the time-out line (formatted with the kind) and gives up with `code` left alone,
  // else takes the slot's result into `code` once the slot is answered. The update that
  // sends a request already waits, so its frame time counts toward the limit.
  enum WaitOutcome { ReplyPending, ReplyAnswered, ReplyTimedOut };
  WaitOutcome WaitForReply(float dt, int32_t slotState, int32_t slotResult, const char* timeoutLine, int kind);
};

class RegisterWebAPI;

// A request that first registers the player by itself when a player name is stored but no
// password yet. The own request ("child") runs only after a successful registration; it
// starts from started = code = 0, so a child that is refused, skipped or times out never
// reports the registration's outcome as its own.
class BaseAutoRegisterWebAPI : public BaseWebAPI {
 public:
  ~BaseAutoRegisterWebAPI() override;
  void Begin() override;
  bool Update(float dt) override;

  virtual void BeginChird() = 0;
  virtual bool UpdateChird(float dt) = 0;

  int32_t autoState = 0;
  RegisterWebAPI* autoRegister = nullptr;

 protected:
  // False for a request naming a kind outside the table: it then ends at once with 0/0.
  virtual bool IsRunnable() const { return true; }

  enum AutoState { AutoNotBegun = 0, AutoRegisterToStart, AutoRegistering, AutoChildToStart, AutoChildRunning, AutoFinished };
};
