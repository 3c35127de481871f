#pragma once

#include <jni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A static Java method as the bridge found it: the calling thread's environment, a local
// reference to its class (whoever asked deletes it) and the method id.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

// The engine's Java bridge. The host platform hands it the Java VM (on the phone the
// activity's VM; in tests one the test starts); with no VM every lookup fails. Every
// operation leaves no Java exception pending: a pending exception makes the next JNI call
// undefined, so whatever was thrown is logged and cleared at once.
class JniHelper {
 public:
  // The VM stays the host's; null detaches the bridge from it.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // The calling thread's environment, attaching the thread when it is not yet; null
  // without a VM or when attaching fails.
  static JNIEnv* getEnv();

  // Looks up a static method by class path ("a/b/C"), name and JNI signature. A missing
  // VM, class or method is logged and answered false, with nothing left to delete.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);

  // Logs and clears a pending Java exception; true when one was pending.
  static bool clearException(JNIEnv* env, const char* context);

  // A new local Java string from UTF-8 bytes; null stays null. Converted here rather than by
  // the VM's modified-UTF-8 reader, which misreads characters outside the basic plane and
  // is undefined on malformed bytes (those become U+FFFD).
  static jstring newString(JNIEnv* env, const char* utf8);
  // The UTF-8 text of a Java string; null gives the empty text.
  static std::string toStdString(JNIEnv* env, jstring text);
};

// UTF-8 <-> UTF-16 without a VM. Malformed input (bad or overlong sequences, encoded
// surrogates, unpaired surrogates) becomes U+FFFD.
std::u16string utf8ToUtf16(const char* utf8, std::size_t length);
std::string utf16ToUtf8(const char16_t* text, std::size_t length);

// One call of a static Java method. The constructor looks the method up; the call forms
// convert arguments to a jvalue array, so an argument type that JNI does not take does not
// compile (a 64-bit Java long must be passed as jlong). Strings made with string() and the
// class reference are deleted when the call object dies, strings first. When the lookup
// failed, a string could not be made or the Java method threw, the call form gives the
// fallback the caller named.
class JniStaticCall {
 public:
  JniStaticCall(const char* className, const char* methodName, const char* signature);
  ~JniStaticCall();
  JniStaticCall(const JniStaticCall&) = delete;
  JniStaticCall& operator=(const JniStaticCall&) = delete;

  bool found() const { return m_found; }
  jstring string(const char* utf8);

  template <class... Args>
  void callVoid(Args... args) {
    if (!ready()) return;
    const Values<sizeof...(Args)> values{{jvalueOf(args)...}};
    m_info.env->CallStaticVoidMethodA(m_info.classID, m_info.methodID, values.data);
    JniHelper::clearException(m_info.env, m_method);
  }

  template <class... Args>
  bool callBoolean(bool fallback, Args... args) {
    const jboolean result =
        callWith(&JNIEnv::CallStaticBooleanMethodA, jboolean(fallback ? JNI_TRUE : JNI_FALSE), args...);
    return result != JNI_FALSE;
  }

  template <class... Args>
  jint callInt(jint fallback, Args... args) {
    return callWith(&JNIEnv::CallStaticIntMethodA, fallback, args...);
  }

  template <class... Args>
  jfloat callFloat(jfloat fallback, Args... args) {
    return callWith(&JNIEnv::CallStaticFloatMethodA, fallback, args...);
  }

  // The string result as UTF-8; a null result gives the fallback as well.
  template <class... Args>
  std::string callString(const std::string& fallback, Args... args) {
    jobject result = callWith(&JNIEnv::CallStaticObjectMethodA, jobject(nullptr), args...);
    if (!result) return fallback;
    std::string text = JniHelper::toStdString(m_info.env, static_cast<jstring>(result));
    m_info.env->DeleteLocalRef(result);
    return text;
  }

 private:
  // One slot more than needed: a call without arguments still has an array to point at.
  template <std::size_t N>
  struct Values {
    jvalue data[N + 1];
  };
  static jvalue jvalueOf(jboolean v) {
    jvalue j;
    j.z = v;
    return j;
  }
  static jvalue jvalueOf(jint v) {
    jvalue j;
    j.i = v;
    return j;
  }
  static jvalue jvalueOf(jlong v) {
    jvalue j;
    j.j = v;
    return j;
  }
  static jvalue jvalueOf(jfloat v) {
    jvalue j;
    j.f = v;
    return j;
  }
  static jvalue jvalueOf(jstring v) {
    jvalue j;
    j.l = v;
    return j;
  }
  static jvalue jvalueOf(bool) = delete;  // say jboolean: a bool would quietly become a jint

  bool ready() const { return m_found && !m_failed; }

  // One call form with a result; the fallback when the call cannot be made or throws.
  template <class R, class... Args>
  R callWith(R (JNIEnv::*form)(jclass, jmethodID, const jvalue*), R fallback, Args... args) {
    if (!ready()) return fallback;
    const Values<sizeof...(Args)> values{{jvalueOf(args)...}};
    const R result = (m_info.env->*form)(m_info.classID, m_info.methodID, values.data);
    return JniHelper::clearException(m_info.env, m_method) ? fallback : result;
  }

  JniMethodInfo m_info;
  const char* m_method;
  bool m_found = false;
  bool m_failed = false;  // a string argument could not be made
  std::vector<jstring> m_strings;
};

}  // namespace engine
