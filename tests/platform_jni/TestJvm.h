#pragma once

#include <jni.h>

#include <string>

// One JVM per test process, started on one of the compiled test activities, and raw JNI
// access to the recording activity's hooks. The hooks do not go through the bridge under
// test, so a fault there cannot hide itself.
class TestJvm {
 public:
  enum class Activity { Recording, WithoutMethods, Missing };

  // Starts the JVM (once per process) and hands it to the engine's bridge.
  static void start(Activity activity);
  static JNIEnv* env();

  // The calls recorded since the last take, one line each.
  static std::string takeCalls();
  static void answerBoolean(bool value);
  static void answerInt(int value);
  static void answerFloat(float value);
  // Set from UTF-16 directly; null makes the method return a null string.
  static void answerString(const char16_t* text);
  static void throwFrom(const char* method);
};
